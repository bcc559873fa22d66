#pragma once
// An X server of the test's own (Xvfb on a display it picks itself), so that a window test can
// ask for a screen of a given size and never touches the developer's display. SDL is stopped
// before DISPLAY changes and again before the server ends, so it never talks to a dead server.
#include <sys/types.h>

#include <string>

class OwnDisplay {
public:
    // Starts Xvfb with one screen of the given size; ready() is false when it could not start.
    OwnDisplay(int width, int height);
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    bool ready() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    // Why it is not ready, for the skip message.
    const std::string& problem() const { return problem_; }

private:
    pid_t pid_ = -1;
    std::string name_, problem_, previous_;
    bool hadPrevious_ = false;
};
