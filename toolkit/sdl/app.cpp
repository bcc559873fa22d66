#include "toolkit/sdl/app.h"

#include <algorithm>
#include <cstring>

#include "toolkit/sdl/clock.h"
#include "toolkit/sdl/display.h"
#include "toolkit/sdl/fatal.h"
#include "toolkit/sdl/opener.h"
#include "toolkit/sdl/process.h"

#ifdef NEBULARK_HAVE_X11
#include "toolkit/sdl/x11/x11.h"
#endif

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

App::App(int clientWidth, int clientHeight, const ui::ScaleRequest& scale)
    : clientWidth_(clientWidth), clientHeight_(clientHeight) {
    startVideo();
    Seams seams = openWindowWithSeams(clientWidth, clientHeight, scale);
    window_ = seams.window;
    scale_ = seams.scale;
    presenter_ = std::move(seams.presenter);
    wait_ = std::move(seams.wait);
    // No sound device is no reason to stop: the game then plays in silence.
    sound_.open();
}

App::~App() {
    // The sound device fades out and is left open by its own destructor, after the window.
    painter_.reset();
    presenter_.reset();
    wait_.reset();
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
    if (window_) SDL_DestroyWindow(window_);
}

int App::logical(int coordinate) const {
    const int physical = coordinate * pixelsPerCoordinate_;
    return physical >= 0 ? physical / scale_ : (physical + 1) / scale_ - 1;
}

bool App::takeSurface() {
    SDL_Surface* surface = presenter_->surface();
    if (!surface) fatal("cannot get the window's surface");
    if (painter_ && surface == painter_->target()) return false;
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    pixelsPerCoordinate_ = std::max(1, width > 0 ? surface->w / width : 1);
    painter_ = std::make_unique<Painter>(surface, form_->LabelFont, scale_);
    return true;
}

void App::present() {
    // SDL replaces the window's surface after a resize (a window manager may impose one), perhaps at
    // the same address: it is drawn whole.
    const bool everything = takeSurface() || redrawWhole_;
    redrawWhole_ = false;
    form_->needsRedraw = false;
    if (everything) {
        painter_->paint(*form_);
    } else {
        const std::span<const SDL_Rect> places = painter_->paintChanges(*form_);
        // Uncovered, the window gets its surface again whole, with whatever changed meanwhile.
        if (!exposed_) {
            if (places.empty()) return;
            // A frame that did not reach the screen (the window's surface was replaced, say) is no
            // reason to stop: the next one is drawn whole, on the surface as it is then.
            redrawWhole_ = !presenter_->present(places);
            return;
        }
    }
    showWhole();
}

void App::showWhole() {
    exposed_ = false;
    const SDL_Rect all{0, 0, painter_->target()->w, painter_->target()->h};
    redrawWhole_ = !presenter_->present({&all, 1});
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
        if (!textPrepared_) timeout = 0;  // the wait only looks for events
        // Asleep or absent, the sound device pushes no event, which a wait on the display alone
        // would not see.
        EventWait& wait = wait_->seesPushedEvents() || sound_.asleep() || !sound_.isOpen() ? *wait_ : sdlWait_;
        SDL_Event event;
        if (wait.next(event, timeout)) {
            handle(event);
            handleQueued();
        }
        afterEvents();
        prepareText();
    }
    return 0;
}

void App::prepareText() {
    if (ended_ || textPrepared_ || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    if (!fontPrepared_) {
        painter_->prepareText();
        fontPrepared_ = true;
    }
#ifdef __EMSCRIPTEN__
    // The page decodes a JPEG about five times slower than the desktop: the large ones the first
    // frame drew in place are decoded next, one a turn, while the player looks, not by the first
    // shot that draws part of one (6 ms more to its answer at 1x).
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && painter_->holdOneDrawnInPlace(*form_)) return;
#endif
    textPrepared_ = true;
}

void App::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: form_->close(); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                form_->close();
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                exposed_ = !presenter_->keepsFrames();
            if (const int scale = presenter_->windowChanged(event.window, scale_)) {
                redrawWhole_ = true;
                if (scale != scale_) painter_.reset();  // drawn anew at the new scale, into the new surface
                scale_ = scale;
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
    wait_->pump();
    handleQueued();
}

void App::keepSoundPlaying() { wait_->letPlatformRun(); }

void App::handleQueued() {
    // Taken straight off the queue: SDL_PollEvent would stop at the end-of-round marker that an
    // earlier pump has queued, leaving waiting events behind, and would ask the display again.
    SDL_Event event;
    while (!ended_ && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) handle(event);
}

void App::endProgram() {
    ended_ = true;
    sound_.fadeOut();
}

void App::start(ui::Form& form) {
    form_ = &form;
    SDL_SetWindowTitle(window_, form.Caption.c_str());
    form.load();
    if (ended_) return;
    // The first frame is drawn before the window is shown, so that the window is never black: once
    // it is mapped, the frame only has to be sent.
    takeSurface();
    {
        PicturesAhead helper(PicturesAhead::jobsFor(form, *painter_, scale_), scale_, painter_->target());
        painter_->takeFrom(&helper);
        painter_->paint(form);
        painter_->takeFrom(nullptr);
    }
    form.needsRedraw = false;
    SDL_ShowWindow(window_);
    if (takeSurface()) painter_->paint(form);  // SDL gave the shown window a new surface
    showWhole();
    giveIcon(form);
    makeCursors(form);
    // The label's font is opened while the player looks at the window, so that the first message
    // waits for none of it. (The pictures the first frame drew are held from then on, but for the
    // large JPEGs, which a whole frame draws straight into their places; the first frame that draws
    // part of one, a shot, decodes it once; the page decodes them while the player looks.)
    textPrepared_ = false;
    windowIsUp();
}

void App::makeCursors(const ui::Form& form) {
    // After the first frame, as the icon: the pointer enters the window only once it is shown, and
    // the first motion event, which SDL sends on entering, is handled after this.
    arrowCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);  // else the desktop's default arrow stays
    // In the units pointer positions come in: SDL 2 shows a cursor on Wayland at one pixel a unit,
    // and the compositor enlarges it to the output's scale.
    const int cursorScale = std::max(1, scale_ / pixelsPerCoordinate_);
    if (form.HandCursor.picture) {
        SDL_Surface* hand = rgbaPicture(*form.HandCursor.picture, cursorScale);
        handCursor_ =
            SDL_CreateColorCursor(hand, form.HandCursor.hotX * cursorScale, form.HandCursor.hotY * cursorScale);
        SDL_FreeSurface(hand);
    }
}

void App::giveIcon(const ui::Form& form) {
    // After the first frame, so that the icon adds nothing to the memory the start-up needs at its
    // peak. Where the desktop takes several sizes, it gets each drawn at its own size; elsewhere SDL
    // gives it the one picture.
#ifdef NEBULARK_HAVE_X11
    if (x11::offerIconSizes(window_, form.IconSizes)) return;
#endif
    // A Wayland desktop takes the icon from the desktop entry of the program's app id; SDL gives it none.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!form.Icon || (driver && std::strcmp(driver, "wayland") == 0)) return;
    SDL_Surface* icon = rgbaPicture(*form.Icon, scale_);
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void App::pump() {
    yield();
    afterEvents();
}

void App::afterEvents() {
    if (!ended_ && endRequested()) form_->close();
    if (ended_) return;
    reapOpeners();
    // The sound device posts an event when it falls quiet, so this runs then at the latest.
    sound_.sleepWhenQuiet();
    form_->runTimers();
    presenter_->eventsHandled();
    if (!ended_ && (form_->needsRedraw || exposed_ || redrawWhole_)) present();
}

}  // namespace sdl
