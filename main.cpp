#include "game/frmMain.h"
#include "toolkit/sdl/app.h"

int main(int, char**) {
    sdl::App app(frmMain::ClientWidth, frmMain::ClientHeight);
    frmMain window(app);
#ifdef NEBULARK_FIRST_FRAME_ONLY
    return app.run(window, true);
#else
    return app.run(window);
#endif
}
