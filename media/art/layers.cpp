/*
 * Paints one picture onto another and builds glows from a layer's own pixels. Both glow functions
 * draw the layer into a scratch surface of the same size, as it is or as a flat tint, then share
 * one path: blur the scratch in place, paint it, paint the sharp layer on top. As the scratch is
 * no larger than the layer, the glow is cut off at the layer's edges.
 */
#include "media/art/layers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace art {

void paintSurface(cairo_t* cr, const mediagen::Surface& from, double x, double y, double alpha) {
    // Keeps the caller's own source in place after the call; the caller's clip and transform still
    // apply.
    cairo_save(cr);
    cairo_set_source_surface(cr, from.get(), x, y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

namespace {

// Blurs every channel, alpha too, in place over about `radius` pixels of the picture (as many
// more at a larger drawing scale).
void blur(mediagen::Surface& surface, int radius) {
    if (radius <= 0) return;
    radius *= surface.scale();
    cairo_surface_flush(surface.get());
    const int w = surface.pixelWidth(), h = surface.pixelHeight();
    const int stride = cairo_image_surface_get_stride(surface.get()) / 4;
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    // One buffer serves rows and columns. The copy is needed because results overwrite the line
    // while the window still has to subtract the old values behind it.
    std::vector<std::uint32_t> line(std::size_t(std::max(w, h)));
    // Three box passes each way come close to a gaussian.
    auto pass = [&](int count, int length, auto at) {
        for (int n = 0; n < count; ++n) {
            for (int i = 0; i < length; ++i) line[std::size_t(i)] = *at(n, i);
            // The sum over the window [i - radius, i + radius] within the line, slid along it.
            std::array<int, 4> sum{};
            auto add = [&](int j, int sign) {
                // Pixels beyond the line count as zero while the divisor stays the same, so the
                // picture fades towards its edges.
                if (j < 0 || j >= length) return;
                const std::uint32_t px = line[std::size_t(j)];
                for (int c = 0; c < 4; ++c) sum[std::size_t(c)] += sign * int((px >> (8 * c)) & 255);
            };
            // One pixel short of the first window, since the loop below starts by adding pixel i +
            // radius. With radius 2, pixels 0 and 1 go in here and pixel 2 at i = 0.
            for (int j = 0; j < radius; ++j) add(j, 1);
            for (int i = 0; i < length; ++i) {
                add(i + radius, 1);
                std::uint32_t out = 0;
                for (int c = 0; c < 4; ++c) out |= std::uint32_t(sum[std::size_t(c)] / (2 * radius + 1)) << (8 * c);
                *at(n, i) = out;
                add(i - radius, -1);
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        pass(h, w, [&](int row, int i) { return &data[row * stride + i]; });
        pass(w, h, [&](int col, int i) { return &data[i * stride + col]; });
    }
    cairo_surface_mark_dirty(surface.get());
}

void paintOverGlow(cairo_t* cr, mediagen::Surface& glow, const mediagen::Surface& layer, int radius, double glowAlpha) {
    blur(glow, radius);
    paintSurface(cr, glow, 0, 0, glowAlpha);
    paintSurface(cr, layer, 0, 0);
}

}  // namespace

void paintWithGlow(cairo_t* cr, const mediagen::Surface& layer, int radius, double glowAlpha) {
    mediagen::Surface glow(layer.width(), layer.height());
    {
        mediagen::Cairo g(glow);
        cairo_set_source_surface(g, layer.get(), 0, 0);
        cairo_paint(g);
    }
    paintOverGlow(cr, glow, layer, radius, glowAlpha);
}

void paintWithTintedGlow(cairo_t* cr, const mediagen::Surface& layer, Colour tint, int radius, double glowAlpha) {
    mediagen::Surface glow(layer.width(), layer.height());
    {
        mediagen::Cairo g(glow);
        setColour(g, tint);
        // Only the layer's alpha counts here, so its dark and bright parts glow alike.
        cairo_mask_surface(g, layer.get(), 0, 0);
    }
    paintOverGlow(cr, glow, layer, radius, glowAlpha);
}

}  // namespace art
