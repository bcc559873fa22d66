/*
 * Turns encoded pictures back into pixels and lays them out on PNG sheets for looking over. The
 * sheets are painted from the emitted bytes, not from the drawings, so palette reduction, cut-out
 * transparency and JPEG loss show as they are in the resource. Each sheet is first laid out from
 * the sizes in the resource list and then painted. The 1:1 sheet is made on the calling thread
 * while every larger scale has a thread of its own, so the context must not change until they have
 * finished.
 */
#include "media/gen/contact_sheet.h"

// jpeglib.h uses FILE without including <cstdio> itself.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <gif_lib.h>

#include <cstring>
#include <future>
#include <stdexcept>
#include <vector>

#include "media/names.h"

namespace mediagen {
namespace {

// The bytes are borrowed, so the vector must outlive the decoding; `at` never passes its size.
struct ReadState {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

// The read callback for giflib. Near the end it gives what is left: asked for 16 bytes with 10
// remaining it returns 10, and after that 0, which giflib takes as a failed read.
int readFromVector(GifFileType* gif, GifByteType* into, int length) {
    auto* state = static_cast<ReadState*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(std::size_t(length), state->bytes->size() - state->at);
    std::memcpy(into, state->bytes->data() + state->at, n);
    state->at += n;
    return int(n);
}

Surface decodeGif(const std::vector<std::uint8_t>& bytes) {
    ReadState state{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&state, readFromVector, &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) throw std::runtime_error("GIF does not decode");
    GraphicsControlBlock gcb{};
    // Zero is a valid palette index, so the block needs this explicit "none"; a GIF without a
    // control extension leaves it as set here.
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, 0, &gcb);
    const SavedImage& image = gif->SavedImages[0];
    // A colour map of the image's own takes precedence over the one for the whole file.
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    // The surface has the size of the GIF's screen, and the image is placed on it by its Left and
    // Top. Pixels outside the image keep cairo's initial transparent zero.
    Surface surface = Surface::ofPixels(gif->SWidth, gif->SHeight);
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.ImageDesc.Height; ++y) {
        for (int x = 0; x < image.ImageDesc.Width; ++x) {
            const int index = image.RasterBits[y * image.ImageDesc.Width + x];
            std::uint32_t px = 0;
            // A pixel is either fully opaque or zero, so the colours need no premultiplying for
            // cairo.
            if (index != gcb.TransparentColor) {
                const GifColorType c = map->Colors[index];
                px = 0xff000000u | (std::uint32_t(c.Red) << 16) | (std::uint32_t(c.Green) << 8) | c.Blue;
            }
            std::memcpy(data + (image.ImageDesc.Top + y) * stride + (image.ImageDesc.Left + x) * 4, &px, 4);
        }
    }
    // Pixels written behind cairo's back must be announced before cairo uses the surface again.
    cairo_surface_mark_dirty(surface.get());
    DGifCloseFile(gif, &error);
    return surface;
}

Surface decodeJpeg(const std::vector<std::uint8_t>& bytes) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // This must follow jpeg_read_header, which sets a default output format, and precede the start
    // of decompression. The fourth byte is filled with 255, so the picture is opaque.
    cinfo.out_color_space = JCS_EXT_BGRA;  // cairo's ARGB32 in memory order on little-endian machines
    jpeg_start_decompress(&cinfo);
    // The output size is settled only once decompression has started.
    Surface surface = Surface::ofPixels(int(cinfo.output_width), int(cinfo.output_height));
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    while (cinfo.output_scanline < cinfo.output_height) {
        // Each row is decoded straight into the surface; the library advances output_scanline
        // itself.
        JSAMPROW row = data + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    cairo_surface_mark_dirty(surface.get());
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return surface;
}

}  // namespace

Surface decodePicture(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > 3 && std::memcmp(bytes.data(), "GIF", 3) == 0) return decodeGif(bytes);
    return decodeJpeg(bytes);
}

namespace {

// Positions come first and painting second, because the sheet's height is known only when the last
// row has been filled.
void writeSheet(const std::vector<Context::Emitted>& pictures, int scale, const std::filesystem::path& png) {
    const int kSheetWidth = 1600 * scale, kGap = 14, kLabel = 16;
    struct Placed {
        const Context::Emitted* item;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const auto& e : pictures) {
        const auto* spec = media::findSpec(e.name);
        if (!media::isPicture(*spec)) continue;
        // Allows about 8 pixels a letter for the name: a picture 32 wide with a 7-letter name gets
        // a cell of 56, so the next label does not run into it.
        const int cellWidth = std::max(spec->width * scale, 8 * int(e.name.size()));
        // At scale 1 the right limit is 1586, so a cell of 100 at x = 1500 starts a new row.
        if (x + cellWidth > kSheetWidth - kGap) {
            x = kGap;
            y += rowHeight + kLabel + kGap;
            rowHeight = 0;
        }
        placed.push_back({&e, x, y});
        x += cellWidth + kGap;
        rowHeight = std::max(rowHeight, spec->height * scale);
    }
    const int sheetHeight = y + rowHeight + kLabel + kGap;

    Surface sheet = Surface::ofPixels(kSheetWidth, sheetHeight);
    Cairo cr(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (const auto& p : placed) {
        // Decoded surfaces have a device scale of 1, so width and height below are real pixels at
        // every scale.
        const Surface picture = decodePicture(p.item->bytes);
        // A checkerboard behind each picture makes its transparent colour visible.
        for (int cy = 0; cy < picture.height(); cy += 8)
            for (int cx = 0; cx < picture.width(); cx += 8) {
                const bool dark = ((cx / 8) + (cy / 8)) % 2;
                cairo_set_source_rgb(cr, dark ? 0.30 : 0.40, dark ? 0.30 : 0.40, dark ? 0.32 : 0.42);
                // Squares at the right and bottom edges are trimmed to the picture: at a width of
                // 20 the third one is only 4 wide.
                cairo_rectangle(cr, p.x + cx, p.y + cy, std::min(8, picture.width() - cx),
                                std::min(8, picture.height() - cy));
                cairo_fill(cr);
            }
        cairo_set_source_surface(cr, picture.get(), p.x, p.y);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
        cairo_move_to(cr, p.x, p.y + picture.height() + 12);
        cairo_show_text(cr, p.item->name.c_str());
    }
    cairo_surface_flush(sheet.get());
    if (cairo_surface_write_to_png(sheet.get(), png.string().c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + png.string());
}

}  // namespace

// An exception in a worker thread is kept in its future and thrown again by get. If the 1:1 sheet
// fails first, the futures' destructors still wait, so no thread outlives the borrowed context.
void writeContactSheet(const Context& context, const std::filesystem::path& png, int largestScale) {
    // One sheet a thread: the larger ones take the longest to compress.
    std::vector<std::future<void>> sheets;
    for (int scale = 2; scale <= largestScale; ++scale) {
        std::filesystem::path larger = png;
        larger.replace_filename(png.stem().string() + "@" + std::to_string(scale) + "x" + png.extension().string());
        sheets.push_back(std::async(
            std::launch::async, [&context, scale, larger] { writeSheet(context.emittedAt(scale), scale, larger); }));
    }
    writeSheet(context.emitted(), 1, png);
    for (auto& sheet : sheets) sheet.get();
}

}  // namespace mediagen
