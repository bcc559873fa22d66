#pragma once
// The console's plates: the rounded slate-blue plate of the buttons and the message panel, and the
// rounded rectangle they and the panel's outlines are cut to.
#include <cairo.h>

namespace art {

// A closed rounded rectangle as a new sub-path; corners never overlap on a small box.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// The rounded slate-blue plate of the buttons and the message panel, filling (x, y, w, h).
void slatePlate(cairo_t* cr, double x, double y, double w, double h, double radius);

// The message panel's plate, 159 x 106, with its dark screen, as every message picture and the
// logo that lies over it start from. Text on the screen is centred on kScreenMiddleX.
constexpr int kPlateWidth = 159, kPlateHeight = 106;
constexpr double kScreenMiddleX = 79.5;
void messagePlate(cairo_t* cr);

}  // namespace art
