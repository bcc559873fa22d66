/*
 * Parses SVG text with librsvg and draws it onto a new surface, throwing librsvg's own message
 * when either step fails.
 */
#include <librsvg/rsvg.h>

#include <stdexcept>
#include <string>

#include "media/gen/mediagen.h"

namespace mediagen {

Surface renderSvg(std::string_view svgText, int width, int height, double offsetX, double offsetY) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), gsize(svgText.size()), &error);
    if (!handle) {
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error("SVG does not parse: " + message);
    }
    // False when the document gives no size in pixels, as with percentage widths; it is then
    // fitted to the requested size.
    gdouble docWidth = 0, docHeight = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &docWidth, &docHeight)) {
        docWidth = width;
        docHeight = height;
    }
    Surface surface(width, height);
    {
        Cairo cr(surface);
        // The document keeps its own size and slides left and up, and the surface clips it: with
        // 46-pixel cells, offsetX 92 shows the third.
        const RsvgRectangle viewport{-offsetX, -offsetY, docWidth, docHeight};
        if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
            std::string message = error ? error->message : "unknown error";
            if (error) g_error_free(error);
            // The throw skips the release below.
            g_object_unref(handle);
            throw std::runtime_error("SVG does not render: " + message);
        }
    }
    g_object_unref(handle);
    return surface;
}

}  // namespace mediagen
