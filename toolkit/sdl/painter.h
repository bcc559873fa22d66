#pragma once
// Draws a form onto a surface: the window's own surface, or any other for pixel tests. Each
// picture is kept as one copy once drawn: a transparent one as its solid runs in the target's
// format, an opaque one in the target's format once a partial frame draws it. Until then an
// opaque picture is drawn as decoded, and a whole frame decodes its large JPEGs straight into the
// target, on two more threads, and lets them go. Label text is rendered once per caption and
// colour, with a halo that sets it off from what lies under it.
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/sdl/keyed_runs.h"

namespace sdl {

// Decodes a built-in GIF or JPEG into a new surface (a GIF keeps its transparent colour), with
// `scale` physical pixels each way for each of the picture's own.
SDL_Surface* decodePicture(const ui::Bitmap& bitmap, int scale = 1);

// A place that a partial frame drew. Where nothing shows there but one opaque picture, copied
// pixel for pixel, `picture` is that picture as drawn (in the target's format), `bitmap` the
// picture it was made from and `inPicture` where the place starts in it: a back end that keeps
// the picture can then show the place by copying from its own copy.
struct ChangedArea {
    SDL_Rect rect{};
    const ui::Bitmap* bitmap = nullptr;
    SDL_Surface* picture = nullptr;
    SDL_Point inPicture{};
};

class Painter {
public:
    // The label font is read from the given font bytes at 13 pixels times the scale. The form is
    // laid out in its own pixels; each covers scale by scale pixels of the target.
    Painter(SDL_Surface* target, std::span<const std::uint8_t> labelFont, int scale = 1);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Draws the whole form.
    void paint(const ui::Form& form);
    // Draws only what changed since the last paint: the places of controls whose picture,
    // visibility, place or text changed, before and after; only the controls the form counts as
    // changed since then are looked at. Returns those places in the target's pixels,
    // for a partial present. With leaveCopiesToServer, a place that shows one picture alone (a
    // read-out's next frame) is not drawn into the target but left to a back end that copies the
    // picture on its own side: the target gets it when settle() is called, or when a later frame
    // draws over part of it. The places are the painter's until its next frame.
    std::span<const ChangedArea> paintChanges(const ui::Form& form, bool leaveCopiesToServer = false);
    // Draws the places left to the server, so that the target holds the whole frame.
    void settle();
    // Makes the picture ready for partial frames, as the first that draws it would.
    void prepare(const ui::Bitmap& bitmap);
    // The picture as drawn in the target's format, where a back end may show it by copying its
    // pixels as they are (an opaque picture with nothing to blend); null where it may not.
    SDL_Surface* asCopied(const ui::Bitmap& bitmap);
    // Opens the label font and draws its letters once, so that the first message waits for
    // neither.
    void prepareText();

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
    // The picture as decoded (enough to tell whether it is opaque), and ready to draw.
    SDL_Surface* picture(const ui::Bitmap& bitmap);
    struct Picture;
    const Picture& drawable(const ui::Bitmap& bitmap);
    void markReady(Picture& kept) const;  // made for the target: it is drawn as it is from now on
    // A JPEG decoded straight into a new surface of the target's format; null where it cannot be.
    SDL_Surface* jpegInTargetFormat(const ui::Bitmap& bitmap) const;
    bool opaque(const ui::Bitmap& bitmap);  // hides what lies under it
    // A blit of this picture onto the target copies its pixels unchanged.
    bool copiedAsIs(SDL_Surface* picture) const;
    // Returns the one control drawn where that is an opaque picture covering the whole area;
    // with leaveAlonePicture, such a control is returned and not drawn.
    const ui::Control* paintArea(const ui::Form& form, const SDL_Rect* area, bool leaveAlonePicture = false);
    // The places left to the server that lie in part under this region are drawn now; those it
    // covers whole are forgotten, for it is about to be drawn.
    void settleUnder(const SDL_Rect& region);
    void copyInto(const ChangedArea& left);  // draws a place left to the server
    // The controls of a whole frame, bottom up, with two more threads filling the background and
    // drawing the JPEGs that can go straight into the target.
    void paintWithHelp(const std::vector<const ui::Control*>& drawn, const SDL_Rect& region,
                       std::vector<SDL_Rect> background, Uint32 black);
    // Draws the control, calling `ready` once its picture is prepared, just before it writes a pixel.
    void paintControl(const ui::Control& control, const std::function<void()>& ready);
    // Whether the picture goes straight from its JPEG into the target: a large one that only whole
    // frames draw, and that is not kept.
    bool drawnInPlace(const ui::Bitmap& bitmap) const;
    void paintLabel(const ui::Label& label);
    // Where a label's text and its halo may draw.
    static SDL_Rect labelArea(const ui::Label& label);  // in the form's pixels
    SDL_Rect physical(const SDL_Rect& r) const { return {r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_}; }
    TTF_Font* font();

    SDL_Surface* target_;
    std::span<const std::uint8_t> labelFont_;
    int scale_;
    TTF_Font* font_ = nullptr;
    struct Picture {
        SDL_Surface* surface = nullptr;   // as decoded, or converted for the target
        std::unique_ptr<KeyedRuns> runs;  // instead, for a picture with a transparent colour
        bool ready = false;               // made ready for the target
        bool copiedAsIs = false;          // ready, opaque, and blitted onto the target unchanged
    };
    std::unordered_map<const ui::Bitmap*, Picture> pictures_;
    std::unordered_set<const ui::Bitmap*> neededInPart_;  // large pictures that partial frames draw
    bool wholeFrame_ = false;
    struct Text {
        std::string caption;
        ui::Colour colour = 0;
        SDL_Surface* surface = nullptr;
    } text_;
    std::vector<Shown> shown_;               // one per control, in stacking order
    std::uint64_t seen_ = 0;                 // the form's last change that shown_ holds
    std::vector<ChangedArea> leftToServer_;  // places not drawn into the target, each one picture
    // Kept from frame to frame, so that a read-out's tick allocates nothing.
    std::vector<ChangedArea> areas_;
    std::vector<SDL_Rect> changedScratch_, coversScratch_;
    std::vector<const ui::Control*> drawnScratch_;
};

}  // namespace sdl
