// The banner picture the page shows before the game starts, the game's own bytes at the page's
// scale (or the largest the build carries below it): the page makes an image of them while it
// waits for the first click.
#include <emscripten.h>

#include <cstdint>
#include <span>

#include "media/catalogue.h"

namespace {

std::span<const std::uint8_t> banner(int scale) {
    const ui::Bitmap& picture = *media::sharedPicture("imgHeader");
    while (scale > 1 && picture.encodedAt(scale).empty()) --scale;
    return picture.encodedAt(scale);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const std::uint8_t* nebulark_banner(int scale) { return banner(scale).data(); }

EMSCRIPTEN_KEEPALIVE int nebulark_banner_size(int scale) { return int(banner(scale).size()); }
}
