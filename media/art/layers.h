#pragma once
// Pictures laid over pictures: a layer painted at an opacity, and the soft glow of lit things.
#include <cairo.h>

#include "media/art/colour.h"
#include "media/gen/mediagen.h"

namespace art {

// Paints `from` at (x, y) with the given opacity.
void paintSurface(cairo_t* cr, const mediagen::Surface& from, double x, double y, double alpha = 1.0);

// Soft glow: a blurred copy of `layer` painted under it at `glowAlpha`, then the layer itself.
void paintWithGlow(cairo_t* cr, const mediagen::Surface& layer, int radius, double glowAlpha);
// The same with the glow in one colour: the layer's shape filled with `tint`, then blurred.
void paintWithTintedGlow(cairo_t* cr, const mediagen::Surface& layer, Colour tint, int radius, double glowAlpha);

}  // namespace art
