#pragma once
// Lettering in installed fonts: a checked font choice, and capitals spaced out letter by letter.
#include <cairo.h>

#include <string_view>

namespace art {

// Selects an installed font and fails the build if fontconfig quietly substituted another family.
void useFont(cairo_t* cr, const char* family, bool bold, double size);
// Text laid letter by letter with extra space between the letters.
double spacedWidth(cairo_t* cr, std::string_view text, double spacing);
void spacedTextPath(cairo_t* cr, std::string_view text, double x, double baseline, double spacing);
// Centres spaced capitals in (x, w) with their cap height centred on `middle`.
void centredCapsPath(cairo_t* cr, std::string_view text, double x, double w, double middle, double spacing);

}  // namespace art
