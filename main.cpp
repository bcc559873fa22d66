#include "game/frmMain.h"
#include "ui/sdl/app.h"

int main(int, char**) {
    sdl::App app;
    frmMain window(app);
#ifdef NEBULARK_FIRST_FRAME_ONLY
    return app.run(window, true);
#else
    return app.run(window);
#endif
}
