#pragma once
// The SDL2 back end: the one window, its cursor and icon, the event loop and the real services
// (clocks, sound, web opener, yield, end). Frames are drawn by the painter into the presenter's
// surface, which always holds the whole frame, and shown by the presenter; the loop sleeps in the
// event wait. Both seams are SDL's own unless a platform offers faster ones (seams.h).
#include <SDL.h>

#include <memory>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/scale_choice.h"
#include "toolkit/sdl/painter.h"
#include "toolkit/sdl/pictures_ahead.h"
#include "toolkit/sdl/seams.h"
#include "toolkit/sdl/sound_device.h"
#include "toolkit/services.h"

namespace sdl {

class App : public ui::Services {
public:
    // Starts SDL and opens the window, hidden until a form is started in it; a failure ends the
    // program with one line on stderr and status 1. The client size is in the form's pixels; the
    // window has scale() physical pixels for each, the scale chosen from the request and the desktop.
    App(int clientWidth, int clientHeight, const ui::ScaleRequest& scale = {});
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Loads the form, shows the window and handles events until the program ends. Returns the
    // exit status. The start-up benchmark's build stops right after the first frame is presented.
    int run(ui::Form& form, bool stopAfterFirstFrame = false);

    SDL_Window* window() const { return window_; }
    int scale() const { return scale_; }
    // The surface every frame is drawn into; it holds the whole frame.
    SDL_Surface* surface() const { return painter_ ? painter_->target() : presenter_->surface(); }
    // Which presenter and which wait run, for the tests and benchmarks that check a fast path.
    const Presenter& presenter() const { return *presenter_; }
    const EventWait& eventWait() const { return *wait_; }
    // For tests that drive the real window step by step: start() loads the form and shows its first
    // frame without entering the loop (two more threads help draw that frame, and are gone after it); pump() handles
    // the pending events, runs the timers that are due and presents a new frame when something changed.
    void start(ui::Form& form);
    void pump();

    // ui::Services
    std::uint64_t ticksMs() override;
    std::uint64_t timeOfDay() override;
    void stopSound() override;
    void playWave(std::span<const std::uint8_t> wave) override;
    void openUrl(const std::string& address) override;
    void yield() override;
    void keepSoundPlaying() override;
    void endProgram() override;

private:
    // The window's icon, in every size the form has.
    void giveIcon(const ui::Form& form);
    void makeCursors(const ui::Form& form);
    void handle(const SDL_Event& event);
    void updateCursor(int x, int y);
    // A window coordinate as the form's pixel: each form pixel covers scale() by scale() of the
    // surface's, and the surface may have several pixels for each of the window's coordinates.
    int logical(int coordinate) const;
    // Takes the presenter's surface and, when it is a new one, a painter for it; true when the next
    // frame must be drawn whole.
    bool takeSurface();
    // Draws what changed since the last frame and shows it; or draws everything when the last frame
    // did not reach the screen, or on a new surface; or shows the whole surface again when the
    // window was uncovered.
    void present();
    void showWhole();
    // Handles the events already in SDL's queue, without reading more from the display.
    void handleQueued();
    // After the events: a request to end, the openers that ended, the sound device's sleep, the
    // timers that are due and the frame.
    void afterEvents();
    // Opens the label's font and draws its letters once, when no event waits.
    void prepareText();

    int clientWidth_, clientHeight_;
    int scale_ = 1;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Presenter> presenter_;
    std::unique_ptr<EventWait> wait_;
    SdlEventWait sdlWait_;         // while another thread may push events that wait_ does not see
    int pixelsPerCoordinate_ = 1;  // of the surface, for each of the window's coordinates
    SDL_Cursor* handCursor_ = nullptr;
    SDL_Cursor* arrowCursor_ = nullptr;
    std::unique_ptr<Painter> painter_;
    bool textPrepared_ = true;  // until the first frame is up
    bool fontPrepared_ = false;
    sound::SoundDevice sound_;
    ui::Form* form_ = nullptr;
    const ui::Control* pressed_ = nullptr;  // the control under the pointer when the button went down
    bool ended_ = false;
    bool exposed_ = false;      // shown again: the last frame is sent again, whole
    bool redrawWhole_ = false;  // the surface was replaced, or the last frame did not reach the screen
};

}  // namespace sdl
