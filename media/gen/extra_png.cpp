// PNG files written beside the built-in resources, for the install rather than the program.
#include <stdexcept>

#include "media/gen/mediagen.h"

namespace mediagen {

void Context::writeExtraPng(const std::filesystem::path& relative, const Surface& picture) {
    bool inside = !relative.empty() && relative.is_relative() && relative.extension() == ".png";
    for (const auto& part : relative) inside = inside && part != "..";
    if (!inside)
        throw std::runtime_error("an extra picture needs a .png path inside the output folder: " + relative.string());
    for (const auto& file : extraFiles_)
        if (file.relative == relative) throw std::runtime_error("extra picture made twice: " + relative.string());
    std::string bytes;
    const auto append = [](void* into, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(into)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_flush(picture.get());
    if (cairo_surface_write_to_png_stream(picture.get(), append, &bytes) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot encode " + relative.string());
    extraFiles_.push_back({relative, std::move(bytes)});
}

}  // namespace mediagen
