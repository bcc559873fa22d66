/*
 * Draws the building blocks of interface pictures on a cairo context: plates, spaced lettering,
 * pixel figures, seven-segment digits, glows and noise. The functions whose names end in Path, and
 * roundedRect, add to the current path and leave filling or stroking to the caller, while the
 * others paint straight away. The lettering functions measure with whatever font the context
 * holds, so useFont has to run before them. Colours and transforms set while painting are undone
 * by save and restore, but cairo does not keep the path in that state. blur and setPixel bypass
 * the context and write pixel memory, so they flush the surface first and mark it dirty
 * afterwards. The noise functions keep no state and give the same value for the same input.
 */
#include "media/art/window_kit.h"

#include <cairo-ft.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace art {

// Takes alpha unmultiplied, as cairo does the multiplying itself; setPixel has to do that by hand.
void setColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Half of the shorter side is the largest radius whose corners still fit: a 40 by 10 box asked
    // for radius 8 gets 5 and ends in half circles.
    const double r = std::min({radius, w / 2, h / 2});
    // Without a new sub-path, the first arc would be joined by a line to any current point left
    // from earlier drawing. The straight sides need no calls, since cairo_arc draws a line from
    // the end of the previous arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The offset places the top left corner of the source in the context's current coordinates. Save
// and restore keep the caller's own source colour in place.
void paintSurface(cairo_t* cr, const mediagen::Surface& from, double x, double y, double alpha) {
    cairo_save(cr);
    cairo_set_source_surface(cr, from.get(), x, y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void slatePlate(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The plate is built from three layers, each further in: the rim at the full size, the body 1
    // unit inside it, and the bevel line at 1.5. Call it with no path pending, because the first
    // fill would include it.
    cairo_save(cr);
    // A dark rim first, so the plate reads as a separate part on the black panel.
    roundedRect(cr, x, y, w, h, radius);
    setColour(cr, rgb(16, 22, 36));
    cairo_fill(cr);

    // Brushed slate: light above, a soft break in the middle, darker below.
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
    // Both ends of the gradient share one x, so colour changes with height alone. The close pair
    // of stops at 0.46 and 0.54 makes the soft break.
    cairo_pattern_add_color_stop_rgb(body, 0.00, 140 / 255.0, 158 / 255.0, 194 / 255.0);
    cairo_pattern_add_color_stop_rgb(body, 0.46, 104 / 255.0, 122 / 255.0, 160 / 255.0);
    cairo_pattern_add_color_stop_rgb(body, 0.54, 88 / 255.0, 105 / 255.0, 142 / 255.0);
    cairo_pattern_add_color_stop_rgb(body, 1.00, 62 / 255.0, 76 / 255.0, 110 / 255.0);
    // The radius shrinks by the same amount as the inset, so the corners stay concentric and the
    // rim keeps an even width.
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, radius - 1);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up just the local one.
    cairo_pattern_destroy(body);

    // Bevel: a bright lip along the top edge fading out, a shadow along the bottom.
    cairo_pattern_t* lip = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(lip, 0.0, 1, 1, 1, 0.75);
    // Two stops share offset 0.5, and their order counts: white fades to nothing, then black
    // starts from nothing. The change of hue falls where alpha is zero and so can't be seen.
    cairo_pattern_add_color_stop_rgba(lip, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(lip, 0.5, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(lip, 1.0, 0, 0, 0, 0.45);
    // A line of width 1 centred 1.5 units in covers the band from 1 to 2, which is the outermost
    // unit of the body. With whole-number coordinates and no scaling, it fills whole pixels
    // instead of smearing over two.
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, radius - 1.5);
    cairo_set_source(cr, lip);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_pattern_destroy(lip);
    cairo_restore(cr);
}

// Leaves the font and its options set on the context for later text calls, and throws if the font
// found differs in family or weight. The family must be the font's real name, since it is compared
// exactly with what FreeType reports.
void useFont(cairo_t* cr, const char* family, bool bold, double size) {
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // With hinting off for both shapes and metrics, letters keep their designed outlines and
    // fractional advances instead of snapping to the pixel grid.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    // Fontconfig falls back to some other family without a word; the art would then change shape.
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
    FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
    // The name is copied into a string because the face may be used just between lock and unlock.
    // A missing face or name becomes an empty string, which the error message reports as
    // "nothing".
    const std::string found = face && face->family_name ? face->family_name : "";
    const bool isBold = face && (face->style_flags & FT_STYLE_FLAG_BOLD);
    cairo_ft_scaled_font_unlock_face(scaled);
    if (found != family || isBold != bold)
        throw std::runtime_error(std::string("the font ") + family + (bold ? " Bold" : "") +
                                 " is not installed (fontconfig offers " + (found.empty() ? "nothing" : found) +
                                 "); install fonts-play");
}

// Measures letter by letter, so kerning plays no part and the sum matches the steps of
// spacedTextPath. Spacing goes between letters but not after the last: three letters of advance 10
// with spacing 2 give 34. Text must be ASCII, as each byte is passed to cairo as a string of its
// own.
double spacedWidth(cairo_t* cr, std::string_view text, double spacing) {
    double width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char letter[2] = {text[i], 0};
        cairo_text_extents_t extents;
        cairo_text_extents(cr, letter, &extents);
        width += extents.x_advance + (i + 1 < text.size() ? spacing : 0);
    }
    return width;
}

void spacedTextPath(cairo_t* cr, std::string_view text, double x, double baseline, double spacing) {
    for (const char c : text) {
        const char letter[2] = {c, 0};
        cairo_text_extents_t extents;
        cairo_text_extents(cr, letter, &extents);
        // The pen is placed anew for each letter, because cairo_text_path moves it by the plain
        // advance, without the extra spacing.
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, letter);
        x += extents.x_advance + spacing;
    }
}

void centredCapsPath(cairo_t* cr, std::string_view text, double x, double w, double middle, double spacing) {
    cairo_text_extents_t cap;
    // The height of "H" stands for all capitals, so labels with the same middle share a baseline
    // whatever their letters. y_bearing is negative for ink above the baseline: with -10 and a
    // middle of 20, the baseline lands at 25 and the letter spans 15 to 25.
    cairo_text_extents(cr, "H", &cap);
    const double width = spacedWidth(cr, text, spacing);
    // Text wider than w gives a negative offset and so sticks out equally on both sides.
    spacedTextPath(cr, text, x + (w - width) / 2, middle - cap.y_bearing / 2, spacing);
}

namespace {

// The adjacent literals join into one string without separators, and the width is worked out from
// its length. A row of the wrong length would therefore shift the cells after it or change the
// width of the whole glyph.
struct Glyph {
    char c;
    const char* rows;  // five rows of equal width, '#' lit; most glyphs are three wide
};

// clang-format off
constexpr std::array kGlyphs = {
    Glyph{'0', "###"
               "# #"
               "# #"
               "# #"
               "###"},
    Glyph{'1', " # "
               "## "
               " # "
               " # "
               "###"},
    Glyph{'2', "###"
               "  #"
               "###"
               "#  "
               "###"},
    Glyph{'3', "###"
               "  #"
               " ##"
               "  #"
               "###"},
    Glyph{'4', "# #"
               "# #"
               "###"
               "  #"
               "  #"},
    Glyph{'5', "###"
               "#  "
               "###"
               "  #"
               "###"},
    Glyph{'6', "###"
               "#  "
               "###"
               "# #"
               "###"},
    Glyph{'7', "###"
               "  #"
               "  #"
               " # "
               " # "},
    Glyph{'8', "###"
               "# #"
               "###"
               "# #"
               "###"},
    Glyph{'9', "###"
               "# #"
               "###"
               "  #"
               "###"},
    Glyph{'A', " # "
               "# #"
               "###"
               "# #"
               "# #"},
    Glyph{'B', "## "
               "# #"
               "## "
               "# #"
               "## "},
    Glyph{'C', " ##"
               "#  "
               "#  "
               "#  "
               " ##"},
    Glyph{'D', "## "
               "# #"
               "# #"
               "# #"
               "## "},
    Glyph{'E', "###"
               "#  "
               "## "
               "#  "
               "###"},
    Glyph{'F', "###"
               "#  "
               "## "
               "#  "
               "#  "},
    Glyph{'G', " ##"
               "#  "
               "# #"
               "# #"
               " ##"},
    Glyph{'H', "# #"
               "# #"
               "###"
               "# #"
               "# #"},
    Glyph{'I', "###"
               " # "
               " # "
               " # "
               "###"},
    Glyph{'K', "# #"
               "# #"
               "## "
               "# #"
               "# #"},
    Glyph{'L', "#  "
               "#  "
               "#  "
               "#  "
               "###"},
    Glyph{'M', "#   #"
               "## ##"
               "# # #"
               "#   #"
               "#   #"},
    Glyph{'N', "#  #"
               "## #"
               "# ##"
               "#  #"
               "#  #"},
    Glyph{'O', " # "
               "# #"
               "# #"
               "# #"
               " # "},
    Glyph{'P', "## "
               "# #"
               "## "
               "#  "
               "#  "},
    Glyph{'R', "## "
               "# #"
               "## "
               "# #"
               "# #"},
    Glyph{'S', " ##"
               "#  "
               " # "
               "  #"
               "## "},
    Glyph{'T', "###"
               " # "
               " # "
               " # "
               " # "},
    Glyph{'U', "# #"
               "# #"
               "# #"
               "# #"
               "###"},
    Glyph{'V', "# #"
               "# #"
               "# #"
               "# #"
               " # "},
    Glyph{'W', "#   #"
               "#   #"
               "# # #"
               "## ##"
               "#   #"},
    Glyph{'X', "# #"
               "# #"
               " # "
               "# #"
               "# #"},
    Glyph{'Y', "# #"
               "# #"
               " # "
               " # "
               " # "},
    Glyph{'Z', "###"
               "  #"
               " # "
               "#  "
               "###"},
    Glyph{'.', "   "
               "   "
               "   "
               "   "
               " # "},
    Glyph{':', "   "
               " # "
               "   "
               " # "
               "   "},
    Glyph{'-', "   "
               "   "
               "###"
               "   "
               "   "},
    Glyph{'+', "   "
               " # "
               "###"
               " # "
               "   "},
    Glyph{'/', "  #"
               "  #"
               " # "
               "#  "
               "#  "},
    Glyph{'%', "# #"
               "  #"
               " # "
               "#  "
               "# #"},
    Glyph{'>', "#  "
               " # "
               "  #"
               " # "
               "#  "},
};
// clang-format on

const char* glyphRows(char c) {
    // A plain search by exact character: there are no lower-case letters and no J or Q, so those
    // reach the throw below. A space is handled apart, as a blank glyph three cells wide.
    for (const auto& glyph : kGlyphs)
        if (glyph.c == c) return glyph.rows;
    if (c == ' ')
        return "   "
               "   "
               "   "
               "   "
               "   ";
    throw std::runtime_error(std::string("no instrument figure for '") + c + "'");
}

// Five rows share the string, so 15 characters mean a width of 3, the 20 of 'N' mean 4 and the 25
// of 'M' mean 5.
int glyphWidth(const char* rows) { return int(std::strlen(rows)) / 5; }

}  // namespace

int figureWidth(std::string_view text) {
    int width = 0;
    for (const char c : text) width += glyphWidth(glyphRows(c)) + 1;
    // Every glyph brought one column of gap, and the last one is taken off again: "M1" gives 6 + 4
    // - 1 = 9. Empty text would come to -1, hence the floor at 0.
    return std::max(0, width - 1);
}

void figures(cairo_t* cr, int x, int y, std::string_view text, Colour colour) {
    cairo_save(cr);
    // cairo_save does not cover the path, so anything the caller had pending is dropped here
    // rather than filled along with the figures.
    cairo_new_path(cr);
    for (const char c : text) {
        const char* rows = glyphRows(c);
        const int w = glyphWidth(rows);
        // Lit cells become unit squares gathered in one path and filled once at the end. They
        // match whole pixels when the context is unscaled and its origin lies on a pixel corner.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < w; ++col)
                if (rows[row * w + col] == '#') cairo_rectangle(cr, x + col, y + row, 1, 1);
        // Must advance by the same width plus one as figureWidth, or text aligned by that measure
        // would be misplaced.
        x += w + 1;
    }
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

void segmentDigit(cairo_t* cr, double x, double y, double w, double h, int digit, Colour on, Colour off) {
    // Segments a to g as bits 0 to 6.
    static constexpr std::array<int, 10> kLit = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // A digit outside 0 to 9 lights nothing, which shows a blank position with all seven segments
    // in the off colour.
    const int lit = digit >= 0 && digit <= 9 ? kLit[std::size_t(digit)] : 0;
    // Bars are 22% of the width thick but at least 1.6, so small digits stay readable. A width of
    // 10 gives a thickness of 2.2 and a gap of about 0.62.
    const double t = std::max(1.6, w * 0.22), gap = t * 0.28;
    // These are centre lines, set in by half a thickness so that the bars stay inside the box
    // before the lean is applied.
    const double left = x + t / 2, right = x + w - t / 2;
    const double top = y + t / 2, middle = y + h / 2, bottom = y + h - t / 2;
    cairo_save(cr);
    // A slight forward lean, as on real panel displays.
    cairo_matrix_t lean;
    // Shifts x by 0.08 * (middle - y), so the middle bar stays put. At height 20 the top edge
    // moves 0.8 to the right and the bottom edge 0.8 to the left, which takes the digit slightly
    // outside its box.
    cairo_matrix_init(&lean, 1, 0, -0.08, 1, 0.08 * middle, 0);
    cairo_transform(cr, &lean);
    // A six-sided bar with pointed ends. The gap is taken off both ends, so bars that meet at a
    // corner stay apart.
    auto horizontal = [&](double cy, double x0, double x1) {
        x0 += gap, x1 -= gap;
        cairo_move_to(cr, x0, cy);
        cairo_line_to(cr, x0 + t / 2, cy - t / 2);
        cairo_line_to(cr, x1 - t / 2, cy - t / 2);
        cairo_line_to(cr, x1, cy);
        cairo_line_to(cr, x1 - t / 2, cy + t / 2);
        cairo_line_to(cr, x0 + t / 2, cy + t / 2);
        cairo_close_path(cr);
    };
    auto vertical = [&](double cx, double y0, double y1) {
        y0 += gap, y1 -= gap;
        cairo_move_to(cr, cx, y0);
        cairo_line_to(cr, cx + t / 2, y0 + t / 2);
        cairo_line_to(cr, cx + t / 2, y1 - t / 2);
        cairo_line_to(cr, cx, y1);
        cairo_line_to(cr, cx - t / 2, y1 - t / 2);
        cairo_line_to(cr, cx - t / 2, y0 + t / 2);
        cairo_close_path(cr);
    };
    // Unlit segments are filled first and lit ones second, so that lit colour lies on top wherever
    // antialiased edges touch. cairo_fill clears the path, which keeps the two groups separate.
    for (int pass = 0; pass < 2; ++pass) {
        const bool lighting = pass == 1;
        for (int s = 0; s < 7; ++s) {
            if (bool(lit & (1 << s)) != lighting) continue;
            switch (s) {
                case 0: horizontal(top, left, right); break;
                case 1: vertical(right, top, middle); break;
                case 2: vertical(right, middle, bottom); break;
                case 3: horizontal(bottom, left, right); break;
                case 4: vertical(left, middle, bottom); break;
                case 5: vertical(left, top, middle); break;
                case 6: horizontal(middle, left, right); break;
            }
        }
        setColour(cr, lighting ? on : off);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Works in place on 32-bit pixels, treating the four bytes alike. That suits colours already
// multiplied by alpha, where clear pixels add no colour of their own. A radius of 0 or less leaves
// the surface untouched.
void blur(mediagen::Surface& surface, int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface.get());
    const int w = surface.width(), h = surface.height();
    // The stride comes in bytes and may exceed the visible width; dividing by 4 turns it into a
    // step for the 32-bit pointer.
    const int stride = cairo_image_surface_get_stride(surface.get()) / 4;
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    std::vector<std::uint32_t> line(std::size_t(std::max(w, h)));
    // Three box passes each way come close to a gaussian.
    auto pass = [&](int count, int length, auto at) {
        for (int n = 0; n < count; ++n) {
            // The line is copied first because results overwrite the surface while later windows
            // still need the old values. The buffer is as long as the larger dimension, so it
            // serves both rows and columns.
            for (int i = 0; i < length; ++i) line[std::size_t(i)] = *at(n, i);
            for (int i = 0; i < length; ++i) {
                std::array<int, 4> sum{};
                for (int k = -radius; k <= radius; ++k) {
                    const int j = i + k;
                    // Pixels beyond the edge are skipped, yet the divisor below stays 2 * radius +
                    // 1, so they count as transparent. With radius 1, an edge pixel of 255 beside
                    // another 255 becomes 510 / 3 = 170.
                    if (j < 0 || j >= length) continue;
                    const std::uint32_t px = line[std::size_t(j)];
                    for (int c = 0; c < 4; ++c) sum[std::size_t(c)] += int((px >> (8 * c)) & 255);
                }
                std::uint32_t out = 0;
                for (int c = 0; c < 4; ++c) out |= std::uint32_t(sum[std::size_t(c)] / (2 * radius + 1)) << (8 * c);
                *at(n, i) = out;
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        // The lambda maps line and position to a pixel address, letting one routine run along rows
        // here and down columns next. After three rounds colour has spread up to three times the
        // radius.
        pass(h, w, [&](int row, int i) { return &data[row * stride + i]; });
        pass(w, h, [&](int col, int i) { return &data[i * stride + col]; });
    }
    cairo_surface_mark_dirty(surface.get());
}

void paintWithGlow(cairo_t* cr, const mediagen::Surface& layer, int radius, double glowAlpha) {
    // The copy leaves the layer itself sharp. It has the layer's size, so the halo is cut off at
    // the border unless the artwork leaves a margin of about three radii.
    mediagen::Surface glow(layer.width(), layer.height());
    {
        // The block ends the life of this drawing context before blur touches the pixels directly.
        mediagen::Cairo g(glow);
        cairo_set_source_surface(g, layer.get(), 0, 0);
        cairo_paint(g);
    }
    blur(glow, radius);
    // The halo goes down first so that the sharp layer covers its centre.
    paintSurface(cr, glow, 0, 0, glowAlpha);
    paintSurface(cr, layer, 0, 0);
}

namespace {

// Unsigned arithmetic wraps without undefined behaviour, and negative coordinates convert to large
// values, so the lattice extends past zero in every direction.
std::uint32_t hash(int x, int y, int seed) {
    std::uint32_t h =
        std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u ^ std::uint32_t(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Sixteen evenly turned gradient directions; a table, since trigonometry per lattice point made
// the backdrops the slowest pictures of the build.
constexpr double kC1 = 0.9238795325112867, kC2 = 0.7071067811865476, kC3 = 0.3826834323650898;
// Unit vectors in steps of 22.5 degrees. There must be sixteen, because gradientDot picks one with
// the top four bits of the hash, a number from 0 to 15.
constexpr std::array<std::array<double, 2>, 16> kGradients = {{{1, 0},
                                                               {kC1, kC3},
                                                               {kC2, kC2},
                                                               {kC3, kC1},
                                                               {0, 1},
                                                               {-kC3, kC1},
                                                               {-kC2, kC2},
                                                               {-kC1, kC3},
                                                               {-1, 0},
                                                               {-kC1, -kC3},
                                                               {-kC2, -kC2},
                                                               {-kC3, -kC1},
                                                               {0, -1},
                                                               {kC3, -kC1},
                                                               {kC2, -kC2},
                                                               {kC1, -kC3}}};

double gradientDot(int ix, int iy, double dx, double dy, int seed) {
    const auto& g = kGradients[hash(ix, iy, seed) >> 28];
    return g[0] * dx + g[1] * dy;
}

// Runs from 0 to 1 with a value of 0.5 halfway. Its first and second derivatives are zero at both
// ends, so neighbouring noise cells join without a visible crease.
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

double noise(double x, double y, int seed) {
    // floor rather than a plain cast, which would round towards zero: -0.3 belongs to cell -1 with
    // fraction 0.7, and a cast would put it in cell 0 with a negative fraction.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const double u = fade(fx), v = fade(fy);
    // Each corner's gradient is multiplied with the offset from that corner to the point, hence
    // the -1 for the far corners. At a lattice point the offset is zero, and so is the noise.
    const double n00 = gradientDot(ix, iy, fx, fy, seed), n10 = gradientDot(ix + 1, iy, fx - 1, fy, seed);
    const double n01 = gradientDot(ix, iy + 1, fx, fy - 1, seed),
                 n11 = gradientDot(ix + 1, iy + 1, fx - 1, fy - 1, seed);
    const double top = n00 + u * (n10 - n00), bottom = n01 + u * (n11 - n01);
    // With unit gradients the blend peaks at about 0.707, so this factor stretches the result to
    // roughly -1 to 1.
    return 1.41 * (top + v * (bottom - top));
}

// Sums layers of noise, each weighted by gain relative to the one before. octaves must be at least
// 1, since with none the final division is 0 / 0.
double fbm(double x, double y, int octaves, int seed, double gain) {
    double sum = 0, amplitude = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // A separate seed per octave gives each its own gradients. Dividing by the summed weights,
        // 1.75 for three octaves at gain 0.5, keeps the total in the range of a single layer.
        sum += amplitude * noise(x, y, seed + o * 101);
        norm += amplitude;
        amplitude *= gain;
        // Each octave is turned a little so the lattice never lines up into visible rows.
        const double nx = x * 1.6 - y * 1.2 + 17.3, ny = x * 1.2 + y * 1.6 - 9.1;
        x = nx, y = ny;
    }
    return sum / norm;
}

// Replaces the pixel rather than blending over it. Coordinates are not checked against the
// surface, so the caller must keep them inside.
void setPixel(mediagen::Surface& surface, int x, int y, Colour c) {
    cairo_surface_flush(surface.get());
    auto* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // Colour is multiplied by alpha before rounding, as cairo stores it: red 0.5 at alpha 0.5
    // gives 63.75 and is stored as 64, next to an alpha of 128.
    const auto channel = [&](double v) { return std::uint32_t(std::lround(std::clamp(v * c.a, 0.0, 1.0) * 255)); };
    const std::uint32_t px = std::uint32_t(std::lround(std::clamp(c.a, 0.0, 1.0) * 255)) << 24 | channel(c.r) << 16 |
                             channel(c.g) << 8 | channel(c.b);
    // Here the stride stays in bytes, unlike in blur, so x is multiplied by 4. Copying the whole
    // value keeps the machine's byte order, which is what cairo expects of 32-bit pixels.
    std::memcpy(data + y * stride + x * 4, &px, 4);
    cairo_surface_mark_dirty(surface.get());
}

}  // namespace art
