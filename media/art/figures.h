#pragma once
// The numbers of the instruments: their own five-pixel figures and seven-segment digits.
#include <cairo.h>

#include <string_view>

#include "media/art/colour.h"

namespace art {

// The instruments' own pixel figures, five pixels high: digits and marks three wide and four
// apart, so columns of numbers line up; capitals three to five wide.
constexpr int kFigurePitch = 4;
int figureWidth(std::string_view text);
void figures(cairo_t* cr, int x, int y, std::string_view text, Colour colour);

// One seven-segment digit in the box (x, y, w, h); unlit segments are drawn faintly in `off`.
void segmentDigit(cairo_t* cr, double x, double y, double w, double h, int digit, Colour on, Colour off);

}  // namespace art
