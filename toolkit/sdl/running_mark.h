#pragma once
// While the game runs it holds a mark, named by the app id, that its Windows installer and
// uninstaller look for: neither replaces nor removes the program under a running game. Elsewhere
// the package manager needs no such mark, and holding it does nothing.

namespace sdl {

#ifdef _WIN32
void holdRunningMark(const char* appId);
#else
inline void holdRunningMark(const char*) {}
#endif

}  // namespace sdl
