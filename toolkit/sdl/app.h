#pragma once
// The SDL2 back end: the one window, its surface, cursor and icon, the event loop and the real
// services (clocks, sound, web opener, yield, end).
#include <SDL.h>

#include <atomic>
#include <functional>
#include <memory>

#include "toolkit/form.h"
#include "toolkit/scale_choice.h"
#include "toolkit/sdl/painter.h"
#include "toolkit/sdl/quick_start.h"
#include "toolkit/sdl/sound_device.h"
#include "toolkit/sdl/x11_present.h"
#include "toolkit/sdl/x11_wait.h"
#include "toolkit/services.h"

namespace sdl {

class App : public ui::Services {
public:
    // Starts SDL and opens the window, hidden until a form is started in it; a failure ends the
    // program with one line on stderr and status 1. The client size is in the form's pixels; the
    // window has scale() physical pixels for each, the scale chosen from the request and the desktop.
    // The pictures given are decoded on a second thread while SDL starts.
    App(int clientWidth, int clientHeight, const ui::ScaleRequest& scale = {},
        std::vector<ui::PictureRef> decodeWhileStarting = {});
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Loads the form, shows the window and handles events until the program ends. Returns the
    // exit status. The start-up benchmark's build stops right after the first frame is presented.
    int run(ui::Form& form, bool stopAfterFirstFrame = false);

    SDL_Window* window() const { return window_; }
    int scale() const { return scale_; }
    // The window's own surface, which every frame is drawn into, brought up to date with the
    // places only the X server was sent.
    SDL_Surface* surface() const {
        if (painter_) painter_->settle();
        return surface_;
    }
    // For tests that drive the real window step by step: start() loads the form and shows its first
    // frame without entering the loop; pump() handles the pending events, runs the timers that are
    // due and presents a new frame when something changed.
    void start(ui::Form& form);
    void pump();

    // ui::Services
    std::uint64_t ticksMs() override;
    std::uint64_t timeOfDay() override;
    void stopSound() override;
    void playWave(std::span<const std::uint8_t> wave) override;
    void openUrl(const std::string& address) override;
    void yield() override;
    void endProgram() override;

private:
    // The title, hand cursor and label font the form asks for.
    void dress(const ui::Form& form);
    // The window's icon, in every size the form has.
    void giveIcon(const ui::Form& form);
    void makeCursors(const ui::Form& form);
    void handle(const SDL_Event& event);
    void updateCursor(int x, int y);
    // A window pixel as the form's pixel: each form pixel covers scale() by scale() of the window's.
    int logical(int physical) const { return physical >= 0 ? physical / scale_ : (physical + 1) / scale_ - 1; }
    // Draws and shows what changed since the last frame; or sends the whole surface again when the
    // window was uncovered; or draws everything when asked, when the last frame did not reach the
    // screen, or on a surface SDL replaced.
    void present(bool everything = false);
    bool showThroughSdl(std::span<const ChangedArea> areas);  // false when SDL could not
    // Handles the events already in SDL's queue, without reading more from the display.
    void handleQueued();
    // Whether SDL's queue holds an event. SDL tells its watchers of every event it queues, so
    // while none has come since the queue was last emptied, the queue's lock is not taken.
    bool eventsQueued() const;
    static int SDLCALL noteEvent(void* app, SDL_Event* event);
    // After the events: a request to end, the openers that ended, the sound device's sleep, the
    // timers that are due and the frame.
    void afterEvents();
    // Takes the window's surface afresh after SDL replaced it, with a painter for it.
    void renewSurface();
    // Does the next piece of what later frames will need, when no event waits.
    void prepareNext();

    int scale_ = 1;
    std::unique_ptr<QuickStart> quickStart_;  // until the first frame is up
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<X11Presenter> x11_;  // shows partial frames on X11
    std::unique_ptr<X11Wait> wait_;      // the idle wait on X11
    SDL_Cursor* handCursor_ = nullptr;
    SDL_Cursor* arrowCursor_ = nullptr;
    std::unique_ptr<Painter> painter_;
    // What later frames will need (pictures, the label's font), made ready one piece at a time
    // while the program idles; taken from the back.
    std::vector<std::function<void()>> toPrepare_;
    sound::SoundDevice sound_;
    ui::Form* form_ = nullptr;
    const ui::Control* pressed_ = nullptr;  // the control under the pointer when the button went down
    std::atomic<bool> eventAdded_{true};  // an event was queued since handleQueued() last emptied the queue
    bool ended_ = false;
    bool exposed_ = false;          // shown again: the last frame is sent again
    bool surfaceReplaced_ = false;  // by SDL after a resize: the next frame is drawn whole
    bool presentFailed_ = false;
};

}  // namespace sdl
