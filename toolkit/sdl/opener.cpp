#include "toolkit/sdl/opener.h"

#include <SDL.h>

#if defined(__unix__) && !defined(__APPLE__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;
#endif

namespace sdl {

#if defined(__unix__) && !defined(__APPLE__)

void openInBrowser(const std::string& address) {
    // SDL's own opener lets xdg-open write into the game's terminal: with no browser set up it
    // complains there at every click, and the player is shown nothing either way.
    posix_spawn_file_actions_t quiet;
    if (posix_spawn_file_actions_init(&quiet) != 0) return;
    posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open", argument = address;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t opener = 0;
    const int failed = posix_spawnp(&opener, program.c_str(), &quiet, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) return;
    // The opener may live as long as the browser it starts: wait for it beside the game, so that
    // it leaves no zombie behind when it ends.
    std::thread([opener] { waitpid(opener, nullptr, 0); }).detach();
}

#else

void openInBrowser(const std::string& address) { SDL_OpenURL(address.c_str()); }

#endif

}  // namespace sdl
