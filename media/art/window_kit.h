#pragma once
// Shared pieces of the window's console look: the palette, the slate plate, checked fonts, the
// small instrument figures, seven-segment numbers, glows and noise. Everything
// here is deterministic, so the pictures come out byte-identical on every build.
#include <cairo.h>

#include <cstdint>
#include <string_view>

#include "media/gen/mediagen.h"
#include "media/gen/random.h"

namespace art {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};
constexpr Colour rgb(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
constexpr Colour withAlpha(Colour c, double a) { return {c.r, c.g, c.b, a}; }

// The palette of the console.
namespace palette {
constexpr Colour panel = rgb(0, 0, 0);            // the black panel under the top band
constexpr Colour consoleBlue = rgb(0, 124, 187);  // outlines, shared with the target grid
constexpr Colour brightBlue = rgb(70, 170, 240);
constexpr Colour screen = rgb(5, 11, 24);  // the dark glass of read-outs and the message screen
constexpr Colour figureCyan = rgb(110, 225, 255);
constexpr Colour figureBlue = rgb(60, 135, 255);
constexpr Colour figureDim = rgb(28, 64, 120);
constexpr Colour yellow = rgb(255, 222, 40);
constexpr Colour red = rgb(235, 36, 30);
}  // namespace palette

void setColour(cairo_t* cr, Colour c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Paints `from` at (x, y) with the given opacity.
void paintSurface(cairo_t* cr, const mediagen::Surface& from, double x, double y, double alpha = 1.0);

// The rounded slate-blue plate of the buttons and the message panel, filling (x, y, w, h).
void slatePlate(cairo_t* cr, double x, double y, double w, double h, double radius);

// The message panel's plate, 159 x 106, with its dark screen, as every message picture and the
// logo that lies over it start from. Text on the screen is centred on kScreenMiddle.
constexpr int kPlateWidth = 159, kPlateHeight = 106;
constexpr double kScreenMiddleX = 79.5, kScreenMiddleY = 53;
void messagePlate(cairo_t* cr);

// Selects an installed font and fails the build if fontconfig quietly substituted another family.
void useFont(cairo_t* cr, const char* family, bool bold, double size);
// Text laid letter by letter with extra space between the letters.
double spacedWidth(cairo_t* cr, std::string_view text, double spacing);
void spacedTextPath(cairo_t* cr, std::string_view text, double x, double baseline, double spacing);
// Centres spaced capitals in (x, w) with their cap height centred on `middle`.
void centredCapsPath(cairo_t* cr, std::string_view text, double x, double w, double middle, double spacing);

// The instruments' own pixel figures, five pixels high: digits and marks three wide and four
// apart, so columns of numbers line up; capitals three to five wide.
constexpr int kFigurePitch = 4;
int figureWidth(std::string_view text);
void figures(cairo_t* cr, int x, int y, std::string_view text, Colour colour);

// One seven-segment digit in the box (x, y, w, h); unlit segments are drawn faintly in `off`.
void segmentDigit(cairo_t* cr, double x, double y, double w, double h, int digit, Colour on, Colour off);

// Soft glow: a blurred copy of `layer` painted under it, then the layer itself.
void blur(mediagen::Surface& surface, int radius);
void paintWithGlow(cairo_t* cr, const mediagen::Surface& layer, int radius, double glowAlpha);

// Smooth gradient noise in about [-1, 1], and its fractal sum of octaves.
double noise(double x, double y, int seed);
double fbm(double x, double y, int octaves, int seed, double gain = 0.5);

// Exact pixels: for art that must keep its colours (grids, the cursor, pixel icons).
void setPixel(mediagen::Surface& surface, int x, int y, Colour c);

}  // namespace art
