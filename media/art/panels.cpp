// The message panel: a slate plate with a dark screen, empty or showing the end of a game.
#include <cmath>

#include "media/art/colour.h"
#include "media/art/layers.h"
#include "media/art/lettering.h"
#include "media/art/plates.h"

namespace {

using art::Colour;
using art::rgb;
using mediagen::Surface;

// Enough for the plate's gradients and the glow, and far quicker to quantise than a full palette.
constexpr int kPanelColours = 128;

struct Result {
    const char* name;
    const char* lines[2];
    Colour light, deep, glow;
};

// Two lines of large capitals glowing on the screen.
void resultPanel(mediagen::Context& context, const Result& result) {
    Surface picture(art::kPlateWidth, art::kPlateHeight);
    mediagen::Cairo cr(picture);
    art::messagePlate(cr);

    Surface text(art::kPlateWidth, art::kPlateHeight);
    {
        mediagen::Cairo t(text);
        art::useFont(t, "Play", true, 38);
        for (int line = 0; line < 2; ++line)
            art::centredCapsPath(t, result.lines[line], 7, 145, line == 0 ? 32 : 74, 3);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, 14, 0, 92);
        for (int line = 0; line < 2; ++line) {
            const double top = line == 0 ? 0.0 : 0.55;
            cairo_pattern_add_color_stop_rgb(fill, top, result.light.r, result.light.g, result.light.b);
            cairo_pattern_add_color_stop_rgb(fill, top + 0.38, result.deep.r, result.deep.g, result.deep.b);
        }
        cairo_set_line_width(t, 2.5);
        cairo_set_line_join(t, CAIRO_LINE_JOIN_ROUND);
        art::setColour(t, rgb(20, 6, 0, 0.85));
        cairo_stroke_preserve(t);
        cairo_set_source(t, fill);
        cairo_fill(t);
        cairo_pattern_destroy(fill);
    }
    // The halo stays on the glass of the screen.
    cairo_save(cr);
    art::roundedRect(cr, 7, 6, 145, 94, 6.5);
    cairo_clip(cr);
    art::paintWithTintedGlow(cr, text, result.glow, 3, 0.9);
    cairo_restore(cr);
    context.emitPicture(result.name, picture, {}, kPanelColours);
}

void windowPanels(mediagen::Context& context) {
    for (const char* name : {"imgBlank", "img_messagearea"}) {
        Surface picture(art::kPlateWidth, art::kPlateHeight);
        mediagen::Cairo cr(picture);
        art::messagePlate(cr);
        context.emitPicture(name, picture, {}, kPanelColours);
    }
    resultPanel(context, {"img_win", {"YOU", "WIN"}, rgb(255, 248, 170), rgb(255, 196, 0), rgb(255, 190, 20)});
    resultPanel(context, {"img_lose", {"YOU", "LOSE"}, rgb(255, 150, 130), rgb(214, 16, 16), rgb(255, 40, 30)});
}

}  // namespace

MEDIAGEN_PRODUCER(windowPanels);
