// The banner, the picture buttons, the store advertisement and the maker's logo.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "media/art/colour.h"
#include "media/art/figures.h"
#include "media/art/layers.h"
#include "media/art/lettering.h"
#include "media/art/plates.h"
#include "media/gen/random.h"

namespace {

using art::Colour;
using art::rgb;
using mediagen::Surface;

void addStops(cairo_pattern_t* pattern, std::initializer_list<std::pair<double, Colour>> stops) {
    for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(pattern, at, c.r, c.g, c.b, c.a);
}

// Polished silver for capitals whose cap height runs from `top` to `bottom`.
cairo_pattern_t* chrome(double top, double bottom) {
    // The dip at 0.50 is what reads as a reflected horizon. Colours past either end repeat the end
    // stop, so a stroke that overhangs top or bottom is still covered. The caller owns the pattern
    // and must destroy it.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    addStops(p, {{0.00, rgb(255, 255, 255)},
                 {0.40, rgb(205, 214, 228)},
                 {0.50, rgb(120, 130, 150)},
                 {0.62, rgb(160, 170, 188)},
                 {1.00, rgb(238, 243, 250)}});
    return p;
}

// Corner marks around a group of controls, one pixel outside (x0, y0)-(x1, y1).
void brackets(cairo_t* cr, double x0, double y0, double x1, double y1, double length) {
    // Pushing the box out by 3.5 also turns whole-number corners into half coordinates, where a
    // one-pixel line is sharp: 14 becomes 10.5 and 152 becomes 155.5.
    x0 -= 3.5, y0 -= 3.5, x1 += 3.5, y1 += 3.5;
    // Each entry is a corner and the directions its two arms take back along the box. The signs
    // are written 1.0, not 1, because std::array deduces one element type for the whole list.
    for (const auto& [x, y, dx, dy] : {std::array{x0, y0, 1.0, 1.0}, std::array{x1, y0, -1.0, 1.0},
                                       std::array{x0, y1, 1.0, -1.0}, std::array{x1, y1, -1.0, -1.0}}) {
        cairo_move_to(cr, x + dx * length, y);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x, y + dy * length);
    }
    cairo_set_line_width(cr, 1);
    art::setColour(cr, art::palette::brightBlue);
    cairo_stroke(cr);
}

// Paints from back to front: dark rim, gradient body, stars and sheen, edge lines, title, rails,
// crests. The title is measured before the rails are drawn, since their inner ends depend on its
// width. The context is needed just to read the crest drawings.
void titleStrip(cairo_t* cr, const mediagen::Context& context) {
    constexpr double x = 2, y = 2, w = 746, h = 56;
    art::roundedRect(cr, x - 1, y - 1, w + 2, h + 2, 9);
    art::setColour(cr, rgb(2, 8, 22));
    cairo_fill(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
    addStops(body,
             {{0.0, rgb(34, 92, 178)}, {0.48, rgb(16, 56, 126)}, {0.52, rgb(10, 42, 102)}, {1.0, rgb(4, 18, 52)}});
    art::roundedRect(cr, x, y, w, h, 8);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // A few far stars seen through the glass of the strip.
    cairo_save(cr);
    // The clip stays in force until the restore after the sheen. Without it, stars near the
    // corners and the square-cornered sheen would spill past the strip's rounded outline.
    art::roundedRect(cr, x, y, w, h, 8);
    cairo_clip(cr);
    mediagen::Random random(7);
    for (int i = 0; i < 90; ++i) {
        // One draw per statement: the order of evaluation within an expression is the compiler's.
        const double sx = std::floor(x + random.uniform() * w);
        const double sy = std::floor(y + random.uniform() * h);
        const double first = random.uniform();
        // The product of two draws leans towards small values, so faint stars outnumber bright
        // ones; opacity runs from 0.12 up to 0.52.
        const double opacity = 0.12 + 0.4 * first * random.uniform();
        cairo_rectangle(cr, sx, sy, 1, 1);
        art::setColour(cr, rgb(200, 225, 255, opacity));
        cairo_fill(cr);
    }
    // Sheen on the upper half, a glowing seam along the middle.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, y, 0, y + h / 2);
    addStops(sheen, {{0, rgb(255, 255, 255, 0.22)}, {1, rgb(255, 255, 255, 0.02)}});
    cairo_rectangle(cr, x, y, w, h / 2);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);

    // Moving the outline in by half a pixel takes the radius from 8 to 7.5, which keeps its
    // corners parallel to the body's; the second line does the same with 1.5 and 6.5.
    art::roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 7.5);
    art::setColour(cr, rgb(96, 176, 240));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    art::roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, 6.5);
    art::setColour(cr, rgb(180, 220, 255, 0.25));
    cairo_stroke(cr);

    // The title in spaced silver capitals, with a cold glow behind it.
    Surface title(750, 187);
    double titleLeft = 0, titleRight = 0;
    {
        mediagen::Cairo t(title);
        art::useFont(t, "Play", true, 37);
        constexpr double spacing = 13;
        // The width depends on the font and size set just above, and the spacing must match the
        // one the path is built with, or the title would sit off centre on x = 375.
        const double width = art::spacedWidth(t, "NEBULARK", spacing);
        titleLeft = 375 - width / 2, titleRight = 375 + width / 2;
        cairo_text_extents_t cap;
        cairo_text_extents(t, "H", &cap);
        // y_bearing is negative for capitals, which rise above the baseline, so subtracting half
        // of it moves the baseline down. With a cap height of 26 the result is 43: the letters run
        // from 17 to 43 and centre on 30, the middle of the strip.
        const double baseline = std::round(30 - cap.y_bearing / 2);
        art::spacedTextPath(t, "NEBULARK", titleLeft, baseline, spacing);
        // The dark outline goes first and keeps the path; the silver fill then hides its inner
        // half, leaving about 1.5 pixels round each letter.
        cairo_set_line_width(t, 3);
        cairo_set_line_join(t, CAIRO_LINE_JOIN_ROUND);
        art::setColour(t, rgb(4, 14, 40));
        cairo_stroke_preserve(t);
        cairo_pattern_t* silver = chrome(baseline + cap.y_bearing, baseline);
        cairo_set_source(t, silver);
        cairo_fill(t);
        cairo_pattern_destroy(silver);
    }
    art::paintWithTintedGlow(cr, title, rgb(120, 190, 255), 4, 0.9);

    // Rails from each emblem to the title, ending in a small arrowhead.
    for (const int side : {-1, 1}) {
        // The outer ends clear the crests by 7 pixels: the left crest ends at 63 and the right one
        // starts at 687. `inner` leaves 18 pixels beside the title.
        const double outer = side < 0 ? 70 : 680, inner = side < 0 ? titleLeft - 18 : titleRight + 18;
        cairo_pattern_t* fade = cairo_pattern_create_linear(outer, 0, inner, 0);
        addStops(fade, {{0, rgb(150, 200, 255, 0.15)}, {1, rgb(210, 230, 255, 0.9)}});
        cairo_set_source(cr, fade);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, outer, 29.5);
        cairo_line_to(cr, inner, 29.5);
        cairo_move_to(cr, outer + (inner - outer) * 0.35, 25.5);
        // `inner - side * -6` comes to inner - 6 on the left and inner + 6 on the right. Both side
        // rails so stop 6 pixels short of the main one, where the arrowhead, 7 long and painted
        // later, covers their ends.
        cairo_line_to(cr, inner - side * -6, 25.5);
        cairo_move_to(cr, outer + (inner - outer) * 0.35, 33.5);
        cairo_line_to(cr, inner - side * -6, 33.5);
        cairo_stroke(cr);
        cairo_pattern_destroy(fade);
        const double tip = inner + side * -0.0;
        cairo_move_to(cr, tip, 29.5);
        cairo_line_to(cr, tip + side * 7, 25.5);
        cairo_line_to(cr, tip + side * 7, 33.5);
        cairo_close_path(cr);
        art::setColour(cr, rgb(220, 236, 255));
        cairo_fill(cr);
        // Ticks along the rail, like a gauge.
        for (int i = 1; i < 9; ++i) {
            const double tx = std::round(outer + (inner - outer) * (0.35 + 0.07 * i)) + 0.5;
            cairo_move_to(cr, tx, 36);
            cairo_line_to(cr, tx, 39);
        }
        art::setColour(cr, rgb(150, 200, 255, 0.45));
        cairo_stroke(cr);
    }

    // The two crests: blue at the left end, red at the right.
    const Surface blue = mediagen::renderSvg(context.readSource("art/window/emblem_blue.svg"), 54, 54);
    const Surface red = mediagen::renderSvg(context.readSource("art/window/emblem_red.svg"), 54, 54);
    art::paintSurface(cr, blue, 9, 3);
    art::paintSurface(cr, red, 687, 3);
}

// Where the other controls sit on the banner (banner coordinates), so the panel can frame them.
struct Box {
    double x0, y0, x1, y1;
};
// Corners, not sizes. The boxes repeat where the controls lie, so they must change with them:
// kButtons is 138 wide like the two game buttons, kMessage is 159 x 106 like the message plate and
// kStore 135 x 111 like the advertisement.
constexpr Box kButtons{14, 68, 152, 173};
constexpr Box kReadouts{164, 70, 278, 174};
constexpr Box kMessage{298, 64, 457, 170};
constexpr Box kMute{470, 66, 570, 177};
constexpr Box kStore{598, 66, 733, 177};

void controlPanel(cairo_t* cr) {
    // The panel's blue outline, two pixels wide, with a faint inner line.
    art::roundedRect(cr, 2, 62, 746, 123, 8);
    art::setColour(cr, art::palette::consoleBlue);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    art::roundedRect(cr, 4.5, 64.5, 741, 118, 6);
    art::setColour(cr, art::withAlpha(art::palette::consoleBlue, 0.3));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    // kMessage is left out: upper marks at 64 - 3.5 = 60.5 would cross the panel's top edge at 62.
    // brackets leaves the line width at 1, which the strokes below rely on.
    for (const Box& box : {kButtons, kReadouts, kMute, kStore}) brackets(cr, box.x0, box.y0, box.x1, box.y1, 7);
    // The message plate sits close under the panel's edge: it gets marks along its lower corners only.
    cairo_move_to(cr, kMessage.x0 - 3.5, kMessage.y1 - 4);
    cairo_line_to(cr, kMessage.x0 - 3.5, kMessage.y1 + 3.5);
    cairo_line_to(cr, kMessage.x0 + 4, kMessage.y1 + 3.5);
    cairo_move_to(cr, kMessage.x1 + 3.5, kMessage.y1 - 4);
    cairo_line_to(cr, kMessage.x1 + 3.5, kMessage.y1 + 3.5);
    cairo_line_to(cr, kMessage.x1 - 4, kMessage.y1 + 3.5);
    art::setColour(cr, art::palette::brightBlue);
    cairo_stroke(cr);

    // Engraved captions under the message plate and the store button.
    const std::string caption = "FLEET COMMAND";
    art::figures(cr, int(std::round((kMessage.x0 + kMessage.x1) / 2 - art::figureWidth(caption) / 2.0)), 176, caption,
                 art::withAlpha(art::palette::figureBlue, 0.85));

    // Gauge ticks in the gaps between the groups.
    for (const double gx : {158.5, 463.5}) {
        for (int y = 76; y <= 166; y += 6) {
            // Long ticks fall on 76, 106, 136 and 166, with four short ones between. Half the
            // length goes to either side of gx, which lies about midway between two groups.
            const double length = (y - 76) % 30 == 0 ? 4 : 2;
            cairo_move_to(cr, gx - length / 2, y + 0.5);
            cairo_line_to(cr, gx + length / 2, y + 0.5);
        }
        art::setColour(cr, art::withAlpha(art::palette::consoleBlue, 0.8));
        cairo_stroke(cr);
    }
    // A rail with rivets between the read-outs and the message plate.
    for (const double rx : {286.5, 289.5}) {
        cairo_move_to(cr, rx, 80);
        cairo_line_to(cr, rx, 160);
    }
    art::setColour(cr, art::withAlpha(art::palette::consoleBlue, 0.6));
    cairo_stroke(cr);
    for (const double ry : {75.0, 165.0}) {
        cairo_arc(cr, 288, ry, 2.5, 0, 2 * M_PI);
        art::setColour(cr, rgb(40, 70, 110));
        cairo_fill_preserve(cr);
        art::setColour(cr, rgb(120, 170, 220));
        cairo_stroke(cr);
    }
    // A level meter between the mute group and the store.
    for (int i = 0; i < 10; ++i) {
        // Segments rise from y = 160 to y = 79. The lower six are bright and the upper four faint,
        // while the colour turns to cyan from the fifth, so two segments are both cyan and bright.
        const double y = 160 - i * 9;
        cairo_rectangle(cr, 579, y, 10, 5);
        const double k = i < 6 ? 0.9 : 0.25;
        art::setColour(cr, art::withAlpha(i < 4 ? art::palette::figureBlue : art::palette::figureCyan, k));
        cairo_fill(cr);
    }
}

void banner(mediagen::Context& context) {
    Surface picture(750, 187);
    mediagen::Cairo cr(picture);
    art::setColour(cr, art::palette::panel);
    cairo_paint(cr);
    titleStrip(cr, context);
    controlPanel(cr);
    context.emitPicture("imgHeader", picture);
}

// A picture button: dark engraved capitals on the slate plate, with a grip screw at each end.
void button(mediagen::Context& context, const char* name, const char* caption, int w, int h) {
    Surface picture(w, h);
    mediagen::Cairo cr(picture);
    art::setColour(cr, art::palette::panel);
    cairo_paint(cr);
    art::slatePlate(cr, 0, 0, w, h, 8);
    for (const double sx : {10.5, w - 10.5}) {
        const double sy = h / 2.0;
        // Three layers make a screw: a dark hole, a smaller head set 0.6 lower so that more shadow
        // shows above it, and a slot across the head.
        cairo_arc(cr, sx, sy, 3, 0, 2 * M_PI);
        art::setColour(cr, rgb(30, 40, 62));
        cairo_fill(cr);
        cairo_arc(cr, sx, sy + 0.6, 2, 0, 2 * M_PI);
        art::setColour(cr, rgb(150, 168, 200));
        cairo_fill(cr);
        cairo_move_to(cr, sx - 1.6, sy + 0.6);
        cairo_line_to(cr, sx + 1.6, sy + 0.6);
        art::setColour(cr, rgb(40, 52, 78));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    art::useFont(cr, "Play", true, 16);
    // The lit edge under each letter makes the capitals read as cut into the plate.
    art::centredCapsPath(cr, caption, 0, w, h / 2.0 + 1, 2.2);
    // The light copy must come first, one pixel lower; the dark letters drawn over it leave a
    // bright line along their lower edges.
    art::setColour(cr, rgb(220, 232, 255, 0.45));
    cairo_fill(cr);
    art::centredCapsPath(cr, caption, 0, w, h / 2.0, 2.2);
    art::setColour(cr, rgb(14, 22, 40));
    cairo_fill(cr);
    context.emitPicture(name, picture, {}, 128);
}

// The store button: an advertisement for the maker's mining game, with the banner to buy it.
void storeAdvert(mediagen::Context& context) {
    constexpr int w = 135, h = 111;
    Surface picture(w, h);
    mediagen::Cairo cr(picture);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    addStops(sky, {{0, rgb(4, 8, 26)}, {1, rgb(26, 10, 44)}});
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    mediagen::Random random(2024);
    // Each star uses exactly four draws, so changing the count adds or removes stars at the end
    // without moving the others. Rows stop at 89, as the buy-now banner hides what lies from 88
    // down.
    for (int i = 0; i < 70; ++i) {
        // One draw per statement, the row before the column: the order these stars were laid out in.
        const double sy = std::floor(random.uniform() * 90);
        const double sx = std::floor(random.uniform() * w);
        const double first = random.uniform();
        const double opacity = 0.2 + 0.7 * first * random.uniform();
        cairo_rectangle(cr, sx, sy, 1, 1);
        art::setColour(cr, rgb(220, 230, 255, opacity));
        cairo_fill(cr);
    }

    cairo_pattern_t* haze = cairo_pattern_create_radial(30, 40, 0, 30, 40, 60);
    addStops(haze, {{0, rgb(120, 50, 160, 0.35)}, {1, rgb(120, 50, 160, 0)}});
    cairo_set_source(cr, haze);
    cairo_paint(cr);
    cairo_pattern_destroy(haze);

    // A ringed gas giant rising at the right.
    constexpr double px = 108, py = 66, pr = 33;
    // A negative angle turns counter-clockwise on screen, as y grows downwards: about 18 degrees,
    // raising the right-hand side. Rings and cloud bands share it.
    const double tilt = -0.32;
    // Half of each ring band, the far half behind the planet or the near half in front of it.
    auto ring = [&](bool front) {
        struct Band {
            double radius, width;
            art::Colour colour;
        };
        for (const Band& band : {Band{1.65, 4, rgb(222, 190, 140, 0.75)}, Band{1.4, 2, rgb(180, 140, 100, 0.6)}}) {
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_rotate(cr, tilt);
            // The squashed scale applies to the path alone. Restoring before the stroke keeps the
            // line the same width all round; the path itself survives the restore.
            cairo_scale(cr, 1, 0.28);
            cairo_new_path(cr);
            // With y pointing down, 0 to pi is the lower, near half and pi to 2 pi the upper, far
            // half.
            cairo_arc(cr, 0, 0, pr * band.radius, front ? 0 : M_PI, front ? M_PI : 2 * M_PI);
            cairo_restore(cr);
            cairo_set_line_width(cr, band.width);
            art::setColour(cr, band.colour);
            cairo_stroke(cr);
        }
    };
    ring(false);
    cairo_save(cr);
    cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_pattern_t* bands = cairo_pattern_create_linear(0, py - pr, 0, py + pr);
    addStops(bands, {{0.00, rgb(236, 170, 96)},
                     {0.18, rgb(200, 110, 60)},
                     {0.30, rgb(240, 196, 128)},
                     {0.45, rgb(170, 86, 52)},
                     {0.58, rgb(226, 160, 100)},
                     {0.75, rgb(150, 70, 46)},
                     {1.00, rgb(210, 140, 90)}});
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, tilt);
    // Shifting back lets the rectangle and gradient use picture coordinates while the turn is
    // about the planet's centre. The source is set inside the turned space, so the bands tilt with
    // it; the rectangle is 4 radii wide to cover the disc at that angle.
    cairo_translate(cr, -px, -py);
    cairo_rectangle(cr, px - 2 * pr, py - pr, 4 * pr, 2 * pr);
    cairo_set_source(cr, bands);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(bands);
    cairo_pattern_t* shade = cairo_pattern_create_radial(px - pr * 0.45, py - pr * 0.45, pr * 0.2, px, py, pr * 1.05);
    addStops(shade, {{0, rgb(255, 240, 220, 0.25)}, {0.55, rgb(0, 0, 0, 0.0)}, {1, rgb(6, 2, 14, 0.85)}});
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    // Drawn after the clip is lifted because it lies half a pixel outside the disc. The arc runs
    // from 153 to 306 degrees, clockwise from the left over the top.
    cairo_arc(cr, px, py, pr + 0.5, M_PI * 0.85, M_PI * 1.7);
    art::setColour(cr, rgb(255, 220, 170, 0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    ring(true);

    // Tumbling rocks of the belt; the big one carries glowing crystals.
    struct Rock {
        double x, y, r;
    };
    for (const Rock& rock :
         {Rock{24, 70, 13}, Rock{64, 82, 4.5}, Rock{10, 42, 4}, Rock{80, 40, 3}, Rock{46, 32, 2.4}}) {
        // Seeding from the position gives each rock its own shape without touching the star
        // generator: the big one uses 24 * 31 + 70 = 814. Moving a rock can therefore reshape it.
        mediagen::Random shape(std::uint64_t(rock.x * 31 + rock.y));
        cairo_new_path(cr);
        for (int i = 0; i < 11; ++i) {
            // Corners lie between 0.78 and 1.06 of the radius, and the 0.85 flattens the rock.
            // Right after new_path the first cairo_line_to acts as a move, so no start point is
            // needed.
            const double a = i * 2 * M_PI / 11, k = 0.78 + 0.28 * shape.uniform();
            cairo_line_to(cr, rock.x + std::cos(a) * rock.r * k, rock.y + std::sin(a) * rock.r * k * 0.85);
        }
        cairo_close_path(cr);
        cairo_pattern_t* lit =
            cairo_pattern_create_radial(rock.x + rock.r * 0.4, rock.y - rock.r * 0.4, 0, rock.x, rock.y, rock.r * 1.2);
        addStops(lit, {{0, rgb(196, 176, 156)}, {0.55, rgb(108, 92, 84)}, {1, rgb(34, 28, 34)}});
        cairo_set_source(cr, lit);
        cairo_fill(cr);
        cairo_pattern_destroy(lit);
    }
    // Shards of ore breaking out of its lit side.
    for (const auto& [cx, cy, size, tilt] :
         {std::array{29.0, 63.0, 4.5, 0.5}, std::array{32.5, 67.0, 3.2, 1.1}, std::array{26.0, 61.5, 2.8, -0.2}}) {
        // `tilt` here is the shard's own and hides the planet's. The turn ends before the gradient
        // is made, so each shard shades straight down the picture.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, tilt);
        cairo_move_to(cr, 0, -size);
        cairo_line_to(cr, size * 0.45, 0);
        cairo_line_to(cr, 0, size * 0.6);
        cairo_line_to(cr, -size * 0.45, 0);
        cairo_close_path(cr);
        cairo_restore(cr);
        cairo_pattern_t* shard = cairo_pattern_create_linear(cx, cy - size, cx, cy + size);
        addStops(shard, {{0, rgb(220, 255, 250)}, {1, rgb(40, 200, 190)}});
        cairo_set_source(cr, shard);
        cairo_fill(cr);
        cairo_pattern_destroy(shard);
    }
    cairo_arc(cr, 29, 64, 7, 0, 2 * M_PI);
    cairo_pattern_t* sparkle = cairo_pattern_create_radial(29, 64, 0, 29, 64, 7);
    addStops(sparkle, {{0, rgb(120, 255, 230, 0.35)}, {1, rgb(120, 255, 230, 0)}});
    cairo_set_source(cr, sparkle);
    cairo_fill(cr);
    cairo_pattern_destroy(sparkle);

    // The mining ship, nose down towards the big rock, holding it in its tractor beam.
    constexpr double shipX = 62, shipY = 46;
    // The angle from the ship to the point (28, 66) on the big rock: atan2(20, -34), about 150
    // degrees, which is down and to the left.
    const double heading = std::atan2(66 - shipY, 28 - shipX);
    // 13 is the distance from the ship's middle to its nose in the hull drawn below, so the beam
    // starts at the tip; here that is near (50.8, 52.6).
    const double noseX = shipX + 13 * std::cos(heading), noseY = shipY + 13 * std::sin(heading);
    const double side = 7;
    cairo_move_to(cr, noseX, noseY);
    cairo_line_to(cr, 28 + side * std::sin(heading), 66 - side * std::cos(heading));
    cairo_line_to(cr, 28 - side * std::sin(heading), 66 + side * std::cos(heading));
    cairo_close_path(cr);
    cairo_pattern_t* beam = cairo_pattern_create_linear(noseX, noseY, 28, 66);
    addStops(beam, {{0, rgb(130, 255, 230, 0.75)}, {1, rgb(130, 255, 230, 0.12)}});
    cairo_set_source(cr, beam);
    cairo_fill(cr);
    cairo_pattern_destroy(beam);
    cairo_save(cr);
    cairo_translate(cr, shipX, shipY);
    cairo_rotate(cr, heading);
    cairo_scale(cr, 1, -1);  // keeps the cockpit on the upper side after the turn
    // Engine glow at the stern.
    cairo_pattern_t* exhaust = cairo_pattern_create_radial(-12, 0, 0, -12, 0, 7);
    addStops(exhaust, {{0, rgb(255, 230, 160, 0.95)}, {0.4, rgb(255, 140, 40, 0.6)}, {1, rgb(255, 100, 20, 0)}});
    cairo_arc(cr, -12, 0, 7, 0, 2 * M_PI);
    cairo_set_source(cr, exhaust);
    cairo_fill(cr);
    cairo_pattern_destroy(exhaust);
    cairo_pattern_t* hull = cairo_pattern_create_linear(0, -8, 0, 8);
    addStops(hull, {{0, rgb(236, 240, 250)}, {0.5, rgb(160, 170, 190)}, {1, rgb(80, 88, 110)}});
    // The engine pods join the hull's path, so one fill and one outline serve all three shapes;
    // roundedRect starts a new sub-path each time. The pods are then painted again in orange, over
    // the inner half of that outline.
    for (const double py : {-6.5, 6.5}) art::roundedRect(cr, -10, py - 2, 11, 4, 1.5);
    cairo_move_to(cr, -11, -4);
    cairo_line_to(cr, 6, -4.5);
    cairo_line_to(cr, 13, -1.5);
    cairo_line_to(cr, 13, 1.5);
    cairo_line_to(cr, 6, 4.5);
    cairo_line_to(cr, -11, 4);
    cairo_close_path(cr);
    cairo_set_source(cr, hull);
    cairo_fill_preserve(cr);
    art::setColour(cr, rgb(16, 20, 36));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_pattern_destroy(hull);
    for (const double py : {-6.5, 6.5}) {
        art::roundedRect(cr, -10, py - 2, 11, 4, 1.5);
        art::setColour(cr, rgb(200, 120, 40));
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 5, -1);
    cairo_scale(cr, 3, 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    art::setColour(cr, rgb(120, 220, 255));
    cairo_fill(cr);
    cairo_restore(cr);

    // The game's name, in gold.
    art::useFont(cr, "Play", true, 19);
    art::centredCapsPath(cr, "ASTRAMINE", 0, w, 13, 1);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    art::setColour(cr, rgb(30, 10, 0));
    cairo_stroke_preserve(cr);
    // Spans y = 6 to 20 around the line's middle of 13; if the title moves, these must move too.
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 6, 0, 20);
    addStops(gold, {{0, rgb(255, 250, 200)}, {0.5, rgb(255, 200, 60)}, {1, rgb(220, 120, 20)}});
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    art::useFont(cr, "Play", true, 8);
    art::centredCapsPath(cr, "MINE THE BELT", 0, w, 27, 1.6);
    art::setColour(cr, rgb(170, 230, 255));
    cairo_fill(cr);

    // The buy-now banner along the bottom edge.
    constexpr double by = 88;
    cairo_rectangle(cr, 0, by, w, h - by);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, by, 0, h);
    addStops(band, {{0, rgb(255, 214, 80)}, {0.5, rgb(250, 168, 32)}, {1, rgb(214, 110, 12)}});
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    cairo_rectangle(cr, 0, by, w, 1);
    art::setColour(cr, rgb(255, 246, 200));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, by - 1, w, 1);
    art::setColour(cr, rgb(60, 24, 0));
    cairo_fill(cr);
    // The words and a play arrow after them, centred together.
    art::useFont(cr, "Play", true, 15);
    const double arrow = 7, gap = 6;
    const double words = art::spacedWidth(cr, "BUY NOW", 2.5);
    // Words, gap and arrow count as one block: words 80 wide would give (135 - 80 - 6 - 7) / 2 =
    // 21. The middle is 88 + 11.5 = 99.5.
    const double left = (w - words - gap - arrow) / 2, middle = by + (h - by) / 2.0;
    for (const bool lip : {true, false}) {
        // Passing `left` and the measured width as the span leaves no slack for centring, so the
        // arrow follows the words at the right distance. Lettering and arrow share a path; the
        // light copy goes first, one pixel lower.
        art::centredCapsPath(cr, "BUY NOW", left, words, middle + (lip ? 1 : 0), 2.5);
        cairo_move_to(cr, left + words + gap, middle - 5 + (lip ? 1 : 0));
        cairo_line_to(cr, left + words + gap + arrow, middle + (lip ? 1 : 0));
        cairo_line_to(cr, left + words + gap, middle + 5 + (lip ? 1 : 0));
        cairo_close_path(cr);
        art::setColour(cr, lip ? rgb(255, 240, 190, 0.6) : rgb(50, 18, 0));
        cairo_fill(cr);
    }

    // A thin frame so the picture reads as a button on the panel.
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    art::setColour(cr, rgb(110, 180, 240, 0.9));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    context.emitPicture("cmdBuyNow", picture);
}

// The maker's logo, drawn onto the message screen so it lies seamlessly over the plate beneath it.
void makerLogo(mediagen::Context& context) {
    Surface plate(art::kPlateWidth, art::kPlateHeight);
    mediagen::Cairo cr(plate);
    art::messagePlate(cr);

    // A separate layer the size of the plate: the glow is made from this layer's shapes alone, and
    // its coordinates match the plate's.
    Surface mark(art::kPlateWidth, art::kPlateHeight);
    {
        mediagen::Cairo m(mark);
        constexpr double cx = art::kScreenMiddleX, cy = 38, r = 19;
        // The Q: a silver ring whose tail is a comet streaking out at the lower right.
        cairo_arc(m, cx, cy, r, 0, 2 * M_PI);
        cairo_pattern_t* ring = chrome(cy - r, cy + r);
        cairo_set_source(m, ring);
        cairo_set_line_width(m, 5);
        cairo_stroke(m);
        cairo_pattern_destroy(ring);
        // The X: two crossing blades inside the ring.
        for (const double a : {0.78, -0.78}) {
            // Each blade is added in its own turned space and both are filled together afterwards.
            // They run in the same direction, so under cairo's default winding rule the crossing
            // is filled, not cut out.
            cairo_save(m);
            cairo_translate(m, cx, cy);
            cairo_rotate(m, a);
            cairo_move_to(m, 0, -13);
            cairo_line_to(m, 2.6, 0);
            cairo_line_to(m, 0, 13);
            cairo_line_to(m, -2.6, 0);
            cairo_close_path(m);
            cairo_restore(m);
        }
        art::setColour(m, rgb(110, 220, 255));
        cairo_fill(m);
        cairo_move_to(m, cx + r * 0.55, cy + r * 0.55);
        cairo_line_to(m, cx + r * 1.45, cy + r * 1.2);
        cairo_line_to(m, cx + r * 0.75, cy + r * 0.35);
        cairo_close_path(m);
        art::setColour(m, rgb(230, 240, 255));
        cairo_fill(m);
        // A star flare at the end of the tail.
        const double fx = cx + r * 1.45, fy = cy + r * 1.2;
        for (const auto& [dx, dy] : {std::pair{1.0, 0.0}, std::pair{0.0, 1.0}}) {
            cairo_pattern_t* flare =
                cairo_pattern_create_linear(fx - 10 * dx, fy - 10 * dy, fx + 10 * dx, fy + 10 * dy);
            // The ray is transparent at both ends and white in the middle. The gradient has to
            // follow the line, which is why it is built from the same end points.
            addStops(flare, {{0, rgb(160, 230, 255, 0)}, {0.5, rgb(255, 255, 255, 1)}, {1, rgb(160, 230, 255, 0)}});
            cairo_move_to(m, fx - 10 * dx, fy - 10 * dy);
            cairo_line_to(m, fx + 10 * dx, fy + 10 * dy);
            cairo_set_source(m, flare);
            cairo_set_line_width(m, 1.2);
            cairo_stroke(m);
            cairo_pattern_destroy(flare);
        }
        cairo_arc(m, fx, fy, 1.8, 0, 2 * M_PI);
        art::setColour(m, rgb(255, 255, 255));
        cairo_fill(m);

        art::useFont(m, "Play", true, 15);
        // The span from 7, 145 wide, has its middle at 79.5, which is kScreenMiddleX; the silver
        // runs 5 above and 5 below the line's middle of 73.
        art::centredCapsPath(m, "QUASARIX", 7, 145, 73, 3.2);
        cairo_pattern_t* silver = chrome(68, 78);
        cairo_set_source(m, silver);
        cairo_fill(m);
        cairo_pattern_destroy(silver);
        art::useFont(m, "Play", false, 8);
        art::centredCapsPath(m, "INTERACTIVE", 7, 145, 86, 3);
        art::setColour(m, rgb(110, 210, 255));
        cairo_fill(m);
    }
    art::paintWithTintedGlow(cr, mark, rgb(80, 170, 255), 3, 0.8);

    // The logo control lies at (8, 4) on the plate.
    Surface logo(139, 95);
    {
        mediagen::Cairo l(logo);
        // Painting the plate at (-8, -4) puts its pixel (8, 4) at the logo's corner. The 139 x 95
        // cut-out ends at 147 and 99, inside the 159 x 106 plate, so it is covered completely.
        art::paintSurface(l, plate, -8, -4);
    }
    context.emitPicture("img_qxlogo", logo);
}

// Button sizes are given here, but the frames round them come from the boxes above: 138 fits
// kButtons exactly and 98 lies within the 100 of kMute. Changing a size means checking its box.
void windowArt(mediagen::Context& context) {
    banner(context);
    button(context, "cmdStartGame", "NEW GAME", 138, 31);
    button(context, "cmdEndGame", "END GAME", 138, 31);
    button(context, "cmdMute", "MUTE", 98, 33);
    storeAdvert(context);
    makerLogo(context);
}

}  // namespace

MEDIAGEN_PRODUCER(windowArt);
