#pragma once
// The colours of the art: straight (not premultiplied) red, green, blue and alpha from 0 to 1,
// the console's palette, and exact pixels for art that must keep its colours.
#include <cairo.h>

#include "media/gen/mediagen.h"

namespace art {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};
constexpr Colour rgb(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
constexpr Colour withAlpha(Colour c, double a) { return {c.r, c.g, c.b, a}; }

// The palette of the console.
namespace palette {
constexpr Colour panel = rgb(0, 0, 0);            // the black panel under the top band
constexpr Colour consoleBlue = rgb(0, 124, 187);  // outlines, shared with the target grid
constexpr Colour brightBlue = rgb(70, 170, 240);
constexpr Colour figureCyan = rgb(110, 225, 255);
constexpr Colour figureBlue = rgb(60, 135, 255);
constexpr Colour figureDim = rgb(28, 64, 120);
}  // namespace palette

inline void setColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The dark of the star fields that the ship sprites and the shot markers sit on: their
// antialiased edges are blended onto it.
constexpr mediagen::Rgb kStarFieldMatte{8, 8, 20};

// Exact pixels: for art that must keep its colours (grids, the cursor, pixel icons) and art
// worked out pixel by pixel. putPixel writes into the data of a flushed cairo image surface, which
// holds premultiplied ARGB32; setPixel does the flushing itself, for a pixel now and then.
void putPixel(unsigned char* data, int stride, int x, int y, Colour c);
void setPixel(mediagen::Surface& surface, int x, int y, Colour c);

}  // namespace art
