// The ship sprites. Each ship is one wide drawing (ships/*.svg), cut into 46 x 46 sections by
// shifting the view one cell at a time, so the sections join without a seam. A vertical section
// is the same pixels turned a quarter turn, in the direction that makes the sections read as one
// ship in the order the game lays them from top to bottom.
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "media/art/colour.h"
#include "media/gen/mediagen.h"

namespace {

using mediagen::Context;
using mediagen::Surface;

constexpr int kCell = 46;

// Clockwise brings the stern (the left end) to the top; counter-clockwise brings the bow there.
enum class Turn { Clockwise, CounterClockwise };

struct Ship {
    const char* drawing;  // under media/art/ships/
    const char* palette;  // the fleet's colours, pasted into the drawing
    int cells;
    const char* sections[3];  // left to right
    Turn turn;
};

// The game lays the human's fleet stern first from the top, except ships 4 and 5, which it lays
// bow first; the computer's ships 1, 2 and 6 likewise go bow first.
constexpr std::array kShips = {
    Ship{"fed1.svg", "fed_palette.xml", 3, {"imgfed1_1", "imgfed1_2", "imgfed1_3"}, Turn::Clockwise},
    Ship{"fed2.svg", "fed_palette.xml", 2, {"imgfed2_1", "imgfed2_2"}, Turn::Clockwise},
    Ship{"fed3.svg", "fed_palette.xml", 2, {"imgfed3_1", "imgfed3_2"}, Turn::Clockwise},
    Ship{"fed4.svg", "fed_palette.xml", 2, {"imgfed4_1", "imgfed4_2"}, Turn::CounterClockwise},
    Ship{"fed5.svg", "fed_palette.xml", 3, {"imgfed5_1", "imgfed5_2", "imgfed5_3"}, Turn::CounterClockwise},
    // One shuttle, shown in both cells of its ship: its couplings meet the next one's.
    Ship{"fed6.svg", "fed_palette.xml", 1, {"imgfed6"}, Turn::Clockwise},
    Ship{"k1.svg", "k_palette.xml", 2, {"imgk1_1", "imgk1_2"}, Turn::CounterClockwise},
    Ship{"k2.svg", "k_palette.xml", 2, {"imgk2_1", "imgk2_2"}, Turn::CounterClockwise},
    Ship{"k3.svg", "k_palette.xml", 2, {"imgk3_1", "imgk3_2"}, Turn::Clockwise},
    Ship{"k4.svg", "k_palette.xml", 2, {"imgk4_1", "imgk4_2"}, Turn::Clockwise},
    Ship{"k5.svg", "k_palette.xml", 2, {"imgk5_1", "imgk5_2"}, Turn::Clockwise},
    Ship{"k6.svg", "k_palette.xml", 2, {"imgk6_1", "imgk6_2"}, Turn::CounterClockwise},
};

// The palette file holds the fleet's style sheet and gradients; it goes in where the drawing
// leaves its placeholder, so both fleets share one set of shapes' classes.
std::string withPalette(std::string drawing, const std::string& palette, const char* name) {
    static constexpr std::string_view kPlaceholder = "<!-- palette -->";
    const auto at = drawing.find(kPlaceholder);
    if (at == std::string::npos) throw std::runtime_error(std::string(name) + " has no palette placeholder");
    drawing.replace(at, kPlaceholder.size(), palette);
    return drawing;
}

Surface turned(const Surface& section, Turn turn) {
    cairo_surface_flush(section.get());
    Surface out(kCell, kCell);
    const int side = out.pixelWidth();
    cairo_surface_flush(out.get());
    const unsigned char* from = cairo_image_surface_get_data(section.get());
    unsigned char* to = cairo_image_surface_get_data(out.get());
    const int fromStride = cairo_image_surface_get_stride(section.get());
    const int toStride = cairo_image_surface_get_stride(out.get());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int sx = turn == Turn::Clockwise ? y : side - 1 - y;
            const int sy = turn == Turn::Clockwise ? side - 1 - x : x;
            std::memcpy(to + y * toStride + x * 4, from + sy * fromStride + sx * 4, 4);
        }
    cairo_surface_mark_dirty(out.get());
    return out;
}

void shipSprites(Context& context) {
    for (const Ship& ship : kShips) {
        const std::string palette = context.readSource(std::string("art/ships/") + ship.palette);
        const std::string svg =
            withPalette(context.readSource(std::string("art/ships/") + ship.drawing), palette, ship.drawing);
        for (int i = 0; i < ship.cells; ++i) {
            const Surface section = mediagen::renderSvg(svg, kCell, kCell, double(i * kCell), 0.0);
            context.emitPicture(ship.sections[i], section, art::kStarFieldMatte);
            context.emitPicture(std::string(ship.sections[i]) + "b", turned(section, ship.turn), art::kStarFieldMatte);
        }
    }
}

}  // namespace

MEDIAGEN_PRODUCER(shipSprites);
