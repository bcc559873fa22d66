// The running game's mark on Windows: a named mutex, which Windows closes when the process ends,
// however it ends. It is in the global namespace, so that an installer run by another user, or
// elevated, sees it as well.
#include "toolkit/sdl/running_mark.h"

#include <windows.h>

#include <string>

namespace sdl {

void holdRunningMark(const char* appId) {
    const std::string name = std::string("Global\\") + appId;
    CreateMutexA(nullptr, FALSE, name.c_str());
}

}  // namespace sdl
