// The banner picture the page shows before the game starts, the game's own bytes at the page's
// scale: the page makes an image of them while it waits for the first click.
#include <emscripten.h>

#include <cstdint>

#include "media/catalogue.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE const std::uint8_t* nebulark_banner(int scale) {
    return media::sharedPicture("imgHeader")->encodedAt(scale).data();
}

EMSCRIPTEN_KEEPALIVE int nebulark_banner_size(int scale) {
    return int(media::sharedPicture("imgHeader")->encodedAt(scale).size());
}
}
