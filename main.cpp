#include "game/frmMain.h"
#include "ui/sdl/app.h"

int main(int, char**) {
    sdl::App app;
    frmMain window(app);
    return app.run(window);
}
