#include "media/names.h"

#include <array>
#include <string>

#include "toolkit/fail.h"

namespace media {
namespace {

constexpr ResourceSpec sprite(std::string_view name) { return {name, Format::Gif, 46, 46, true}; }
constexpr ResourceSpec gif(std::string_view name, int w, int h, bool transparent = false) {
    return {name, Format::Gif, w, h, transparent};
}
constexpr ResourceSpec jpeg(std::string_view name, int w, int h) { return {name, Format::Jpeg, w, h}; }
constexpr ResourceSpec wave(std::string_view name, int channels, double seconds) {
    return {name, Format::Wave, 0, 0, false, channels, seconds};
}

// One line per picture family reads better than one name per line.
// clang-format off
constexpr std::array kSpecs = {
    // Ship sprites of the human's fleet (red); "b" pictures are the sections turned for a vertical ship.
    sprite("imgfed1_1"), sprite("imgfed1_2"), sprite("imgfed1_3"),
    sprite("imgfed1_1b"), sprite("imgfed1_2b"), sprite("imgfed1_3b"),
    sprite("imgfed2_1"), sprite("imgfed2_2"), sprite("imgfed2_1b"), sprite("imgfed2_2b"),
    sprite("imgfed3_1"), sprite("imgfed3_2"), sprite("imgfed3_1b"), sprite("imgfed3_2b"),
    sprite("imgfed4_1"), sprite("imgfed4_2"), sprite("imgfed4_1b"), sprite("imgfed4_2b"),
    sprite("imgfed5_1"), sprite("imgfed5_2"), sprite("imgfed5_3"),
    sprite("imgfed5_1b"), sprite("imgfed5_2b"), sprite("imgfed5_3b"),
    sprite("imgfed6"), sprite("imgfed6b"),
    // Ship sprites of the computer's fleet (blue).
    sprite("imgk1_1"), sprite("imgk1_2"), sprite("imgk1_1b"), sprite("imgk1_2b"),
    sprite("imgk2_1"), sprite("imgk2_2"), sprite("imgk2_1b"), sprite("imgk2_2b"),
    sprite("imgk3_1"), sprite("imgk3_2"), sprite("imgk3_1b"), sprite("imgk3_2b"),
    sprite("imgk4_1"), sprite("imgk4_2"), sprite("imgk4_1b"), sprite("imgk4_2b"),
    sprite("imgk5_1"), sprite("imgk5_2"), sprite("imgk5_1b"), sprite("imgk5_2b"),
    sprite("imgk6_1"), sprite("imgk6_2"), sprite("imgk6_1b"), sprite("imgk6_2b"),
    // Markers and debris.
    gif("hit_img", 43, 41, true), gif("miss_img", 43, 42, true),
    gif("img_debris1", 46, 46, true), gif("img_debris2", 46, 46, true),
    // Message panels.
    gif("imgBlank", 159, 106), gif("img_win", 159, 106), gif("img_lose", 159, 106),
    // Read-out frames.
    gif("animation1_0", 122, 42), gif("animation1_1", 122, 42), gif("animation1_2", 122, 42),
    gif("animation1_3", 122, 42), gif("animation1_4", 122, 42),
    gif("animation2_0", 105, 75), gif("animation2_1", 105, 75), gif("animation2_2", 105, 75),
    gif("animation2_3", 105, 75), gif("animation2_4", 105, 75), gif("animation2_5", 105, 75),
    gif("animation2_6", 105, 75), gif("animation2_7", 105, 75), gif("animation2_8", 105, 75),
    gif("animation2_9", 105, 75),
    gif("animation3_0", 84, 55), gif("animation3_1", 84, 55), gif("animation3_2", 84, 55),
    gif("animation3_3", 84, 55), gif("animation3_4", 84, 55), gif("animation3_5", 84, 55),
    gif("animation3_6", 84, 55), gif("animation3_7", 84, 55), gif("animation3_8", 84, 55),
    gif("animation3_9", 84, 55),
    // The main window's own pictures.
    jpeg("imgHeader", 750, 187),
    gif("cmdStartGame", 138, 31), gif("cmdEndGame", 138, 31), gif("cmdMute", 98, 33),
    jpeg("cmdBuyNow", 135, 111),
    gif("Image6", 112, 13), gif("Image7", 114, 14), gif("Image9", 93, 26),
    gif("img_messagearea", 159, 106), jpeg("img_qxlogo", 139, 95),
    jpeg("Image2", 359, 359), gif("img_fedgrid", 372, 372, true),
    jpeg("img_k_back", 360, 359), gif("img_kgrid", 372, 372, true),
    // Window icon (16 colours) and the pointing-hand cursor of the picture buttons.
    gif("icon", 32, 32, true), gif("cursor_hand", 32, 32, true),
    // The icon at 32 px as above, and drawn larger in full colour with soft edges, for the
    // desktops that show big icons.
    ResourceSpec{"icon_sizes", Format::IconSizes},
    // Sounds.
    wave("STARTSND", 1, 1.517), wave("MISSSND", 1, 0.737), wave("HITSND", 1, 1.458),
    wave("EXPLOSIONSND", 1, 2.231), wave("BADGUESSSND", 1, 0.567), wave("ENDSND", 1, 2.034),
    wave("NEWGAMESND", 2, 1.107), wave("BACKGROUNDSND", 1, 4.667),
    // The message label's font.
    ResourceSpec{"label_font", Format::Font},
};
// clang-format on

constexpr std::array<FrameArraySpec, 3> kFrameArrays = {{{"animation1", 5}, {"animation2", 10}, {"animation3", 10}}};

}  // namespace

std::span<const ResourceSpec> resourceSpecs() { return kSpecs; }

bool isPicture(const ResourceSpec& spec) { return spec.format == Format::Gif || spec.format == Format::Jpeg; }

const ResourceSpec* findSpec(std::string_view name) {
    for (const auto& spec : kSpecs)
        if (spec.name == name) return &spec;
    return nullptr;
}

std::size_t specIndex(std::string_view name) {
    const ResourceSpec* spec = findSpec(name);
    // A missing resource is a fault of the program itself, never of the player's input.
    if (!spec) ui::fail("no built-in resource named " + std::string(name));
    return std::size_t(spec - kSpecs.data());
}

std::span<const FrameArraySpec> frameArraySpecs() { return kFrameArrays; }

std::string frameName(std::string_view array, int index) { return std::string(array) + "_" + std::to_string(index); }

}  // namespace media
