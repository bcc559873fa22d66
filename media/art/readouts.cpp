// The instrument read-outs of the top band: static strips, the three lamps and the frames of the
// three animated displays. Figures are drawn on black, the colour of the panel they sit on.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "media/art/colour.h"
#include "media/art/figures.h"
#include "media/art/layers.h"
#include "media/gen/random.h"
#include "media/names.h"

namespace {

using art::Colour;
using art::rgb;
using mediagen::Surface;
namespace palette = art::palette;

// Blue and cyan figures on black need few colours, and a small palette quantises several times faster.
constexpr int kReadoutColours = 64;

void emitReadout(mediagen::Context& context, const std::string& name, const Surface& picture) {
    context.emitPicture(name, picture, {}, kReadoutColours);
}

// Takes `count` draws from the caller's generator, so each call moves the figures that later calls
// will get. Leading zeros stay, which keeps the text `count` characters long; a count of zero
// gives an empty string and draws nothing.
std::string digits(mediagen::Random& random, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += char('0' + random.range(0, 9));
    return text;
}

// Draws with `draw` onto a clear layer, then lays it on black with a faint glow, as lit figures look.
template <typename Draw>
Surface glowing(int w, int h, double glow, Draw draw) {
    // `draw` runs exactly once, before this function returns. That lets callers capture locals by
    // reference and take random numbers inside it, knowing that one picture uses them up once.
    Surface lit(w, h);
    {
        mediagen::Cairo cr(lit);
        draw(static_cast<cairo_t*>(cr));
    }
    Surface picture(w, h);
    mediagen::Cairo cr(picture);
    art::setColour(cr, palette::panel);
    cairo_paint(cr);
    art::paintWithGlow(cr, lit, 1, glow);
    return picture;
}

// Three still pictures. The two with random figures each seed a generator of their own inside the
// callback, so changing one strip leaves the figures of the other alone; the lamps use fixed text.
void strips(mediagen::Context& context) {
    // A row of figure groups between bracket marks.
    emitReadout(context, "Image6", glowing(112, 13, 0.9, [](cairo_t* cr) {
                    mediagen::Random random(61);
                    art::figures(cr, 3, 4, "NAV", palette::figureCyan);
                    int x = 19;
                    for (int group = 0; group < 4; ++group) {
                        art::figures(cr, x, 4, digits(random, 4),
                                     group == 1 ? palette::figureCyan : palette::figureBlue);
                        x += art::figureWidth("0000") + 8;
                    }
                    // Half coordinates put a one-pixel line on the middle of a pixel: 0.5 fills
                    // column 0 and 111.5 fills column 111, the last of 112. The arms turn inward,
                    // to 2.5 and 109.5.
                    for (const double bx : {0.5, 111.5}) {
                        cairo_move_to(cr, bx + (bx < 1 ? 2 : -2), 2.5);
                        cairo_line_to(cr, bx, 2.5);
                        cairo_line_to(cr, bx, 10.5);
                        cairo_line_to(cr, bx + (bx < 1 ? 2 : -2), 10.5);
                    }
                    art::setColour(cr, palette::consoleBlue);
                    cairo_set_line_width(cr, 1);
                    cairo_stroke(cr);
                }));
    // Figures over a fine scale, like the edge of a gauge.
    emitReadout(context, "Image7", glowing(114, 14, 0.9, [](cairo_t* cr) {
                    mediagen::Random random(73);
                    art::figures(cr, 2, 1, "RNG", palette::figureCyan);
                    // Built one statement at a time because each call to digits advances the
                    // generator: inside one sum the compiler could run the two calls in either
                    // order and swap the figures. The result has the form 000.0.
                    std::string range = digits(random, 3);
                    range += '.';
                    range += digits(random, 1);
                    art::figures(cr, 18, 1, range, palette::figureBlue);
                    art::figures(cr, 42, 1, "BRG", palette::figureCyan);
                    art::figures(cr, 58, 1, digits(random, 3), palette::figureBlue);
                    std::string drift = "+";
                    drift += digits(random, 2);
                    drift += '.';
                    drift += digits(random, 2);
                    art::figures(cr, 76, 1, drift, palette::figureBlue);
                    for (int x = 2; x < 112; x += 3) {
                        // Every fifth tick is long: x = 2, 17, 32 and so on to 107. Starting at 13
                        // - length, long and short ticks both end on row 12, just above the base
                        // line drawn below.
                        const int length = (x - 2) % 15 == 0 ? 4 : 2;
                        cairo_rectangle(cr, x, 13 - length, 1, length);
                    }
                    art::setColour(cr, palette::consoleBlue);
                    cairo_fill(cr);
                    // The base line is filled apart from the ticks because it has its own, weaker
                    // opacity; put in the same path it would take theirs. It fills row 13, the
                    // last of the strip's 14.
                    cairo_rectangle(cr, 2, 13, 110, 1);
                    art::setColour(cr, art::withAlpha(palette::consoleBlue, 0.6));
                    cairo_fill(cr);
                }));
    // Three lamps (blue, pale cyan, green) in their bezels, each with its figures beneath.
    emitReadout(context, "Image9", glowing(93, 26, 1.0, [](cairo_t* cr) {
                    struct Lamp {
                        double x;
                        Colour light;
                        const char* text;
                    };
                    for (const Lamp& lamp : {Lamp{17, rgb(60, 130, 255), "041"}, Lamp{46.5, rgb(190, 245, 255), "7.2"},
                                             Lamp{76, rgb(70, 240, 120), "310"}}) {
                        constexpr double y = 9.5;
                        cairo_arc(cr, lamp.x, y, 6.5, 0, 2 * M_PI);
                        art::setColour(cr, rgb(60, 72, 96));
                        cairo_fill(cr);
                        cairo_arc(cr, lamp.x, y, 5.5, 0, 2 * M_PI);
                        art::setColour(cr, rgb(10, 14, 24));
                        cairo_fill(cr);
                        // The inner circle is shifted 1.5 up and left, which puts the white
                        // highlight off centre and makes the disc look domed. The outer circle,
                        // 4.8, reaches just past the 4.6 disc, so the rim takes nearly the darkest
                        // tint, 45% of the lamp's colour.
                        cairo_pattern_t* dome = cairo_pattern_create_radial(lamp.x - 1.5, y - 1.5, 0.5, lamp.x, y, 4.8);
                        cairo_pattern_add_color_stop_rgb(dome, 0, 1, 1, 1);
                        cairo_pattern_add_color_stop_rgb(dome, 0.35, lamp.light.r, lamp.light.g, lamp.light.b);
                        cairo_pattern_add_color_stop_rgb(dome, 1, lamp.light.r * 0.45, lamp.light.g * 0.45,
                                                         lamp.light.b * 0.45);
                        cairo_arc(cr, lamp.x, y, 4.6, 0, 2 * M_PI);
                        cairo_set_source(cr, dome);
                        cairo_fill(cr);
                        // The context holds its own reference to a source pattern, so the one from
                        // the create call can be dropped here; without this the pattern would
                        // leak.
                        cairo_pattern_destroy(dome);
                        art::figures(cr, int(std::round(lamp.x - art::figureWidth(lamp.text) / 2.0)), 19, lamp.text,
                                     palette::figureBlue);
                    }
                }));
}

// Read-out 1: three columns of five figures; the lit row steps down each frame. Frames 2 and 3
// are the same picture, so the display seems to pause for a beat.
void readout1(mediagen::Context& context) {
    // One generator serves the starting values, the changes between frames and the meters, so an
    // added or removed draw alters what follows it in later frames too.
    mediagen::Random random(11);
    std::array<std::array<std::string, 5>, 3> values;
    for (auto& column : values)
        for (auto& value : column) value = digits(random, 5);
    // Maps a frame to its lit row. Frame 4 lights row 3, not row 4, because the repeat of frame 2
    // takes up one step.
    int frameWithCursor[5] = {0, 1, 2, 2, 3};
    std::vector<std::uint8_t> held;
    for (int frame = 0; frame < 5; ++frame) {
        // Frame 3 sends out the bytes saved from frame 2 under its own name, which makes the two
        // identical without encoding again. It leaves before any random draw, so frame 4 carries
        // on from the state frame 2 left.
        if (frame == 3) {
            context.emitBytes(media::frameName("animation1", 3), held);
            continue;
        }
        // From frame 1 on, figures may change from the third character only: 48213 keeps its 48
        // while 2, 1 and 3 can move. A new figure is drawn just when the first draw is 0, so the
        // number of draws can differ from frame to frame.
        if (frame > 0)
            for (auto& column : values)
                for (auto& value : column)
                    for (std::size_t d = 2; d < value.size(); ++d)
                        if (random.range(0, 2) == 0) value[d] = char('0' + random.range(0, 9));
        const int cursor = frameWithCursor[frame];
        Surface picture = glowing(122, 42, 0.9, [&](cairo_t* cr) {
            for (int column = 0; column < 3; ++column) {
                const int x = 3 + column * 41;
                const Colour colour = column == 1 ? palette::figureBlue : palette::figureCyan;
                for (int row = 0; row < 5; ++row) {
                    const int y = 2 + row * 8;
                    const bool lit = row == cursor;
                    art::figures(cr, x, y, column == 2 ? "+" : ">", lit ? palette::figureCyan : palette::figureDim);
                    art::figures(cr, x + 6, y, values[std::size_t(column)][std::size_t(row)],
                                 lit ? rgb(230, 250, 255) : colour);
                }
                // A small column meter after each column of figures.
                const int level = random.range(2, 9);
                // Segments climb from y = 37 to y = 5 in steps of 4. With a level of 2 the
                // segments at 37 and 33 are lit and the other seven are dim.
                for (int i = 0; i < 9; ++i) {
                    cairo_rectangle(cr, x + 33, 37 - i * 4, 3, 2);
                    art::setColour(cr, i < level ? art::withAlpha(colour, 0.9) : palette::figureDim);
                    cairo_fill(cr);
                }
            }
        });
        const std::string name = media::frameName("animation1", frame);
        emitReadout(context, name, picture);
        // Must follow the emit of this same frame, since lastPicture is then frame 2. `held` keeps
        // the bytes for the next turn of the loop.
        if (frame == 2) held = context.lastPicture().bytes;
    }
}

// Read-out 2: a schematic of boxes and lines feeding a bar graph whose bars move frame by frame.
void readout2(mediagen::Context& context) {
    mediagen::Random random(22);
    for (int frame = 0; frame < 10; ++frame) {
        const Surface picture = glowing(105, 75, 0.8, [&](cairo_t* cr) {
            cairo_set_line_width(cr, 1);
            art::setColour(cr, palette::consoleBlue);
            // The graph's frame and the boxes around it.
            cairo_rectangle(cr, 30.5, 12.5, 46, 48);
            // These boxes are 12 high, so their middles lie at 12.5, 34.5 and 56.5, where the
            // wires below start; the right-hand ones are centred on 21.5 and 49.5 likewise. Move a
            // box and its wire must move with it.
            for (const double by : {6.5, 28.5, 50.5}) cairo_rectangle(cr, 3.5, by, 18, 12);
            for (const double by : {14.5, 42.5}) cairo_rectangle(cr, 84.5, by, 17, 14);
            cairo_stroke(cr);
            // Wires from the boxes to the frame, with a node where each one lands.
            art::setColour(cr, art::withAlpha(palette::consoleBlue, 0.85));
            for (const double by : {12.5, 34.5, 56.5}) {
                cairo_move_to(cr, 21.5, by);
                cairo_line_to(cr, 26.5, by);
                cairo_line_to(cr, 26.5, 36.5);
                cairo_line_to(cr, 30.5, 36.5);
            }
            cairo_move_to(cr, 76.5, 21.5);
            cairo_line_to(cr, 84.5, 21.5);
            cairo_move_to(cr, 76.5, 49.5);
            cairo_line_to(cr, 84.5, 49.5);
            cairo_move_to(cr, 53.5, 12.5);
            cairo_line_to(cr, 53.5, 4.5);
            cairo_line_to(cr, 92.5, 4.5);
            cairo_line_to(cr, 92.5, 14.5);
            cairo_move_to(cr, 53.5, 60.5);
            cairo_line_to(cr, 53.5, 66.5);
            cairo_line_to(cr, 92.5, 66.5);
            cairo_line_to(cr, 92.5, 56.5);
            cairo_stroke(cr);
            for (const auto& [nx, ny] : {std::pair{26.5, 36.5}, std::pair{53.5, 4.5}, std::pair{53.5, 66.5}}) {
                cairo_rectangle(cr, nx - 1.5, ny - 1.5, 3, 3);
            }
            art::setColour(cr, palette::figureCyan);
            cairo_fill(cr);

            // Eight bars, a slow swell across them with a little jitter on top.
            for (int i = 0; i < 8; ++i) {
                // A frame adds a tenth of a turn, so the first swell comes full circle after ten
                // frames; 0.8 radians between neighbours makes it travel across the bars.
                const double phase = frame * 2 * M_PI / 10 + i * 0.8;
                // Without jitter the height lies between 10 and 36. Frame 0, bar 0 has phase 0 and
                // gives 10 + 8 + 5 = 23. Together with the jitter it has to stay within the 46
                // rows between the frame's top line and the bars' foot.
                const int height = int(std::round(10 + 16 * (0.5 + 0.5 * std::sin(phase)) +
                                                  10 * (0.5 + 0.5 * std::sin(phase * 0.5 + i)))) +
                                   random.range(0, 6);
                const int x = 33 + i * 5, bottom = 59;
                // The gradient belongs to the graph, not the bar: it spans a fixed 44 rows, so a
                // short bar shows just the blue lower part and a tall one gets near cyan.
                cairo_pattern_t* bar = cairo_pattern_create_linear(0, bottom - 44, 0, bottom);
                cairo_pattern_add_color_stop_rgb(bar, 0, palette::figureCyan.r, palette::figureCyan.g,
                                                 palette::figureCyan.b);
                cairo_pattern_add_color_stop_rgb(bar, 1, palette::consoleBlue.r, palette::consoleBlue.g,
                                                 palette::consoleBlue.b);
                cairo_rectangle(cr, x, bottom - height, 4, height);
                cairo_set_source(cr, bar);
                cairo_fill(cr);
                cairo_pattern_destroy(bar);
            }
            // A scale on the graph's left edge.
            for (int y = 15; y < 60; y += 5) cairo_rectangle(cr, 31, y, 2, 1);
            art::setColour(cr, palette::figureDim);
            cairo_fill(cr);

            // Readings in the boxes, some steady, some changing.
            art::figures(cr, 6, 10, std::to_string(10 + frame * 7 % 89).substr(0, 2) + "A", palette::figureCyan);
            art::figures(cr, 6, 32, digits(random, 3), palette::figureBlue);
            art::figures(cr, 6, 54, "PWR", palette::figureBlue);
            art::figures(cr, 87, 19, digits(random, 3), palette::figureCyan);
            art::figures(cr, 87, 47, frame % 2 ? "ON " : "SYN", palette::figureBlue);
            art::figures(cr, 3, 69, "FLUX", palette::figureDim);
            art::figures(cr, 60, 69, digits(random, 4), palette::figureBlue);
        });
        emitReadout(context, media::frameName("animation2", frame), picture);
    }
}

// Read-out 3: four large numbers, each over a small column of figures that changes every frame.
void readout3(mediagen::Context& context) {
    mediagen::Random random(33);
    std::array<int, 4> big = {4, 7, 1, 9};
    for (int frame = 0; frame < 10; ++frame) {
        // One number is redrawn per frame after the first, taking the slots in turn: frame 1 draws
        // for slot 1, frame 4 for slot 0. The draw may repeat the old value.
        if (frame > 0) big[std::size_t(frame % 4)] = random.range(0, 9);
        const Surface picture = glowing(84, 55, 0.9, [&](cairo_t* cr) {
            for (int slot = 0; slot < 4; ++slot) {
                const double x = slot * 21 + 4;
                art::segmentDigit(cr, x, 2, 13, 22, big[std::size_t(slot)], rgb(80, 150, 255), rgb(8, 17, 36));
                for (int row = 0; row < 3; ++row)
                    art::figures(cr, int(x) + 1, 30 + row * 7, digits(random, 3),
                                 row == frame % 3 ? palette::figureCyan : art::withAlpha(palette::figureBlue, 0.85));
                // The 13 pixels under a number are split between lit and dim: a level of 5 gives 5
                // and 8. Levels from 3 to 12 leave neither part empty.
                const int level = random.range(3, 12);
                cairo_rectangle(cr, x, 51, level, 2);
                art::setColour(cr, palette::figureCyan);
                cairo_fill(cr);
                cairo_rectangle(cr, x + level, 51, 13 - level, 2);
                art::setColour(cr, palette::figureDim);
                cairo_fill(cr);
            }
            cairo_rectangle(cr, 2, 27, 80, 1);
            art::setColour(cr, art::withAlpha(palette::consoleBlue, 0.7));
            cairo_fill(cr);
        });
        emitReadout(context, media::frameName("animation3", frame), picture);
    }
}

// Each step below seeds its own generators, so their order settles only the order in which the
// pictures are emitted.
void windowReadouts(mediagen::Context& context) {
    strips(context);
    readout1(context);
    readout2(context);
    readout3(context);
}

}  // namespace

MEDIAGEN_PRODUCER(windowReadouts);
