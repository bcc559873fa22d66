#include "support/own_display.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

OwnDisplay::OwnDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        problem_ = "no pipe";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        // Ends with the test, even one that crashes: left running, it would hold the output that
        // ctest reads, and ctest would wait for it until its timeout.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        problem_ = "cannot fork";
        return;
    }
    // Xvfb writes its display number once it accepts connections; nothing comes if it fails.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c;
    while (poll(&ready, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        problem_ = "Xvfb did not start (is the package xvfb installed?)";
        return;
    }
    if (const char* old = std::getenv("DISPLAY")) previous_ = old, hadPrevious_ = true;
    SDL_Quit();
    name_ = ":" + number;
    setenv("DISPLAY", name_.c_str(), 1);
}

OwnDisplay::~OwnDisplay() {
    SDL_Quit();
    if (pid_ > 0) {
        // An Xvfb busy with a client that is going away can let a SIGTERM pass unheeded: after 5 s
        // it is killed, so that the test never waits for its server until ctest's timeout.
        kill(pid_, SIGTERM);
        for (int i = 0; i < 250 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) usleep(20000);
        if (waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    if (hadPrevious_)
        setenv("DISPLAY", previous_.c_str(), 1);
    else if (ready())
        unsetenv("DISPLAY");
}
