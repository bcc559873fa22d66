/*
 * Writes single pixels as premultiplied ARGB32 words straight into image data; the caller keeps x
 * and y inside the surface.
 */
#include "media/art/colour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace art {

void putPixel(unsigned char* data, int stride, int x, int y, Colour c) {
    const double a = std::clamp(c.a, 0.0, 1.0);
    const auto byte = [](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    // Each channel is scaled by alpha before rounding: pure red at alpha 0.5 becomes 0x80800000.
    const std::uint32_t px = byte(a) << 24 | byte(c.r * a) << 16 | byte(c.g * a) << 8 | byte(c.b * a);
    std::memcpy(data + y * stride + x * 4, &px, 4);
}

void setPixel(mediagen::Surface& surface, int x, int y, Colour c) {
    cairo_surface_flush(surface.get());
    putPixel(cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_stride(surface.get()), x, y, c);
    cairo_surface_mark_dirty(surface.get());
}

}  // namespace art
