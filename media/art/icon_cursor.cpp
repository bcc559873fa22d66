// The window's icon and the pointing hand of the picture buttons, both 32 x 32 in 16 colours, and
// the icon drawn larger for the desktop.
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "media/art/colour.h"
#include "media/gen/contact_sheet.h"
#include "media/names.h"

namespace {

using art::Colour;
using art::rgb;
using mediagen::Surface;

// A yellow crest on a teal disc; the desktop's colour shows around the disc. Drawn on a 32-unit
// grid and scaled, so the desktop's larger icons are the same picture.
Surface drawIcon(int size) {
    Surface picture(size, size);
    mediagen::Cairo cr(picture);
    cairo_scale(cr, size / 32.0, size / 32.0);
    cairo_arc(cr, 16, 16, 15.5, 0, 2 * M_PI);
    art::setColour(cr, rgb(4, 44, 50));
    cairo_fill(cr);
    cairo_pattern_t* disc = cairo_pattern_create_radial(12, 11, 2, 16, 16, 15);
    cairo_pattern_add_color_stop_rgb(disc, 0, 70 / 255.0, 200 / 255.0, 196 / 255.0);
    cairo_pattern_add_color_stop_rgb(disc, 1, 0 / 255.0, 104 / 255.0, 112 / 255.0);
    cairo_arc(cr, 16, 16, 14, 0, 2 * M_PI);
    cairo_set_source(cr, disc);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);

    // Swept wings under a four-pointed star, the same crest as the banner's, simplified to read at 32 px.
    cairo_move_to(cr, 16, 21.5);
    cairo_line_to(cr, 4.5, 15.5);
    cairo_line_to(cr, 7.5, 21);
    cairo_line_to(cr, 16, 26.5);
    cairo_line_to(cr, 24.5, 21);
    cairo_line_to(cr, 27.5, 15.5);
    cairo_close_path(cr);
    cairo_move_to(cr, 16, 3);
    cairo_line_to(cr, 18.3, 10.2);
    cairo_line_to(cr, 25, 12);
    cairo_line_to(cr, 18.3, 13.8);
    cairo_line_to(cr, 16, 19.5);
    cairo_line_to(cr, 13.7, 13.8);
    cairo_line_to(cr, 7, 12);
    cairo_line_to(cr, 13.7, 10.2);
    cairo_close_path(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 4, 0, 26);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.96, 0.6);
    cairo_pattern_add_color_stop_rgb(gold, 1, 1.0, 0.72, 0.0);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    cairo_set_line_width(cr, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    art::setColour(cr, rgb(60, 34, 0));
    cairo_stroke(cr);
    return picture;
}

void icon(mediagen::Context& context) {
    context.emitPicture("icon", drawIcon(32), {96, 96, 96}, 16);
    // The sizes the window offers the desktop: the 32-pixel picture as the program shows it, in its
    // 16 colours, and the larger ones as drawn, soft edges and all.
    if (mediagen::drawingScale() == 1) {
        std::vector<Surface> sizes;
        sizes.push_back(mediagen::decodePicture(context.lastPicture().bytes));
        for (std::size_t i = 1; i < media::kIconSizes.size(); ++i) sizes.push_back(drawIcon(media::kIconSizes[i]));
        context.emitIconSizes("icon_sizes", sizes);
    }
    // The icon theme's sizes for the desktop's menus and docks; the install takes them from here.
    for (const int size : {32, 48, 64, 128, 256})
        context.writeExtraPng("icons/nebulark-" + std::to_string(size) + ".png", drawIcon(size));
    // The Windows program's icon, in the sizes its shell shows: title bar, taskbar, folders, tiles.
    std::vector<Surface> windowsSizes;
    for (const int size : {16, 32, 48, 256}) windowsSizes.push_back(drawIcon(size));
    context.writeExtraIcon("icons/nebulark.ico", windowsSizes);
}

// The hand is pixel art, kept as a character grid beside this file.
void cursorHand(mediagen::Context& context) {
    std::istringstream text(context.readSource("art/window/cursor_hand.txt"));
    std::vector<std::string> rows;
    for (std::string line; std::getline(text, line);)
        if (!line.starts_with(';')) rows.push_back(line);
    if (rows.size() != 32) throw std::runtime_error("cursor_hand.txt must have 32 rows of pixels");
    Surface picture(32, 32);
    for (int y = 0; y < 32; ++y) {
        if (rows[std::size_t(y)].size() != 32) throw std::runtime_error("cursor_hand.txt: a row is not 32 pixels");
        for (int x = 0; x < 32; ++x) {
            Colour c;
            switch (rows[std::size_t(y)][std::size_t(x)]) {
                case '.': continue;
                case 'K': c = rgb(0, 0, 0); break;
                case 'W': c = rgb(255, 255, 255); break;
                case 'G': c = rgb(184, 190, 204); break;
                case 'B': c = rgb(16, 36, 110); break;
                case 'L': c = rgb(70, 110, 200); break;
                default: throw std::runtime_error("cursor_hand.txt: unknown pixel colour");
            }
            // Pixel art: at a larger scale each of its pixels is a square of them.
            for (int dy = 0; dy < picture.scale(); ++dy)
                for (int dx = 0; dx < picture.scale(); ++dx)
                    art::setPixel(picture, x * picture.scale() + dx, y * picture.scale() + dy, c);
        }
    }
    // The tip of the index finger must be the hot spot the window gives the cursor.
    if (rows[1][12] != 'K' || rows[0].find_first_not_of('.') != std::string::npos)
        throw std::runtime_error("cursor_hand.txt: the fingertip must be at (12, 1)");
    context.emitPicture("cursor_hand", picture, {}, 16);
}

void windowIconAndCursor(mediagen::Context& context) {
    icon(context);
    cursorHand(context);
}

}  // namespace

MEDIAGEN_PRODUCER(windowIconAndCursor);
