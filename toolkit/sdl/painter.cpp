#include "toolkit/sdl/painter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "toolkit/sdl/fatal.h"
#include "toolkit/sdl/jpeg_into.h"
#include "toolkit/sdl/picture_decoder.h"
#include "toolkit/sdl/picture_header.h"
#include "toolkit/sdl/pictures_ahead.h"
#include "toolkit/sdl/text_halo.h"

namespace sdl {

namespace {

// Each pixel repeated `scale` times each way, in the same format, palette and colour key.
SDL_Surface* enlarged(SDL_Surface* picture, int scale) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, picture->w * scale, picture->h * scale,
                                                      picture->format->BitsPerPixel, picture->format->format);
    if (!out) fatal("cannot enlarge a built-in picture");
    if (picture->format->palette) SDL_SetSurfacePalette(out, picture->format->palette);
    Uint32 key = 0;
    if (SDL_GetColorKey(picture, &key) == 0) SDL_SetColorKey(out, SDL_TRUE, key);
    const int bytes = picture->format->BytesPerPixel;
    for (int y = 0; y < out->h; ++y) {
        const Uint8* from = static_cast<const Uint8*>(picture->pixels) + (y / scale) * picture->pitch;
        Uint8* to = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < out->w; ++x) std::memcpy(to + x * bytes, from + (x / scale) * bytes, std::size_t(bytes));
    }
    return out;
}

// The picture drawn at the scale where there is one; else the 1x one, to be enlarged.
std::span<const std::uint8_t> bytesFor(const ui::Bitmap& bitmap, int scale) {
    const auto drawn = bitmap.encodedAt(scale);
    return drawn.empty() ? bitmap.encoded : drawn;
}

// Hides what lies under it: no transparent colour, no alpha.
bool isOpaque(SDL_Surface* surface) { return !SDL_HasColorKey(surface) && !surface->format->Amask; }

// Where a and b overlap, into `out`; false when they do not. Inline, for it runs once for each
// control in each area drawn.
bool overlap(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    if (right <= left || bottom <= top) return false;
    out = {left, top, right - left, bottom - top};
    return true;
}

// The parts of `from` outside `cut`: at most four rectangles.
void subtract(const SDL_Rect& from, const SDL_Rect& cut, std::vector<SDL_Rect>& out) {
    SDL_Rect overlap;
    if (!SDL_IntersectRect(&from, &cut, &overlap)) {
        out.push_back(from);
        return;
    }
    const int right = from.x + from.w, bottom = from.y + from.h;
    const int overlapRight = overlap.x + overlap.w, overlapBottom = overlap.y + overlap.h;
    if (overlap.y > from.y) out.push_back({from.x, from.y, from.w, overlap.y - from.y});
    if (overlapBottom < bottom) out.push_back({from.x, overlapBottom, from.w, bottom - overlapBottom});
    if (overlap.x > from.x) out.push_back({from.x, overlap.y, overlap.x - from.x, overlap.h});
    if (overlapRight < right) out.push_back({overlapRight, overlap.y, right - overlapRight, overlap.h});
}

std::int64_t areaOf(const SDL_Rect& r) { return std::int64_t(r.w) * r.h; }

// Places that overlap so much that their bounding box is smaller than the two together are drawn
// and sent as that box (a shot's mark over its cell's place, a message over its area): each pixel
// once, in one area. Places that merely touch, such as read-outs side by side, stay apart.
void mergeOverlapping(std::vector<SDL_Rect>& places) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < places.size(); ++i)
            for (std::size_t j = i + 1; j < places.size();) {
                SDL_Rect box;
                SDL_UnionRect(&places[i], &places[j], &box);
                if (areaOf(box) >= areaOf(places[i]) + areaOf(places[j])) {
                    ++j;
                    continue;
                }
                places[i] = box;
                places.erase(places.begin() + std::ptrdiff_t(j));
                merged = true;
            }
    }
}

// The picture decoded, or null (SDL_GetError says why).
SDL_Surface* decoded(const ui::Bitmap& bitmap, int scale) {
    SDL_Surface* surface = decodeBuiltIn(bytesFor(bitmap, scale));
    if (!surface || scale == 1 || !bitmap.encodedAt(scale).empty()) return surface;
    SDL_Surface* large = enlarged(surface, scale);
    SDL_FreeSurface(surface);
    return large;
}

}  // namespace

SDL_Surface* decodePicture(const ui::Bitmap& bitmap, int scale) {
    SDL_Surface* surface = decoded(bitmap, scale);
    if (!surface) fatal("cannot decode a built-in picture");
    return surface;
}

HeldPicture holdPicture(const ui::Bitmap& bitmap, int scale, const SDL_PixelFormat* format) {
    HeldPicture held;
    held.surface = decodeJpeg(bitmap.encodedAt(scale), format->format);
    if (held.surface) return held;
    SDL_Surface* picture = decoded(bitmap, scale);
    if (!picture) return held;
    Uint32 transparentIndex = 0;
    if (picture->format->BitsPerPixel == 8 && SDL_GetColorKey(picture, &transparentIndex) == 0) {
        held.runs = KeyedRuns::from(picture, transparentIndex, format);
        if (!held.runs) SDL_SetError("a picture with a transparent colour on a display of this depth");
    } else if (picture->format->BitsPerPixel == 8) {
        held.surface = std::exchange(picture, nullptr);
    } else {
        // A JPEG that libjpeg cannot write in the target's format, or where SDL_image reads it.
        held.surface = SDL_ConvertSurface(picture, format, 0);
    }
    SDL_FreeSurface(picture);
    return held;
}

Painter::Painter(SDL_Surface* target, std::span<const std::uint8_t> labelFont, int scale)
    : target_(target), labelFont_(labelFont), scale_(scale) {}

Painter::~Painter() {
    SDL_FreeSurface(text_.surface);
    if (font_) TTF_CloseFont(font_);
}

TTF_Font* Painter::font() {
    // Opened after the first frame, which shows no text: while the program idles, or at the
    // first message.
    if (!font_) {
        if (!TTF_WasInit() && TTF_Init() != 0) fatal("cannot start the font renderer");
        font_ = TTF_OpenFontRW(SDL_RWFromConstMem(labelFont_.data(), int(labelFont_.size())), 1, 13 * scale_);
        if (!font_) fatal("cannot load the label font");
        TTF_SetFontWrappedAlign(font_, TTF_WRAPPED_ALIGN_CENTER);
    }
    return font_;
}

bool Painter::opaque(const ui::Bitmap& bitmap) {
    // Told by the header where it can be, so that a whole frame decodes each picture only as it
    // draws it (and a JPEG not at all beforehand).
    if (const auto it = pictures_.find(&bitmap); it != pictures_.end())
        return !it->second.runs && isOpaque(it->second.surface);
    if (const auto told = opaqueFromHeader(bytesFor(bitmap, scale_))) return *told;
    const HeldPicture& kept = held(bitmap);
    return !kept.runs && isOpaque(kept.surface);
}

const HeldPicture& Painter::held(const ui::Bitmap& bitmap) {
    auto [it, made] = pictures_.try_emplace(&bitmap);
    HeldPicture& kept = it->second;
    if (!made) return kept;
    if (ahead_) kept = ahead_->take(bitmap);
    if (!kept) kept = holdPicture(bitmap, scale_, target_->format);
    if (!kept) fatal("cannot draw a built-in picture");
    return kept;
}

bool Painter::drawnInPlace(const ui::Bitmap& bitmap) const {
    return !pictures_.contains(&bitmap) && jpegDrawnInPlace(bitmap.encodedAt(scale_)) && canDrawJpegsInPlace(target_);
}

bool Painter::holdOneDrawnInPlace(const ui::Form& form) {
    for (const ui::Control* control : form.controls()) {
        if (!control->Visible || control->kind != ui::ControlKind::Image) continue;
        if (const auto& bitmap = static_cast<const ui::Image&>(*control).Picture; bitmap && drawnInPlace(*bitmap)) {
            held(*bitmap);
            return true;
        }
    }
    return false;
}

void Painter::prepareText() {
    // Every printable ASCII letter, which the font keeps drawn from then on.
    std::string letters;
    for (char c = ' '; c <= '~'; ++c) letters += c;
    SDL_FreeSurface(TTF_RenderUTF8_Blended(font(), letters.c_str(), {255, 255, 255, 255}));
}

void Painter::paintLabel(const ui::Label& label) {
    if (label.Caption.value().empty()) return;
    if (!text_.surface || text_.caption != label.Caption || text_.colour != label.ForeColor) {
        SDL_FreeSurface(text_.surface);
        const SDL_Color colour{Uint8(label.ForeColor & 0xFF), Uint8((label.ForeColor >> 8) & 0xFF),
                               Uint8((label.ForeColor >> 16) & 0xFF), 255};
        SDL_Surface* text =
            TTF_RenderUTF8_Blended_Wrapped(font(), label.Caption.value().c_str(), colour, Uint32(label.width * scale_));
        text_ = {label.Caption, label.ForeColor, text ? withBacking(text, colour, scale_) : nullptr};
        SDL_FreeSurface(text);
        if (!text_.surface) fatal("cannot render the message text");
    }
    // Centred across the label, from its top, cut off at its bottom edge; the halo reaches past
    // the label's edges by its radius.
    const SDL_Rect area = physical(labelArea(label));
    const int width = std::min(text_.surface->w, area.w), height = std::min(text_.surface->h, area.h);
    SDL_Rect source{(text_.surface->w - width) / 2, 0, width, height};
    SDL_Rect target{area.x + (area.w - width) / 2, area.y, width, height};
    SDL_BlitSurface(text_.surface, &source, target_, &target);
}

SDL_Rect Painter::labelArea(const ui::Label& label) {
    return {label.left - kTextBackingReach, label.top - kTextBackingReach, label.width + 2 * kTextBackingReach,
            label.height + 2 * kTextBackingReach};
}

Painter::Shown Painter::shownBy(const ui::Control& control) const {
    Shown shown;
    shown.visible = control.Visible;
    if (control.kind == ui::ControlKind::Label) {
        const auto& label = static_cast<const ui::Label&>(control);
        shown.caption = label.Caption;
        shown.colour = label.ForeColor;
        shown.bounds = labelArea(label);
    } else if (const auto& picture = static_cast<const ui::Image&>(control).Picture) {
        shown.picture = picture.get();
        shown.bounds = {control.left, control.top, picture->width, picture->height};
    }
    shown.bounds = shown.visible ? physical(shown.bounds) : SDL_Rect{};
    return shown;
}

bool Painter::stillShows(const ui::Control& control, const Shown& shown) const {
    // Most controls are pictures that stay as they were: told from the control alone, without
    // reading the picture, whose size cannot change.
    if (control.kind != ui::ControlKind::Image || control.Visible != shown.visible) return false;
    if (static_cast<const ui::Image&>(control).Picture.get() != shown.picture) return false;
    return !shown.visible || (shown.bounds.x == control.left * scale_ && shown.bounds.y == control.top * scale_);
}

void Painter::paintControl(const ui::Control& control) {
    if (!control.Visible) return;
    if (control.kind == ui::ControlKind::Label) {
        paintLabel(static_cast<const ui::Label&>(control));
        return;
    }
    const auto& bitmap = static_cast<const ui::Image&>(control).Picture;
    if (!bitmap) return;
    // Pictures are drawn at their own size from the control's top-left corner.
    SDL_Rect target{control.left * scale_, control.top * scale_, bitmap->width * scale_, bitmap->height * scale_};
    if (wholeFrame_ && !pictures_.contains(bitmap.get())) {
        if (ahead_ && ahead_->drawn(*bitmap)) return;
        SDL_Rect clip;
        SDL_GetClipRect(target_, &clip);
        if (drawJpegInPlace(bitmap->encodedAt(scale_), target_, target.x, target.y, clip)) return;
    }
    const HeldPicture& kept = held(*bitmap);
    if (kept.runs)
        kept.runs->draw(target_, target.x, target.y);
    else
        SDL_BlitSurface(kept.surface, nullptr, target_, &target);
}

void Painter::paintArea(const ui::Form& form, const SDL_Rect* area) {
    const SDL_Rect whole{0, 0, target_->w, target_->h};
    const SDL_Rect& region = area ? *area : whole;
    SDL_SetClipRect(target_, &region);
    // From the top down: a control whose part in the region lies wholly under one opaque picture
    // above it is neither drawn nor decoded (a read-out's tick draws the read-out, not the banner).
    // Each control's place is the one shown_ holds, brought up to date before this is called.
    drawn_.clear();
    covers_.clear();  // the opaque pictures' places above, clipped to the region
    const auto& controls = form.controls();
    for (std::size_t i = controls.size(); i-- > 0;) {
        const ui::Control* control = controls[i];
        SDL_Rect visible;
        if (!overlap(shown_[i].bounds, region, visible)) continue;
        const auto hides = [&](const SDL_Rect& cover) {
            SDL_Rect common;
            return SDL_IntersectRect(&visible, &cover, &common) && SDL_RectEquals(&common, &visible);
        };
        if (std::any_of(covers_.begin(), covers_.end(), hides)) {
            // Hidden, it is not drawn, and what covers it is drawn only once the threads helping
            // with the frame are done with it.
            if (ahead_ && control->kind == ui::ControlKind::Image)
                if (const auto& picture = static_cast<const ui::Image&>(*control).Picture) ahead_->drawn(*picture);
            continue;
        }
        drawn_.push_back(control);
        if (control->kind != ui::ControlKind::Image) continue;
        if (!opaque(*static_cast<const ui::Image&>(*control).Picture)) continue;
        covers_.push_back(visible);
        if (SDL_RectEquals(&visible, &region)) break;  // the whole region is covered: nothing below shows
    }
    // The window's black background shows only where no opaque picture will cover it: filling
    // the whole window would cost more than drawing all of it.
    std::vector<SDL_Rect> background{region}, rest;
    for (const SDL_Rect& cover : covers_) {
        rest.clear();
        for (const SDL_Rect& r : background) subtract(r, cover, rest);
        background.swap(rest);
    }
    if (!background.empty())
        SDL_FillRects(target_, background.data(), int(background.size()), SDL_MapRGB(target_->format, 0, 0, 0));
    for (auto control = drawn_.rbegin(); control != drawn_.rend(); ++control) paintControl(**control);
    SDL_SetClipRect(target_, nullptr);
}

void Painter::paint(const ui::Form& form) {
    shown_.clear();
    for (const ui::Control* control : form.controls()) shown_.push_back(shownBy(*control));
    seen_ = form.changes();
    wholeFrame_ = true;
    paintArea(form, nullptr);
    wholeFrame_ = false;
}

std::span<const SDL_Rect> Painter::paintChanges(const ui::Form& form) {
    const auto& controls = form.controls();
    changed_.clear();
    if (shown_.size() != controls.size()) {
        paint(form);
        changed_.push_back({0, 0, target_->w, target_->h});
        return changed_;
    }
    // Only the controls the form says changed since the last paint are looked at.
    const auto changedAt = form.changedAt();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (changedAt[i] <= seen_ || stillShows(*controls[i], shown_[i])) continue;
        Shown now = shownBy(*controls[i]);
        if (now == shown_[i]) continue;
        // A read-out's next frame covers the same place as its last: that place is drawn once.
        const SDL_Rect &before = shown_[i].bounds, &after = now.bounds;
        if (!SDL_RectEmpty(&before)) changed_.push_back(before);
        if (!SDL_RectEmpty(&after) && !SDL_RectEquals(&before, &after)) changed_.push_back(after);
        shown_[i] = std::move(now);
    }
    seen_ = form.changes();
    mergeOverlapping(changed_);
    for (const SDL_Rect& r : changed_) paintArea(form, &r);
    return changed_;
}

}  // namespace sdl
