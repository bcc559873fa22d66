// PNG pictures: built-in ones, and files written beside the resources for the install rather than
// the program (the desktop's icons, their scalable SVG, and the Windows icon made of PNG pictures).
#include <stdexcept>

#include "media/gen/mediagen.h"

namespace mediagen {
namespace {

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xff));
}

}  // namespace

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

void Context::addExtraFile(const std::filesystem::path& relative, std::string_view extension, std::string bytes) {
    bool inside = !relative.empty() && relative.is_relative() && relative.extension() == extension;
    for (const auto& part : relative) inside = inside && part != "..";
    if (!inside)
        throw std::runtime_error("an extra file needs a " + std::string(extension) +
                                 " path inside the output folder: " + relative.string());
    for (const auto& file : extraFiles_)
        if (file.relative == relative) throw std::runtime_error("extra file made twice: " + relative.string());
    extraFiles_.push_back({relative, std::move(bytes)});
}

void Context::writeExtraPng(const std::filesystem::path& relative, const Surface& picture) {
    if (drawingScale() != 1) return;  // the files are drawn at their own sizes, once
    const std::vector<std::uint8_t> png = encodePng(picture);
    addExtraFile(relative, ".png", std::string(png.begin(), png.end()));
}

void Context::writeExtraSvg(const std::filesystem::path& relative, std::string svg) {
    if (drawingScale() != 1) return;  // a scalable drawing is written once
    addExtraFile(relative, ".svg", std::move(svg));
}

// An icon file is a count, one 16-byte entry per picture (its size, where its bytes start), then
// the pictures; Windows Vista and later read PNG pictures in it at every size.
void Context::writeExtraIcon(const std::filesystem::path& relative, const std::vector<Surface>& pictures) {
    if (drawingScale() != 1) return;  // drawn at its own sizes, once
    std::vector<std::vector<std::uint8_t>> pngs;
    for (const auto& picture : pictures) {
        if (picture.width() != picture.height() || picture.width() < 1 || picture.width() > 256)
            throw std::runtime_error("an icon picture must be square, 1 to 256 px: " + relative.string());
        pngs.push_back(encodePng(picture));
    }
    std::string out;
    appendLittleEndian(out, 0, 2);  // reserved
    appendLittleEndian(out, 1, 2);  // an icon, not a cursor
    appendLittleEndian(out, std::uint32_t(pngs.size()), 2);
    std::uint32_t offset = std::uint32_t(6 + 16 * pngs.size());
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        const int size = pictures[i].width();
        out.push_back(char(size == 256 ? 0 : size));  // width and height; 0 means 256
        out.push_back(char(size == 256 ? 0 : size));
        appendLittleEndian(out, 0, 2);   // no palette, reserved
        appendLittleEndian(out, 1, 2);   // colour planes
        appendLittleEndian(out, 32, 2);  // bits per pixel
        appendLittleEndian(out, std::uint32_t(pngs[i].size()), 4);
        appendLittleEndian(out, offset, 4);
        offset += std::uint32_t(pngs[i].size());
    }
    for (const auto& png : pngs) out.append(png.begin(), png.end());
    addExtraFile(relative, ".ico", std::move(out));
}

}  // namespace mediagen
