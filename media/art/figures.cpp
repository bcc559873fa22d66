/*
 * Draws instrument text from a table of five-row glyphs, and seven-segment digits from polygons.
 * Measuring and drawing text share the same glyph lookup and the same one-pixel gap, so
 * figureWidth gives the width that figures covers. A character without a glyph raises an exception
 * in both. The drawing functions gather shapes into one cairo path, fill it in a single colour,
 * and restore the caller's cairo state at the end.
 */
#include "media/art/figures.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace art {

namespace {

// The five rows are joined into one string without separators, so the pixel at (row, col) of a
// glyph w wide is rows[row * w + col].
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
    for (const auto& glyph : kGlyphs)
        if (glyph.c == c) return glyph.rows;
    // A space has no entry in the table: it is three blank columns, so it moves the text on by
    // four pixels like a digit.
    if (c == ' ')
        return "   "
               "   "
               "   "
               "   "
               "   ";
    // Lower-case letters, J and Q end up here too: art with a character that cannot be drawn stops
    // with an error instead of showing a hole.
    throw std::runtime_error(std::string("no instrument figure for '") + c + "'");
}

// The width follows from the length of the string: 15 characters make a glyph three wide, the 25
// of M make it five.
int glyphWidth(const char* rows) { return int(std::strlen(rows)) / 5; }

}  // namespace

// Every glyph counts its width plus one pixel of gap, and the last gap is taken off again: "10"
// gives 4 + 4 - 1 = 7. Empty text would come to -1, which the max turns into 0.
int figureWidth(std::string_view text) {
    int width = 0;
    for (const char c : text) width += glyphWidth(glyphRows(c)) + 1;
    return std::max(0, width - 1);
}

void figures(cairo_t* cr, int x, int y, std::string_view text, Colour colour) {
    cairo_save(cr);
    // cairo_save does not cover the current path, so anything the caller left in it would be
    // filled along with the figures.
    cairo_new_path(cr);
    for (const char c : text) {
        const char* rows = glyphRows(c);
        const int w = glyphWidth(rows);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < w; ++col)
                if (rows[row * w + col] == '#') cairo_rectangle(cr, x + col, y + row, 1, 1);
        // Wide letters push the following ones further: after M the next glyph starts six pixels
        // on, after a digit four.
        x += w + 1;
    }
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A digit outside 0 to 9 lights nothing, so all seven segments appear in the unlit colour, as on a
// blank display.
void segmentDigit(cairo_t* cr, double x, double y, double w, double h, int digit, Colour on, Colour off) {
    // Segments a to g as bits 0 to 6.
    static constexpr std::array<int, 10> kLit = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // For example, 1 is 0x06, bits 1 and 2: the two uprights on the right.
    const int lit = digit >= 0 && digit <= 9 ? kLit[std::size_t(digit)] : 0;
    // Thickness follows the width but stays at least 1.6, so narrow digits remain readable: a
    // width of 10 gives t = 2.2 and a gap of about 0.62.
    const double t = std::max(1.6, w * 0.22), gap = t * 0.28;
    // These are the centre lines of the segments, set in by half a thickness so that the outer
    // edges touch the box before the lean is applied.
    const double left = x + t / 2, right = x + w - t / 2;
    const double top = y + t / 2, middle = y + h / 2, bottom = y + h - t / 2;
    cairo_save(cr);
    // A slight forward lean, as on real panel displays.
    cairo_matrix_t lean;
    // This maps x to x - 0.08 * (y - middle): the middle line stays in place, while in a box 20
    // high the top edge moves 0.8 to the right and the bottom edge 0.8 to the left.
    cairo_matrix_init(&lean, 1, 0, -0.08, 1, 0.08 * middle, 0);
    cairo_transform(cr, &lean);
    // A bar with pointed ends, a hexagon around the line at cy. Both ends are drawn in by the gap,
    // which leaves a slit between segments that meet at the same corner.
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
    // The unlit segments are filled first and the lit ones second, so where soft edges meet, the
    // lit colour lies on top. cairo_fill empties the path, so the second pass starts with none of
    // the first pass's segments.
    for (int pass = 0; pass < 2; ++pass) {
        const bool lighting = pass == 1;
        for (int s = 0; s < 7; ++s) {
            // Each segment belongs to exactly one pass. For an 8 the first pass adds nothing and
            // its fill draws nothing.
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

}  // namespace art
