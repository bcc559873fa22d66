#pragma once
// Draws a form onto a surface that always holds the whole frame: the presenter's, or any other for
// pixel tests. A whole frame draws every control; a later frame only the places that changed.
//
// Each picture is held one way, made the first time it is drawn:
// - a GIF with a transparent colour as its solid runs in the target's format (KeyedRuns): no
//   full-size copy, and a draw that copies only what shows;
// - an opaque GIF as decoded, 8 bits a pixel with its palette: a quarter of a copy in the target's
//   format, for a blit that costs little more;
// - a JPEG in the target's format, decoded straight into it where libjpeg writes that format.
// One picture is not held at all until it must be: a JPEG that only whole frames have drawn (the
// banner, and the backdrops until a shot draws part of one) is decoded straight into its place in
// the target and let go, which keeps the largest pictures out of memory while the first frame is
// drawn. Label text is rendered once per caption and colour, with a halo that sets it off from
// what lies under it.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/sdl/keyed_runs.h"

namespace sdl {

class PicturesAhead;

// Decodes a built-in GIF or JPEG into a new surface (a GIF keeps its transparent colour), with
// `scale` physical pixels each way for each of the picture's own. Ends the program when the picture
// cannot be decoded.
SDL_Surface* decodePicture(const ui::Bitmap& bitmap, int scale = 1);

// A picture as the painter holds it: one of the two is set.
struct HeldPicture {
    SDL_Surface* surface = nullptr;   // an opaque GIF as decoded, or a JPEG in the target's format
    std::unique_ptr<KeyedRuns> runs;  // instead, for a GIF with a transparent colour
    HeldPicture() = default;
    HeldPicture(HeldPicture&& other) noexcept
        : surface(std::exchange(other.surface, nullptr)), runs(std::move(other.runs)) {}
    HeldPicture& operator=(HeldPicture&& other) noexcept {
        std::swap(surface, other.surface);
        std::swap(runs, other.runs);
        return *this;
    }
    ~HeldPicture() { SDL_FreeSurface(surface); }
    explicit operator bool() const { return surface || runs; }
};
// The picture made ready for a target of that pixel format at that scale; empty where it cannot be
// (SDL_GetError says why). It reads nothing but what it is given: any thread may make one.
HeldPicture holdPicture(const ui::Bitmap& bitmap, int scale, const SDL_PixelFormat* format);

class Painter {
public:
    // The label font is read from the given font bytes at 13 pixels times the scale. The form is
    // laid out in its own pixels; each covers scale by scale pixels of the target.
    Painter(SDL_Surface* target, std::span<const std::uint8_t> labelFont, int scale = 1);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Surface* target() const { return target_; }
    // Draws the whole form.
    void paint(const ui::Form& form);
    // Draws only what changed since the last paint: the places of controls whose picture,
    // visibility, place or text changed, before and after; only the controls the form counts as
    // changed since then are looked at. Returns those places in the target's pixels, for the
    // presenter; they are the painter's until its next frame.
    std::span<const SDL_Rect> paintChanges(const ui::Form& form);
    // Opens the label font and draws its letters once, so that the first message waits for neither.
    void prepareText();
    // Whether a whole frame draws the picture straight from its JPEG into the target, holding
    // nothing: such a picture is not worth making ready ahead of that frame.
    bool drawnInPlace(const ui::Bitmap& bitmap) const;
    // Decodes and holds one of the form's visible pictures that whole frames draw in place, so that
    // a later frame drawing part of it decodes nothing; false when none is left.
    bool holdOneDrawnInPlace(const ui::Form& form);
    // Takes the pictures it draws from `ahead` where it has them, until called with null.
    void takeFrom(PicturesAhead* ahead) { ahead_ = ahead; }

private:
    // What a control showed when it was last painted.
    struct Shown {
        const void* picture = nullptr;
        bool visible = false;
        std::string caption;
        ui::Colour colour = 0;
        SDL_Rect bounds{};
        bool operator==(const Shown& other) const {
            return picture == other.picture && visible == other.visible && caption == other.caption &&
                   colour == other.colour && SDL_RectEquals(&bounds, &other.bounds);
        }
    };
    Shown shownBy(const ui::Control& control) const;  // bounds in the target's pixels
    // True when the control surely shows what it showed (false may still turn out unchanged).
    bool stillShows(const ui::Control& control, const Shown& shown) const;
    const HeldPicture& held(const ui::Bitmap& bitmap);  // made the first time it is asked for
    bool opaque(const ui::Bitmap& bitmap);              // hides what lies under it
    // Draws the controls that show in the region (the whole target when null), bottom up.
    void paintArea(const ui::Form& form, const SDL_Rect* area);
    void paintControl(const ui::Control& control);
    void paintLabel(const ui::Label& label);
    // Where a label's text and its halo may draw.
    static SDL_Rect labelArea(const ui::Label& label);  // in the form's pixels
    SDL_Rect physical(const SDL_Rect& r) const { return {r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_}; }
    TTF_Font* font();

    SDL_Surface* target_;
    std::span<const std::uint8_t> labelFont_;
    int scale_;
    PicturesAhead* ahead_ = nullptr;
    TTF_Font* font_ = nullptr;
    std::unordered_map<const ui::Bitmap*, HeldPicture> pictures_;
    bool wholeFrame_ = false;
    struct Text {
        std::string caption;
        ui::Colour colour = 0;
        SDL_Surface* surface = nullptr;
    } text_;
    std::vector<Shown> shown_;  // one per control, in stacking order
    std::uint64_t seen_ = 0;    // the form's last change that shown_ holds
    // Kept from frame to frame, so that a read-out's tick allocates nothing.
    std::vector<SDL_Rect> changed_, covers_;
    std::vector<const ui::Control*> drawn_;
};

}  // namespace sdl
