#include "toolkit/sdl/app.h"

#include <SDL_ttf.h>

#include "toolkit/sdl/clock.h"
#include "toolkit/sdl/density.h"
#include "toolkit/sdl/display.h"
#include "toolkit/sdl/fatal.h"
#include "toolkit/sdl/opener.h"
#include "toolkit/sdl/process.h"
#include "toolkit/sdl/x11_icon.h"
#include "toolkit/sdl/x11_present.h"

namespace sdl {
namespace {

// A picture with its transparent colour as an RGBA surface, for the icon and the cursor.
SDL_Surface* rgbaPicture(const ui::Bitmap& picture, int scale) {
    SDL_Surface* decoded = decodePicture(picture, scale);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) fatal("cannot convert a built-in picture");
    return rgba;
}

}  // namespace

App::App(int clientWidth, int clientHeight, const ui::ScaleRequest& scale,
         std::vector<ui::PictureRef> decodeWhileStarting)
    : quickStart_(std::make_unique<QuickStart>(std::move(decodeWhileStarting),
                                               scaleGuessBeforeVideo(scale, clientWidth, clientHeight))) {
    startVideo();
    SDL_AddEventWatch(noteEvent, this);
    scale_ = chooseWindowScale(scale, clientWidth, clientHeight);
    const OpenedWindow opened = openWindow(clientWidth * scale_, clientHeight * scale_);
    window_ = opened.window;
    surface_ = opened.surface;
    x11_ = std::make_unique<X11Presenter>(window_);
    wait_ = std::make_unique<X11Wait>(window_);
    keepOnScreen(window_);

    // No sound device is no reason to stop: the game then plays in silence.
    sound_.open();
}

App::~App() {
    SDL_DelEventWatch(noteEvent, this);
    // The sound fades out but the device is left open: closing it waits three buffers for SDL's
    // audio thread, and the program is ending anyway, so the system reclaims it.
    sound_.fadeOut();
    painter_.reset();
    x11_.reset();
    wait_.reset();
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
    if (window_) SDL_DestroyWindow(window_);
}

void App::present(bool everything) {
    bool shown;
    if (everything || presentFailed_ || surfaceReplaced_) {
        painter_->paint(*form_);
        shown = SDL_UpdateWindowSurface(window_) == 0;
    } else if (exposed_) {
        // The window's surface still holds the last frame, brought up to date now: it is sent
        // again whole, and nothing is decoded or drawn anew.
        painter_->paintChanges(*form_);
        painter_->settle();
        shown = SDL_UpdateWindowSurface(window_) == 0;
    } else {
        // A read-out's next frame is copied on the X server from its picture there, and drawn
        // into the window's surface only when something needs the surface whole.
        const std::span<const ChangedArea> areas = painter_->paintChanges(*form_, x11_->works());
        if (areas.empty()) return;
        shown = x11_->show(surface_, areas);
        if (!shown) {
            painter_->settle();
            shown = showThroughSdl(areas);
        }
    }
    exposed_ = false;
    surfaceReplaced_ = false;
    form_->needsRedraw = false;
    // A frame that did not reach the screen (the window's surface was replaced, say) is no reason
    // to stop: the next one is drawn whole, on the window's surface as it is then.
    presentFailed_ = !shown;
    if (!shown) renewSurface();
}

bool App::showThroughSdl(std::span<const ChangedArea> areas) {
    std::vector<SDL_Rect> rects;
    for (const ChangedArea& area : areas) rects.push_back(area.rect);
    return SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size())) == 0;
}

void App::renewSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) fatal("cannot get the window's surface");
    if (surface == surface_) return;
    surface_ = surface;
    painter_ = std::make_unique<Painter>(surface_, form_->LabelFont, scale_);
}

int App::run(ui::Form& form, bool stopAfterFirstFrame) {
    start(form);
    if (stopAfterFirstFrame) return 0;
    while (!ended_) {
        int timeout = -1;
        if (const auto deadline = form.nextDeadline()) {
            const std::uint64_t now = ticksMs();
            timeout = *deadline > now ? int(*deadline - now) : 0;  // whole milliseconds, never early
        }
        if (!toPrepare_.empty()) timeout = 0;  // the wait only looks for events
        if ((sound_.asleep() || !sound_.isOpen()) && wait_->works()) {
            // Asleep or absent, the sound device posts nothing, so only the display and signals can
            // end the wait, and a timer falling due needs nothing of SDL.
            if (eventsQueued() || wait_->sleep(timeout)) yield();
        } else {
            // The wait has read every event the display had sent: the rest are taken from SDL's
            // queue without asking the display again.
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, timeout)) handle(event);
            handleQueued();
        }
        afterEvents();
        prepareNext();
    }
    return 0;
}

void App::prepareNext() {
    if (ended_ || toPrepare_.empty() || eventsQueued()) return;
    const std::function<void()> next = std::move(toPrepare_.back());
    toPrepare_.pop_back();
    next();
}

void App::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: form_->close(); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                form_->close();
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                exposed_ = true;
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // SDL replaces the window's surface after a resize (a window manager may impose one),
                // perhaps at the same address: it is drawn whole.
                renewSurface();
                surfaceReplaced_ = true;
            }
            break;
        case SDL_MOUSEMOTION: updateCursor(logical(event.motion.x), logical(event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                pressed_ = form_->controlAt(logical(event.button.x), logical(event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A click is a press and a release on the same control.
            if (event.button.button == SDL_BUTTON_LEFT) {
                const int x = logical(event.button.x), y = logical(event.button.y);
                const bool same = pressed_ && pressed_ == form_->controlAt(x, y);
                pressed_ = nullptr;
                if (same) form_->click(x, y);
            }
            break;
        default: break;
    }
}

void App::updateCursor(int x, int y) {
    SDL_Cursor* arrow = arrowCursor_ ? arrowCursor_ : SDL_GetDefaultCursor();
    SDL_Cursor* wanted = form_->cursorAt(x, y) == ui::Cursor::Hand && handCursor_ ? handCursor_ : arrow;
    if (wanted && SDL_GetCursor() != wanted) SDL_SetCursor(wanted);
}

std::uint64_t App::ticksMs() { return steadyMs(); }

std::uint64_t App::timeOfDay() { return timeOfDayNs(); }

void App::stopSound() { sound_.stop(); }
void App::playWave(std::span<const std::uint8_t> wave) { sound_.play(wave); }

void App::openUrl(const std::string& address) { openInBrowser(address); }

void App::yield() {
    SDL_PumpEvents();
    handleQueued();
}

bool App::eventsQueued() const {
    return eventAdded_.load(std::memory_order_relaxed) && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

int SDLCALL App::noteEvent(void* app, SDL_Event*) {
    // SDL calls its watchers just before it queues the event. Only the idle wait trusts this
    // note, and only the main thread queues events while it waits: the sound device, the one
    // other thread that does, is asleep then.
    static_cast<App*>(app)->eventAdded_.store(true, std::memory_order_relaxed);
    return 0;
}

void App::handleQueued() {
    // Taken straight off the queue: SDL_PollEvent would stop at the end-of-round marker that an
    // earlier pump has queued, leaving waiting events behind, and would ask the display again.
    eventAdded_.store(false, std::memory_order_relaxed);  // an event a handler queues notes itself again
    SDL_Event event;
    while (!ended_ && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) handle(event);
}

void App::endProgram() {
    ended_ = true;
    sound_.fadeOut();
}

void App::dress(const ui::Form& form) {
    SDL_SetWindowTitle(window_, form.Caption.c_str());
    painter_ = std::make_unique<Painter>(surface_, form.LabelFont, scale_);
}

void App::start(ui::Form& form) {
    form_ = &form;
    dress(form);
    form.load();
    if (ended_) return;
    SDL_ShowWindow(window_);
    present(true);
    quickStart_.reset();
    giveIcon(form);
    makeCursors(form);
    x11_->shareMemory(surface_);
    // What the first shot, the first message or the next read-out frame will draw is made ready
    // while the player looks at the window, so that none of those frames waits for the system's
    // memory, a decoder, the connection to the X server or the font: first the memory shared with
    // the X server, then the pictures in their order, the server's copies of the read-outs'
    // frames, and the text.
    toPrepare_.push_back([this] { painter_->prepareText(); });
    for (auto alone = form.ShownAlone.rbegin(); alone != form.ShownAlone.rend(); ++alone)
        toPrepare_.push_back([this, picture = alone->get()] { x11_->keep(*picture, painter_->asCopied(*picture)); });
    for (auto later = form.DrawnLater.rbegin(); later != form.DrawnLater.rend(); ++later)
        toPrepare_.push_back([this, picture = later->get()] { painter_->prepare(*picture); });
    toPrepare_.push_back([this] { x11_->touchSharedMemory(); });
    windowIsUp();
}

void App::makeCursors(const ui::Form& form) {
    // After the first frame, as the icon: the pointer enters the window only once it is shown, and
    // the first motion event, which SDL sends on entering, is handled after this.
    arrowCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);  // else the desktop's default arrow stays
    if (form.HandCursor.picture) {
        SDL_Surface* hand = rgbaPicture(*form.HandCursor.picture, scale_);
        handCursor_ = SDL_CreateColorCursor(hand, form.HandCursor.hotX * scale_, form.HandCursor.hotY * scale_);
        SDL_FreeSurface(hand);
    }
}

void App::giveIcon(const ui::Form& form) {
    // After the first frame, when the pictures it drew have been let go, so that the icon adds
    // nothing to the memory the start-up needs at its peak. Where the desktop takes several sizes,
    // it gets each drawn at its own size; elsewhere SDL gives it the one picture.
    if (offerIconSizes(window_, form.IconSizes) || !form.Icon) return;
    SDL_Surface* icon = rgbaPicture(*form.Icon, scale_);
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void App::pump() {
    SDL_PumpEvents();
    handleQueued();
    afterEvents();
}

void App::afterEvents() {
    if (!ended_ && endRequested()) form_->close();
    if (ended_) return;
    reapOpeners();
    // The sound device posts an event when it falls quiet, so this runs then at the latest.
    sound_.sleepWhenQuiet();
    form_->runTimers();
    if (!ended_ && (form_->needsRedraw || exposed_ || presentFailed_ || surfaceReplaced_)) present();
}

}  // namespace sdl
