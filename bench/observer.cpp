// Watches a program's window from outside, as the X server sees it. It starts the program, waits
// for its window to be mapped and for the damage that first covers the whole window (its first
// frame), and prints the time from the start of the program to that frame. With --click it then
// clicks (through XTest) at each given point of the window in turn and prints the time from each
// button release to the first damage that covers the point.
//
// With --compositor the program shows on a compositor that is itself a window of this X server
// (weston's X11 back end): its first frame is the first repaint of a window already there after
// the start (the compositor repaints only for what its clients send). A client's frame shows only
// while it is connected, so the program is not expected to end by itself: it is ended then, and
// its peak memory read as it ends.
//
// Usage: observer [--click X,Y]... [--run-ms MS] [--compositor] -- PROGRAM [ARGUMENT]...
// Prints lines of "name value": first_frame_ms, map_to_frame_ms (from the window's map to that
// frame: how long it showed black or stale), click_ms (one per click that changed pixels),
// missed_clicks, and peak_rss_kib when the program ends by itself within a few seconds of its first
// frame (the programs the start-up benchmark runs stop there), or, with --run-ms, the peak of its
// whole run when it is ended that long after its first frame; a program still running after the
// clicks is ended. Status 1 with a line on stderr when no frame was seen.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A window may be gone before its damage is asked for (a short-lived one SDL makes, or the program's
// window at its end): such errors concern only windows that no longer matter.
int ignoreError(Display*, XErrorEvent*) { return 0; }

[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "observer: %s\n", message.c_str());
    std::exit(1);
}

// A top-level window of the program and which of its pixels have been drawn since it was mapped.
struct Watched {
    int width = 0, height = 0;
    bool mapped = false;
    double mappedAt = 0;
    std::vector<bool> drawn;
    long drawnCount = 0;

    void markDrawn(const XRectangle& area) {
        for (int y = std::max(0, int(area.y)); y < std::min(height, area.y + area.height); ++y)
            for (int x = std::max(0, int(area.x)); x < std::min(width, area.x + area.width); ++x)
                if (!drawn[std::size_t(y) * std::size_t(width) + std::size_t(x)]) {
                    drawn[std::size_t(y) * std::size_t(width) + std::size_t(x)] = true;
                    ++drawnCount;
                }
    }
    bool covered() const { return width > 0 && drawnCount == long(width) * height; }
};

class Observer {
public:
    Observer() {
        display_ = XOpenDisplay(nullptr);
        if (!display_) die("cannot open the display");
        int error = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error)) die("the X server has no Damage extension");
        XSetErrorHandler(ignoreError);
        root_ = DefaultRootWindow(display_);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XSync(display_, False);
    }

    // Watches the windows already there, and takes their first repaint for the program's frame.
    void watchCompositor() {
        compositor_ = true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, root_, &root, &parent, &children, &count))
            for (unsigned k = 0; k < count; ++k) XDamageCreate(display_, children[k], XDamageReportRawRectangles);
        if (children) XFree(children);
        // What is drawn before the start (the window of a program that has just ended going away)
        // is let pass: the start waits until nothing has been drawn for 150 ms.
        for (double quietSince = nowMs(); nowMs() - quietSince < 150;) {
            XSync(display_, False);
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                quietSince = nowMs();
            }
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, 10);
        }
    }

    void start(char** argv) {
        started_ = nowMs();
        child_ = fork();
        if (child_ < 0) die("cannot fork");
        if (child_ == 0) {
            close(ConnectionNumber(display_));
            execvp(argv[0], argv);
            std::perror(argv[0]);
            _exit(127);
        }
    }

    // Handles events until `done` holds or `timeoutMs` passes; false on a timeout or when the
    // program ended first.
    template <typename Done>
    bool waitFor(Done done, double timeoutMs) {
        const double until = nowMs() + timeoutMs;
        while (!done()) {
            if (!XPending(display_)) {
                if (ended()) return done();
                const double left = until - nowMs();
                if (left <= 0) return false;
                pollfd fd{ConnectionNumber(display_), POLLIN, 0};
                poll(&fd, 1, std::min(int(left) + 1, 5));
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            handle(event);
        }
        return true;
    }

    std::optional<double> firstFrameMs() const { return firstFrame_; }
    double mapToFrameMs() const { return mapToFrame_; }
    Window window() const { return window_; }

    // Clicks at (x, y) inside the window and returns the time from the release to the first
    // damage covering that point, or nothing when no pixel there changed within a second.
    std::optional<double> click(int x, int y) {
        int rootX = 0, rootY = 0;
        Window child;
        XTranslateCoordinates(display_, window_, root_, x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XSync(display_, False);
        settle(40);  // the press reaches the program well before the release
        clickPoint_ = {x, y};
        clickChanged_.reset();
        clickSent_ = nowMs();
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
        waitFor([&] { return clickChanged_.has_value(); }, 1000);
        clickPoint_.reset();
        return clickChanged_;
    }

    // Lets events flow for a while (so the program is idle again).
    void settle(double ms) {
        waitFor([] { return false; }, ms);
    }

    bool ended() {
        if (status_) return true;
        int status = 0;
        rusage usage{};
        if (wait4(child_, &status, WNOHANG, &usage) == child_) {
            status_ = status;
            peakRssKib_ = usage.ru_maxrss;
        }
        return status_.has_value();
    }
    std::optional<long> peakRssKib() const { return peakRssKib_; }
    void end() {
        if (ended()) return;
        kill(child_, SIGTERM);
        int status = 0;
        rusage usage{};
        if (wait4(child_, &status, 0, &usage) == child_) {
            status_ = status;
            peakRssKib_ = usage.ru_maxrss;
        }
    }

private:
    void handle(const XEvent& event) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root_) {
            // Watched from its creation, so no drawing after the map can be missed.
            Watched& watched = windows_[event.xcreatewindow.window];
            watched.width = event.xcreatewindow.width;
            watched.height = event.xcreatewindow.height;
            XDamageCreate(display_, event.xcreatewindow.window, XDamageReportRawRectangles);
        } else if (event.type == ConfigureNotify) {
            if (auto it = windows_.find(event.xconfigure.window); it != windows_.end()) {
                it->second.width = event.xconfigure.width;
                it->second.height = event.xconfigure.height;
            }
        } else if (event.type == MapNotify) {
            if (auto it = windows_.find(event.xmap.window); it != windows_.end()) {
                Watched& watched = it->second;
                watched.mapped = true;
                watched.mappedAt = nowMs();
                watched.drawn.assign(std::size_t(watched.width) * std::size_t(watched.height), false);
                watched.drawnCount = 0;
            }
        } else if (event.type == damageEvent_ + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const double at = nowMs();
            if (compositor_) {
                if (!firstFrame_) firstFrame_ = at - started_;
                return;
            }
            auto it = windows_.find(damage.drawable);
            if (it == windows_.end() || !it->second.mapped) return;
            if (!firstFrame_) {
                it->second.markDrawn(damage.area);
                if (it->second.covered()) {
                    firstFrame_ = at - started_;
                    mapToFrame_ = at - it->second.mappedAt;
                    window_ = damage.drawable;
                }
            } else if (clickPoint_ && damage.drawable == window_ && !clickChanged_) {
                const auto [x, y] = *clickPoint_;
                const XRectangle& a = damage.area;
                if (x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height) clickChanged_ = at - clickSent_;
            }
        }
    }

    Display* display_ = nullptr;
    bool compositor_ = false;
    Window root_ = 0;
    int damageEvent_ = 0;
    pid_t child_ = -1;
    double started_ = 0;
    std::map<Window, Watched> windows_;
    std::optional<double> firstFrame_;
    double mapToFrame_ = 0;
    Window window_ = 0;
    std::optional<std::pair<int, int>> clickPoint_;
    double clickSent_ = 0;
    std::optional<double> clickChanged_;
    std::optional<int> status_;
    std::optional<long> peakRssKib_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<int, int>> clicks;
    double runMs = 0;
    bool compositor = false;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        int x = 0, y = 0;
        if (std::strcmp(argv[i], "--compositor") == 0) {
            compositor = true;
        } else if (std::strcmp(argv[i], "--click") == 0 && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%d,%d", &x, &y) == 2) {
            clicks.emplace_back(x, y);
            ++i;
        } else if (std::strcmp(argv[i], "--run-ms") == 0 && i + 1 < argc) {
            runMs = std::atof(argv[++i]);
        } else {
            die(std::string("unknown argument ") + argv[i]);
        }
    }
    if (i + 1 >= argc) die("usage: observer [--click X,Y]... [--run-ms MS] [--compositor] -- PROGRAM [ARGUMENT]...");

    Observer observer;
    if (compositor) observer.watchCompositor();
    observer.start(argv + i + 1);
    if (!observer.waitFor([&] { return observer.firstFrameMs().has_value(); }, 10000)) {
        observer.end();
        die("no first frame within 10 s");
    }
    std::printf("first_frame_ms %.3f\n", *observer.firstFrameMs());
    std::printf("map_to_frame_ms %.3f\n", observer.mapToFrameMs());

    if (!clicks.empty()) {
        observer.settle(200);
        int missed = 0;
        for (const auto& [x, y] : clicks) {
            if (const auto taken = observer.click(x, y))
                std::printf("click_ms %.3f\n", *taken);
            else
                ++missed;
            observer.settle(60);
        }
        std::printf("missed_clicks %d\n", missed);
    }

    if (runMs > 0) {
        observer.settle(runMs);
        observer.end();
    } else if (compositor) {
        observer.end();
    } else if (clicks.empty()) {
        observer.waitFor([&] { return observer.ended(); }, 5000);
    }
    const bool peakOfItsOwn = observer.ended();
    observer.end();
    if (peakOfItsOwn || runMs > 0 || compositor)
        if (const auto peak = observer.peakRssKib()) std::printf("peak_rss_kib %ld\n", *peak);
    std::fflush(stdout);
    return 0;
}
