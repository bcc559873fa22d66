/*
 * Checks a font and turns text into outlines placed letter by letter. Measuring and laying out
 * both use the font set on the context, so useFont has to come first, and both step by the same
 * advances, which keeps the centring true. The path functions only add to the current path; the
 * caller strokes or fills it.
 */
#include "media/art/lettering.h"

#include <cairo-ft.h>

#include <stdexcept>
#include <string>

namespace art {

void useFont(cairo_t* cr, const char* family, bool bold, double size) {
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    // Fontconfig falls back to some other family without a word; the art would then change shape.
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
    FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
    // Copied, because the face may not be used after the unlock, which in turn must come before
    // the throw.
    const std::string found = face && face->family_name ? face->family_name : "";
    const bool isBold = face && (face->style_flags & FT_STYLE_FLAG_BOLD);
    cairo_ft_scaled_font_unlock_face(scaled);
    if (found != family || isBold != bold)
        throw std::runtime_error(std::string("the font ") + family + (bold ? " Bold" : "") +
                                 " is not installed (fontconfig offers " + (found.empty() ? "nothing" : found) +
                                 "); install fonts-play");
}

double spacedWidth(cairo_t* cr, std::string_view text, double spacing) {
    double width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Cairo takes terminated UTF-8, where a single byte is a whole character only in ASCII, so
        // the text must be ASCII.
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
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, letter);
        x += extents.x_advance + spacing;
    }
}

void centredCapsPath(cairo_t* cr, std::string_view text, double x, double w, double middle, double spacing) {
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    const double width = spacedWidth(cr, text, spacing);
    // The bearing is negative, as the top of the H lies above the baseline: with -28 and a middle
    // of 32, the baseline falls at 46 and the H spans 18 to 46.
    spacedTextPath(cr, text, x + (w - width) / 2, middle - cap.y_bearing / 2, spacing);
}

}  // namespace art
