#include "media/art/plates.h"

#include <algorithm>
#include <cmath>

#include "media/art/colour.h"

namespace art {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void slatePlate(cairo_t* cr, double x, double y, double w, double h, double radius) {
    cairo_save(cr);
    // A dark rim first, so the plate reads as a separate part on the black panel.
    roundedRect(cr, x, y, w, h, radius);
    setColour(cr, rgb(16, 22, 36));
    cairo_fill(cr);

    // Brushed slate: light above, a soft break in the middle, darker below.
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(body, 0.00, 140 / 255.0, 158 / 255.0, 194 / 255.0);
    cairo_pattern_add_color_stop_rgb(body, 0.46, 104 / 255.0, 122 / 255.0, 160 / 255.0);
    cairo_pattern_add_color_stop_rgb(body, 0.54, 88 / 255.0, 105 / 255.0, 142 / 255.0);
    cairo_pattern_add_color_stop_rgb(body, 1.00, 62 / 255.0, 76 / 255.0, 110 / 255.0);
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, radius - 1);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // Bevel: a bright lip along the top edge fading out, a shadow along the bottom.
    cairo_pattern_t* lip = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(lip, 0.0, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(lip, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(lip, 0.5, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(lip, 1.0, 0, 0, 0, 0.45);
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, radius - 1.5);
    cairo_set_source(cr, lip);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_pattern_destroy(lip);
    cairo_restore(cr);
}

void messagePlate(cairo_t* cr) {
    slatePlate(cr, 0, 0, kPlateWidth, kPlateHeight, 12);

    // The screen sits in a recess: shadow along its top, a lit lip along its bottom.
    roundedRect(cr, 5, 4, 149, 98, 8);
    cairo_pattern_t* recess = cairo_pattern_create_linear(0, 4, 0, 102);
    cairo_pattern_add_color_stop_rgb(recess, 0.0, 12 / 255.0, 16 / 255.0, 28 / 255.0);
    cairo_pattern_add_color_stop_rgb(recess, 0.9, 40 / 255.0, 50 / 255.0, 74 / 255.0);
    cairo_pattern_add_color_stop_rgb(recess, 1.0, 170 / 255.0, 184 / 255.0, 212 / 255.0);
    cairo_set_source(cr, recess);
    cairo_fill(cr);
    cairo_pattern_destroy(recess);

    cairo_pattern_t* glass = cairo_pattern_create_linear(0, 6, 0, 100);
    cairo_pattern_add_color_stop_rgb(glass, 0.0, 10 / 255.0, 20 / 255.0, 42 / 255.0);
    cairo_pattern_add_color_stop_rgb(glass, 1.0, 3 / 255.0, 8 / 255.0, 20 / 255.0);
    roundedRect(cr, 7, 6, 145, 94, 6.5);
    cairo_set_source(cr, glass);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Faint scan lines and a dim raster give the glass its depth.
    for (int y = 7; y < 100; y += 2) {
        cairo_rectangle(cr, 7, y, 145, 1);
    }
    setColour(cr, rgb(0, 0, 0, 0.18));
    cairo_fill(cr);
    for (int y = 14; y < 100; y += 12)
        for (int x = 15; x < 152; x += 12) cairo_rectangle(cr, x, y, 1, 1);
    setColour(cr, withAlpha(palette::consoleBlue, 0.35));
    cairo_fill(cr);
    // A sheen across the upper left of the glass.
    cairo_move_to(cr, 7, 6);
    cairo_line_to(cr, 92, 6);
    cairo_line_to(cr, 44, 60);
    cairo_line_to(cr, 7, 70);
    cairo_close_path(cr);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(7, 6, 60, 60);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.09);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);
}

}  // namespace art
