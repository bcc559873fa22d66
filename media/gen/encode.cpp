// Encoding drawn pictures: GIF through libimagequant and giflib, JPEG through libjpeg-turbo.
// jpeglib.h uses FILE without including <cstdio> itself.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <gif_lib.h>
#include <libimagequant.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "media/gen/mediagen.h"
#include "media/names.h"

namespace mediagen {

namespace {
// Each thread of the generator draws at a scale of its own.
thread_local int currentScale = 1;
}  // namespace

int drawingScale() { return currentScale; }
// Affects only the calling thread and the surfaces it makes afterwards. A new thread starts at 1,
// so it must set its own scale before drawing.
void setDrawingScale(int scale) { currentScale = scale; }

// The device scale lets the drawing code keep the same coordinates at every scale: a surface of
// 159 x 106 at scale 2 has 318 x 212 pixels but is still drawn on as 159 x 106.
Surface::Surface(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * currentScale, height * currentScale)) {
    cairo_surface_set_device_scale(surface_, currentScale, currentScale);
}
// Takes over the caller's reference without adding one; the destructor gives it back.
Surface::Surface(cairo_surface_t* adopted) : surface_(adopted) {}
// Ignores the drawing scale, for pictures whose size is already known in pixels.
Surface Surface::ofPixels(int width, int height) {
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}
// The source is left null, which the destructor accepts, so the surface is released once.
Surface::Surface(Surface&& other) noexcept : surface_(other.surface_) { other.surface_ = nullptr; }
// The old surface passes to `other` and is released when that is destroyed.
Surface& Surface::operator=(Surface&& other) noexcept {
    std::swap(surface_, other.surface_);
    return *this;
}
Surface::~Surface() {
    if (surface_) cairo_surface_destroy(surface_);
}
// Asks the surface, not the thread, so the answer holds after the drawing scale changes or on
// another thread. One axis is enough, as the constructor sets both alike.
int Surface::scale() const {
    double x = 1, y = 1;
    cairo_surface_get_device_scale(surface_, &x, &y);
    return int(x);
}
int Surface::pixelWidth() const { return cairo_image_surface_get_width(surface_); }
int Surface::pixelHeight() const { return cairo_image_surface_get_height(surface_); }
int Surface::width() const { return pixelWidth() / scale(); }
int Surface::height() const { return pixelHeight() / scale(); }

// Index 0 holds scale 2 and index 1 scale 3; the pictures at scale 1 are in emitted_.
const std::vector<Context::Emitted>& Context::emittedAt(int scale) const {
    if (scale < 2 || scale > 3) throw std::runtime_error("pictures are drawn larger at 2x and 3x only");
    return larger_[scale - 2];
}

// Binary mode keeps the bytes as they are on disk, line endings included.
std::string Context::readSource(const std::filesystem::path& relative) const {
    std::ifstream in(source_ / relative, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + (source_ / relative).string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks only at scale 1; the larger scales have their own lists and checks.
bool Context::has(std::string_view name) const {
    for (const auto& e : emitted_)
        if (e.name == name) return true;
    return false;
}

// Merges what another context has made, moving the bytes instead of copying them. A name may occur
// once at each scale, and a second one is an error, even when both come from the same part.
void Context::append(Context&& part) {
    for (auto& e : part.emitted_) {
        if (has(e.name)) throw std::runtime_error("resource made twice: " + e.name);
        emitted_.push_back(std::move(e));
    }
    for (std::size_t i = 0; i < std::size(larger_); ++i)
        for (auto& e : part.larger_[i]) {
            if (std::any_of(larger_[i].begin(), larger_[i].end(),
                            [&](const Emitted& made) { return made.name == e.name; }))
                throw std::runtime_error("resource made twice at scale " + std::to_string(i + 2) + ": " + e.name);
            larger_[i].push_back(std::move(e));
        }
    for (auto& file : part.extraFiles_) {
        for (const auto& made : extraFiles_)
            if (made.relative == file.relative)
                throw std::runtime_error("extra picture made twice: " + file.relative.string());
        extraFiles_.push_back(std::move(file));
    }
}

// The calling thread's drawing scale picks the list: 1 goes to emitted_, 2 to larger_[0], 3 to
// larger_[1]. It must therefore still be the scale the picture was drawn at.
void Context::emitBytes(std::string_view name, std::vector<std::uint8_t> bytes) {
    if (!media::findSpec(name)) throw std::runtime_error("no resource is named " + std::string(name));
    if (const int scale = drawingScale(); scale > 1) {
        auto& larger = larger_[scale - 2];
        for (const auto& e : larger)
            if (e.name == name)
                throw std::runtime_error("resource made twice at scale " + std::to_string(scale) + ": " + e.name);
        larger.push_back({std::string(name), std::move(bytes)});
        return;
    }
    if (has(name)) throw std::runtime_error("resource made twice: " + std::string(name));
    emitted_.push_back({std::string(name), std::move(bytes)});
}

namespace {

// Straight (not premultiplied) RGBA pixels of a picture, prepared for its format.
std::vector<std::uint8_t> flatten(const Surface& picture, bool keepTransparency, Rgb matte) {
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(picture.get());
    const int w = picture.pixelWidth(), h = picture.pixelHeight();
    const int stride = cairo_image_surface_get_stride(picture.get());
    const unsigned char* data = cairo_image_surface_get_data(picture.get());
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t px;
            std::memcpy(&px, data + y * stride + x * 4, 4);
            const int a = px >> 24, r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
            std::uint8_t* out = &rgba[(std::size_t(y) * w + x) * 4];
            // A GIF pixel is either transparent or not, so alpha is cut at the middle: 127 becomes
            // clear, while 128 is blended with the matte and made opaque.
            if (keepTransparency && a < 128) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            // Premultiplied colour over the matte: c + matte * (1 - a).
            out[0] = std::uint8_t(std::min(255, r + matte.r * (255 - a) / 255));
            // For example, a premultiplied 64 at alpha 128 over a matte of 255 gives 64 + 255 *
            // 127 / 255 = 191.
            out[1] = std::uint8_t(std::min(255, g + matte.g * (255 - a) / 255));
            out[2] = std::uint8_t(std::min(255, b + matte.b * (255 - a) / 255));
            out[3] = 255;
        }
    }
    return rgba;
}

// The write callback for giflib, which takes any count other than `length` as a failure.
int writeToVector(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

// Reduces the colours to a palette, folds the transparent entries into one, then writes a
// single-image GIF into memory. `rgba` must have been flattened already, so that its alpha is only
// 0 or 255.
std::vector<std::uint8_t> encodeGif(const std::vector<std::uint8_t>& rgba, int w, int h, bool transparent,
                                    int maxColours) {
    liq_attr* attr = liq_attr_create();
    liq_set_max_colors(attr, maxColours);
    // Speed 1 is the slowest setting and gives the best palette.
    liq_set_speed(attr, 1);
    // The image refers to the caller's pixels without copying them, so `rgba` must stay alive
    // until liq_image_destroy.
    liq_image* image = liq_image_create_rgba(attr, rgba.data(), w, h, 0);
    liq_result* result = nullptr;
    if (liq_image_quantize(image, attr, &result) != LIQ_OK) throw std::runtime_error("quantisation failed");
    // Has to be set before remapping, which is when the dithering is done.
    liq_set_dithering_level(result, 0.6f);
    std::vector<std::uint8_t> indexed(std::size_t(w) * h);
    liq_write_remapped_image(result, image, indexed.data(), indexed.size());
    // Fetched after remapping, which may still refine the colours. It belongs to `result`, so that
    // must live until the entries have been copied.
    const liq_palette* palette = liq_get_palette(result);

    int transparentIndex = NO_TRANSPARENT_COLOR;
    // giflib accepts only powers of two for a colour map: 100 colours take a map of 128, and a
    // single colour still takes 2.
    int colours = 2;
    while (colours < int(palette->count)) colours *= 2;
    ColorMapObject* map = GifMakeMapObject(colours, nullptr);
    // The quantiser can hand back more than one fully transparent entry (at 256 colours it
    // sometimes keeps one at each end); GIF has a single transparent index, so all go to the first.
    std::vector<std::uint8_t> remap(palette->count);
    for (unsigned i = 0; i < palette->count; ++i) {
        remap[i] = std::uint8_t(i);
        map->Colors[i] = {palette->entries[i].r, palette->entries[i].g, palette->entries[i].b};
        if (transparent && palette->entries[i].a == 0) {
            // If entries 0 and 255 are both clear, 0 becomes the transparent index and remap[255]
            // becomes 0; other entries keep their own number.
            if (transparentIndex == NO_TRANSPARENT_COLOR) transparentIndex = int(i);
            remap[i] = std::uint8_t(transparentIndex);
            map->Colors[i] = {0, 0, 0};
        }
    }
    // Without this step, pixels that use a later clear entry would show as opaque black.
    for (std::uint8_t& index : indexed) index = remap[index];

    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToVector, &error);
    // The transparency extension belongs to the GIF89 format, and the version has to be chosen
    // before the screen descriptor writes the file header.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, w, h, map->BitsPerPixel, 0, map);
    // The extension applies to the image that follows it, so it must be written before the image
    // descriptor.
    if (transparentIndex != NO_TRANSPARENT_COLOR) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = transparentIndex;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&gcb, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension);
    }
    EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr);
    for (int y = 0; y < h; ++y) EGifPutLine(gif, &indexed[std::size_t(y) * w], w);
    // Closing writes the end mark, so `out` is complete only after this call.
    EGifCloseFile(gif, &error);
    // giflib made its own copy for the screen descriptor, so this map is still ours to free.
    GifFreeMapObject(map);
    liq_result_destroy(result);
    liq_image_destroy(image);
    liq_attr_destroy(attr);
    return out;
}

// Compresses rows from memory to memory. The alpha byte is skipped, so transparency must already
// have been blended away by flatten.
std::vector<std::uint8_t> encodeJpeg(const std::vector<std::uint8_t>& rgba, int w, int h) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer the library allocates one and enlarges it as needed; the caller has to
    // free it.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = 4;
    // jpeg_set_defaults reads this to choose the file's colour space, so it comes first; quality
    // and sampling come after, or the defaults would overwrite them.
    cinfo.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 92, TRUE);
    // Full-resolution colour keeps the thin coloured lines of the art sharp.
    for (int c = 0; c < cinfo.num_components; ++c) {
        // The defaults give brightness a factor of 2 and colour 1, which halves the colour
        // resolution both ways; equal factors keep it whole.
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The library's row type is not const, but compression only reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(&rgba[std::size_t(cinfo.next_scanline) * w * 4]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Buffer and size are final only after jpeg_finish_compress.
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    // jpeg_destroy_compress does not release the output buffer.
    std::free(buffer);
    return out;
}

}  // namespace

// The resource list decides the format, the size and whether transparency is kept; the caller
// supplies only the drawing, the matte and the colour limit, which JPEG ignores.
void Context::emitPicture(std::string_view name, const Surface& picture, Rgb matte, int maxColours) {
    const media::ResourceSpec* spec = media::findSpec(name);
    if (!spec) throw std::runtime_error("no picture is named " + std::string(name));
    // Drawn at the drawing scale: that many times the picture's own pixels, its own palette.
    const int scale = drawingScale(), w = spec->width * scale, h = spec->height * scale;
    // Compares real pixels, so a surface made at another drawing scale is refused too: a 159 x 106
    // picture must have 318 x 212 pixels at scale 2.
    if (picture.pixelWidth() != w || picture.pixelHeight() != h)
        throw std::runtime_error(std::string(name) + " is drawn at the wrong size at scale " + std::to_string(scale));
    const auto rgba = flatten(picture, spec->transparent, matte);
    if (spec->format == media::Format::Gif)
        emitBytes(name, encodeGif(rgba, w, h, spec->transparent, maxColours));
    else if (spec->format == media::Format::Jpeg)
        emitBytes(name, encodeJpeg(rgba, w, h));
    else
        throw std::runtime_error(std::string(name) + " is not a picture");
}

// Packs several sizes into one resource: for each picture its width, its height, then its pixels
// row by row, as 32-bit words. A 16 x 16 picture takes 8 + 16 * 16 * 4 = 1032 bytes.
void Context::emitIconSizes(std::string_view name, const std::vector<Surface>& pictures) {
    if (drawingScale() != 1) return;  // each size is drawn at its own size, once
    std::vector<std::uint8_t> out;
    // Writes the lowest byte first on every machine, so 16 becomes 16, 0, 0, 0.
    const auto word = [&out](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(value >> shift));
    };
    for (const Surface& picture : pictures) {
        cairo_surface_flush(picture.get());
        const int w = picture.pixelWidth(), h = picture.pixelHeight();
        const int stride = cairo_image_surface_get_stride(picture.get());
        const unsigned char* data = cairo_image_surface_get_data(picture.get());
        word(std::uint32_t(w));
        word(std::uint32_t(h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint32_t px;
                std::memcpy(&px, data + y * stride + x * 4, 4);
                // Cairo keeps colour premultiplied by alpha; the desktop takes it straight.
                const std::uint32_t a = px >> 24;
                // Divides the alpha out again, rounding to nearest: 64 at alpha 128 gives (64 *
                // 255 + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by
                // zero.
                const auto straight = [a](std::uint32_t c) {
                    return a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a);
                };
                word(a << 24 | straight((px >> 16) & 255) << 16 | straight((px >> 8) & 255) << 8 | straight(px & 255));
            }
        }
    }
    emitBytes(name, std::move(out));
}

}  // namespace mediagen
