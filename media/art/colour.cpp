#include "media/art/colour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace art {

void setPixel(mediagen::Surface& surface, int x, int y, Colour c) {
    cairo_surface_flush(surface.get());
    auto* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const auto channel = [&](double v) { return std::uint32_t(std::lround(std::clamp(v * c.a, 0.0, 1.0) * 255)); };
    const std::uint32_t px = std::uint32_t(std::lround(std::clamp(c.a, 0.0, 1.0) * 255)) << 24 | channel(c.r) << 16 |
                             channel(c.g) << 8 | channel(c.b);
    std::memcpy(data + y * stride + x * 4, &px, 4);
    cairo_surface_mark_dirty(surface.get());
}

}  // namespace art
