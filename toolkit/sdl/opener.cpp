#include "toolkit/sdl/opener.h"

#include <SDL.h>

#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <new>
#include <vector>

extern char** environ;
#endif

namespace sdl {

// emcc defines __unix__ as well, but a page starts no program (posix_spawnp does not even link).
#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)

namespace {

// The openers started that have not ended yet. The opener may live as long as the browser it
// starts; the event loop reaps each one that has ended, so that none is left a zombie, and no
// thread waits for it: a thread a click would be one more click away from the system's limit.
std::vector<pid_t> running;

}  // namespace

void openInBrowser(const std::string& address) {
    // Room to note the opener is made first: one that could not be noted would never be reaped.
    try {
        running.reserve(running.size() + 1);
    } catch (const std::bad_alloc&) {
        return;
    }
    // SDL's own opener lets xdg-open write into the game's terminal: with no browser set up it
    // complains there at every click, and the player is shown nothing either way.
    posix_spawn_file_actions_t quiet;
    if (posix_spawn_file_actions_init(&quiet) != 0) return;
    pid_t opener = 0;
    char program[] = "xdg-open";
    char* arguments[] = {program, const_cast<char*>(address.c_str()), nullptr};
    // An opener that cannot be started (none installed, too many processes, no memory) is ignored.
    if (posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0) == 0 &&
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0) == 0 &&
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0) == 0 &&
        posix_spawnp(&opener, program, &quiet, nullptr, arguments, environ) == 0)
        running.push_back(opener);
    posix_spawn_file_actions_destroy(&quiet);
}

void reapOpeners() {
    // Done with it when it has ended, or when it is somehow no child of ours.
    std::erase_if(running, [](pid_t opener) { return waitpid(opener, nullptr, WNOHANG) != 0; });
}

#else

// Elsewhere SDL's opener is the desktop's own; in the browser it opens the address in a new tab.
void openInBrowser(const std::string& address) { SDL_OpenURL(address.c_str()); }
void reapOpeners() {}

#endif

}  // namespace sdl
