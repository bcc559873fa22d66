// Prints every control of the main window as "name left top width height", one a line, in
// stacking order: the program tests read the window's layout from here instead of copying it.
#include <cstdio>

#include "game/frmMain.h"
#include "support/recording_services.h"

int main() {
    RecordingServices services;
    frmMain window(services);
    for (const ui::Control* control : window.controls())
        std::printf("%s %d %d %d %d\n", control->name.c_str(), control->left.value(), control->top.value(), control->width,
                    control->height);
}
