// The window's icon and the pointing hand of the picture buttons, both 32 x 32 in 16 colours, and
// the icon drawn larger for the desktop.
#include <cmath>
#include <cstdio>
#include <locale>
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

// The icon: a yellow crest, swept wings under a four-pointed star (the banner's crest, simplified),
// on a teal disc with a dark rim; the desktop's colour shows around the disc. The large drawing is
// laid out on a 32-unit grid and kept as data, so that the pictures and the scalable SVG file come
// from the same shapes.
struct Point {
    double x, y;
};
constexpr double kIconGrid = 32;
constexpr Point kIconCentre{16, 16};
constexpr double kRimRadius = 15.5, kDiscRadius = 14;
constexpr Colour kRim = rgb(4, 44, 50), kDiscLight = rgb(70, 200, 196), kDiscDark = rgb(0, 104, 112);
// The disc's light falls from the upper left: a radial gradient from a small circle there.
constexpr Point kDiscLightCentre{12, 11};
constexpr double kDiscLightRadius = 2, kDiscGradientRadius = 15;
constexpr Colour kGoldTop = rgb(255, 245, 153), kGoldBottom = rgb(255, 184, 0), kCrestOutline = rgb(60, 34, 0);
constexpr double kGoldTopY = 4, kGoldBottomY = 26, kCrestOutlineWidth = 1;
constexpr Point kWings[] = {{16, 21.5}, {4.5, 15.5}, {7.5, 21}, {16, 26.5}, {24.5, 21}, {27.5, 15.5}};
constexpr Point kStar[] = {{16, 3},    {18.3, 10.2}, {25, 12}, {18.3, 13.8},
                           {16, 19.5}, {13.7, 13.8}, {7, 12},  {13.7, 10.2}};

template <std::size_t N>
void polygon(cairo_t* cr, const Point (&points)[N]) {
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < N; ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
}

void addStop(cairo_pattern_t* pattern, double offset, Colour c) {
    cairo_pattern_add_color_stop_rgb(pattern, offset, c.r, c.g, c.b);
}

Surface drawIcon(int size) {
    Surface picture(size, size);
    mediagen::Cairo cr(picture);
    cairo_scale(cr, size / kIconGrid, size / kIconGrid);
    cairo_arc(cr, kIconCentre.x, kIconCentre.y, kRimRadius, 0, 2 * M_PI);
    art::setColour(cr, kRim);
    cairo_fill(cr);
    cairo_pattern_t* disc = cairo_pattern_create_radial(kDiscLightCentre.x, kDiscLightCentre.y, kDiscLightRadius,
                                                        kIconCentre.x, kIconCentre.y, kDiscGradientRadius);
    addStop(disc, 0, kDiscLight);
    addStop(disc, 1, kDiscDark);
    cairo_arc(cr, kIconCentre.x, kIconCentre.y, kDiscRadius, 0, 2 * M_PI);
    cairo_set_source(cr, disc);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);

    polygon(cr, kWings);
    polygon(cr, kStar);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, kGoldTopY, 0, kGoldBottomY);
    addStop(gold, 0, kGoldTop);
    addStop(gold, 1, kGoldBottom);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    cairo_set_line_width(cr, kCrestOutlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    art::setColour(cr, kCrestOutline);
    cairo_stroke(cr);
    return picture;
}

// The same drawing as an SVG document, for the icon theme's scalable size.
std::string iconSvg() {
    std::ostringstream svg;
    svg.imbue(std::locale::classic());
    const auto hex = [](Colour c) {
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                      int(std::lround(c.b * 255)));
        return std::string(text);
    };
    const auto path = [&](const auto& points) {
        svg << 'M';
        for (const Point& p : points) svg << p.x << ',' << p.y << ' ';
        svg << 'Z';
    };
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kIconGrid << "\" height=\"" << kIconGrid
        << "\" viewBox=\"0 0 " << kIconGrid << ' ' << kIconGrid << "\">\n"
        << "  <title>Nebulark</title>\n  <defs>\n"
        << "    <radialGradient id=\"disc\" gradientUnits=\"userSpaceOnUse\" fx=\"" << kDiscLightCentre.x << "\" fy=\""
        << kDiscLightCentre.y << "\" fr=\"" << kDiscLightRadius << "\" cx=\"" << kIconCentre.x << "\" cy=\""
        << kIconCentre.y << "\" r=\"" << kDiscGradientRadius << "\">\n"
        << "      <stop offset=\"0\" stop-color=\"" << hex(kDiscLight) << "\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"" << hex(kDiscDark) << "\"/>\n    </radialGradient>\n"
        << "    <linearGradient id=\"gold\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" << kGoldTopY
        << "\" x2=\"0\" y2=\"" << kGoldBottomY << "\">\n"
        << "      <stop offset=\"0\" stop-color=\"" << hex(kGoldTop) << "\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"" << hex(kGoldBottom) << "\"/>\n    </linearGradient>\n"
        << "  </defs>\n"
        << "  <circle cx=\"" << kIconCentre.x << "\" cy=\"" << kIconCentre.y << "\" r=\"" << kRimRadius << "\" fill=\""
        << hex(kRim) << "\"/>\n"
        << "  <circle cx=\"" << kIconCentre.x << "\" cy=\"" << kIconCentre.y << "\" r=\"" << kDiscRadius
        << "\" fill=\"url(#disc)\"/>\n"
        << "  <path d=\"";
    path(kWings);
    svg << ' ';
    path(kStar);
    svg << "\" fill=\"url(#gold)\" stroke=\"" << hex(kCrestOutline) << "\" stroke-width=\"" << kCrestOutlineWidth
        << "\" stroke-linejoin=\"round\"/>\n</svg>\n";
    return svg.str();
}

// The icon for the smallest sizes (16 to 24 px), drawn for them rather than shrunk: the same
// disc and crest in fewer, bolder shapes on whole and half pixels, with no outline on the crest,
// which at these sizes would blur the star's arms into the wings. Laid out on a 16-unit grid;
// each length is rounded to the size's own half pixels, so edges stay sharp at 22 and 24 px too.
constexpr Colour kSmallDiscLight = rgb(34, 150, 150), kSmallStar = rgb(255, 228, 84);
Surface drawSmallIcon(int size) {
    const double unit = size / 16.0;
    const auto at = [unit](double v) { return std::round(v * unit * 2) / 2; };
    Surface picture(size, size);
    mediagen::Cairo cr(picture);
    const double centre = size / 2.0;
    cairo_arc(cr, centre, centre, centre - 0.25, 0, 2 * M_PI);
    art::setColour(cr, kRim);
    cairo_fill(cr);
    // The disc inside a rim of one pixel, with a little of the light from the upper left, dimmer
    // than the large drawing's so that the star stands out from it.
    cairo_pattern_t* disc = cairo_pattern_create_radial(at(5), at(4), 0, centre, centre, centre);
    addStop(disc, 0, kSmallDiscLight);
    addStop(disc, 1, kDiscDark);
    cairo_arc(cr, centre, centre, centre - 1.25, 0, 2 * M_PI);
    cairo_set_source(cr, disc);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
    // The wings: a chevron two units thick, tips raised.
    cairo_move_to(cr, at(2.5), at(8.5));
    cairo_line_to(cr, at(8), at(11));
    cairo_line_to(cr, at(13.5), at(8.5));
    cairo_line_to(cr, at(13.5), at(10.5));
    cairo_line_to(cr, at(8), at(14));
    cairo_line_to(cr, at(2.5), at(10.5));
    cairo_close_path(cr);
    art::setColour(cr, kGoldBottom);
    cairo_fill(cr);
    // The star: four broad arms from a square heart.
    const double cx = centre, cy = at(6.5);
    cairo_move_to(cr, cx, at(1.5));
    cairo_line_to(cr, cx + at(1), cy - at(1));
    cairo_line_to(cr, cx + at(5), cy);
    cairo_line_to(cr, cx + at(1), cy + at(1));
    cairo_line_to(cr, cx, at(10.5));
    cairo_line_to(cr, cx - at(1), cy + at(1));
    cairo_line_to(cr, cx - at(5), cy);
    cairo_line_to(cr, cx - at(1), cy - at(1));
    cairo_close_path(cr);
    art::setColour(cr, kSmallStar);
    cairo_fill(cr);
    return picture;
}

// The icon at any size: the small drawing up to 24 px, the large one from 32 px.
Surface drawIconAt(int size) { return size <= 24 ? drawSmallIcon(size) : drawIcon(size); }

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
    // The icon theme's sizes for the desktop's menus, panels and docks, and its scalable one; the
    // install takes them from here.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        context.writeExtraPng("icons/nebulark-" + std::to_string(size) + ".png", drawIconAt(size));
    context.writeExtraSvg("icons/nebulark.svg", iconSvg());
    // The Windows program's icon, in the sizes its shell shows: title bar and small lists, taskbar,
    // folders at each density, tiles.
    std::vector<Surface> windowsSizes;
    for (const int size : {16, 24, 32, 48, 64, 256}) windowsSizes.push_back(drawIconAt(size));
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
