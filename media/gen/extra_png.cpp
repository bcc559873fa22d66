// PNG pictures: built-in ones, and files written beside the resources for the install rather than the program.
#include <stdexcept>

#include "media/gen/mediagen.h"

namespace mediagen {

std::vector<std::uint8_t> encodePng(const Surface& picture) {
    std::vector<std::uint8_t> bytes;
    const auto append = [](void* into, const unsigned char* data, unsigned int length) {
        static_cast<std::vector<std::uint8_t>*>(into)->insert(static_cast<std::vector<std::uint8_t>*>(into)->end(),
                                                              data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_flush(picture.get());
    if (cairo_surface_write_to_png_stream(picture.get(), append, &bytes) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot encode a PNG picture");
    return bytes;
}

void Context::writeExtraPng(const std::filesystem::path& relative, const Surface& picture) {
    if (drawingScale() != 1) return;  // the files are drawn at their own sizes, once
    bool inside = !relative.empty() && relative.is_relative() && relative.extension() == ".png";
    for (const auto& part : relative) inside = inside && part != "..";
    if (!inside)
        throw std::runtime_error("an extra picture needs a .png path inside the output folder: " + relative.string());
    for (const auto& file : extraFiles_)
        if (file.relative == relative) throw std::runtime_error("extra picture made twice: " + relative.string());
    const std::vector<std::uint8_t> png = encodePng(picture);
    extraFiles_.push_back({relative, std::string(png.begin(), png.end())});
}

}  // namespace mediagen
