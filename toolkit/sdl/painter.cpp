#include "toolkit/sdl/painter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

#include "toolkit/sdl/fatal.h"
#include "toolkit/sdl/helpers.h"
#include "toolkit/sdl/jpeg_into.h"
#include "toolkit/sdl/keyed_runs.h"
#include "toolkit/sdl/monitor.h"
#include "toolkit/sdl/picture_decoder.h"
#include "toolkit/sdl/picture_header.h"
#include "toolkit/sdl/quick_start.h"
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

}  // namespace

SDL_Surface* decodePicture(const ui::Bitmap& bitmap, int scale) {
    const auto drawn = bitmap.encodedAt(scale);
    const auto bytes = bytesFor(bitmap, scale);
    SDL_Surface* surface = QuickStart::takeDecoded(bitmap, scale);
    if (!surface) surface = decodeBuiltIn(bytes);
    if (!surface) fatal("cannot decode a built-in picture");
    if (scale == 1 || !drawn.empty()) return surface;
    SDL_Surface* large = enlarged(surface, scale);
    SDL_FreeSurface(surface);
    return large;
}

Painter::Painter(SDL_Surface* target, std::span<const std::uint8_t> labelFont, int scale)
    : target_(target), labelFont_(labelFont), scale_(scale) {}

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

Painter::~Painter() {
    for (auto& [bitmap, kept] : pictures_) SDL_FreeSurface(kept.surface);
    SDL_FreeSurface(text_.surface);
    if (font_) TTF_CloseFont(font_);
}

namespace {

// The large opaque pictures (banner, backdrops) stay as decoded: a quarter less memory than a
// 32-bit copy, for a blit that costs little more.
bool keptAsDecoded(const SDL_Surface* decoded) { return decoded->format->BytesPerPixel == 3; }

// Hides what lies under it: no transparent colour, no alpha.
bool isOpaque(SDL_Surface* surface) { return !SDL_HasColorKey(surface) && !surface->format->Amask; }

}  // namespace

bool Painter::opaque(const ui::Bitmap& bitmap) {
    // Told by the header where it can be, so that the first frame decodes each picture only as it
    // draws it, while the decoding thread goes on with the next.
    const auto it = pictures_.find(&bitmap);
    if (it == pictures_.end()) {
        if (const auto told = opaqueFromHeader(bytesFor(bitmap, scale_))) return *told;
        return isOpaque(picture(bitmap));
    }
    const Picture& kept = it->second;
    return !kept.runs && (kept.copiedAsIs || isOpaque(kept.surface));
}

SDL_Surface* Painter::picture(const ui::Bitmap& bitmap) {
    auto [it, inserted] = pictures_.try_emplace(&bitmap);
    if (inserted) it->second.surface = decodePicture(bitmap, scale_);
    return it->second.surface;
}

SDL_Surface* Painter::jpegInTargetFormat(const ui::Bitmap& bitmap) const {
    const auto bytes = bitmap.encodedAt(scale_);
    if (!jpegDrawnInPlace(bytes) || !canDrawJpegsInPlace(target_)) return nullptr;
    return decodeJpeg(bytes, target_->format->format);
}

const Painter::Picture& Painter::drawable(const ui::Bitmap& bitmap) {
    const auto found = pictures_.find(&bitmap);
    if (found != pictures_.end() && found->second.ready) return found->second;
    // A large JPEG that a partial frame draws (a backdrop under a shot) is kept from then on, in
    // the target's format, for the quickest copy: decoded straight into it, with no 24-bit copy.
    if (!wholeFrame_ && found == pictures_.end())
        if (SDL_Surface* converted = jpegInTargetFormat(bitmap)) {
            Picture& kept = pictures_[&bitmap];
            kept.surface = converted;
            markReady(kept);
            return kept;
        }
    SDL_Surface* decoded = picture(bitmap);
    Picture& kept = pictures_[&bitmap];
    if (kept.ready) return kept;
    // Made just before its first draw, so that only the picture being drawn is decoded in full.
    Uint32 transparentIndex = 0;
    if (decoded->format->BitsPerPixel == 8 && SDL_GetColorKey(decoded, &transparentIndex) == 0) {
        kept.runs = KeyedRuns::from(decoded, transparentIndex, target_->format);
        if (!kept.runs) fatal("cannot draw a built-in picture with a transparent colour on this display");
        kept.surface = nullptr;
        SDL_FreeSurface(decoded);
    } else if (!keptAsDecoded(decoded)) {
        // An opaque 8-bit picture that only whole frames have drawn is drawn from its palette,
        // in a quarter of the memory; once a partial frame draws it (a read-out's next frame, a
        // button), it is converted, for the quickest copy.
        if (wholeFrame_) return kept;
        kept.surface = SDL_ConvertSurface(decoded, target_->format, 0);
        if (!kept.surface) fatal("cannot convert a built-in picture");
        SDL_FreeSurface(decoded);
    }
    markReady(kept);
    return kept;
}

void Painter::markReady(Picture& kept) const {
    kept.ready = true;
    kept.copiedAsIs = kept.surface && isOpaque(kept.surface) && copiedAsIs(kept.surface);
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

void Painter::paintControl(const ui::Control& control, const std::function<void()>& ready) {
    if (!control.Visible) return;
    if (control.kind == ui::ControlKind::Label) {
        ready();
        paintLabel(static_cast<const ui::Label&>(control));
        return;
    }
    const auto& bitmap = static_cast<const ui::Image&>(control).Picture;
    if (!bitmap) return;
    // Pictures are drawn at their own size from the control's top-left corner.
    SDL_Rect target{control.left * scale_, control.top * scale_, bitmap->width * scale_, bitmap->height * scale_};
    if (drawnInPlace(*bitmap)) {
        ready();
        SDL_Rect clip;
        SDL_GetClipRect(target_, &clip);
        if (drawJpegInPlace(bitmap->encodedAt(scale_), target_, target.x, target.y, clip)) return;
    }
    const Picture& kept = drawable(*bitmap);
    ready();
    if (kept.runs) {
        kept.runs->draw(target_, target.x, target.y);
        return;
    }
    SDL_Surface* surface = kept.surface;
    SDL_BlitSurface(surface, nullptr, target_, &target);
    if (!keptAsDecoded(surface)) return;
    // A large picture that only whole frames have drawn (the banner lies under the buttons and
    // read-outs that change) is let go at once and decoded again for the next whole frame; once
    // a partial frame needs it, it is kept.
    if (!wholeFrame_)
        neededInPart_.insert(bitmap.get());
    else if (!neededInPart_.contains(bitmap.get())) {
        SDL_FreeSurface(surface);
        pictures_.erase(bitmap.get());
    }
}

bool Painter::drawnInPlace(const ui::Bitmap& bitmap) const {
    // A large picture that only whole frames draw goes straight from its JPEG into the target.
    return wholeFrame_ && !neededInPart_.contains(&bitmap) && !pictures_.contains(&bitmap) &&
           jpegDrawnInPlace(bitmap.encodedAt(scale_)) && canDrawJpegsInPlace(target_);
}

namespace {

// What two helper threads draw of a whole frame while the painter's own thread prepares and draws
// the rest: the black background, and the JPEGs with nothing but other such JPEGs under them,
// decoded straight into the target, bottom up. Each is drawn only once the jobs below it that it
// overlaps are done, and the painter draws a control only once those below it are, so every
// pixel ends as one thread drawing bottom up would leave it.
class DrawnAside {
public:
    struct Job {
        std::function<bool()> draw;      // false when it could not
        std::vector<std::size_t> after;  // the earlier jobs whose place it overlaps
    };
    DrawnAside(std::vector<Job> jobs) : jobs_(std::move(jobs)), done_(jobs_.size(), false) {
        for (std::size_t& helper : helpers_) helper = Helpers::start([this] { work(); });
    }
    ~DrawnAside() {
        for (const std::size_t helper : helpers_) Helpers::finish(helper);
    }
    DrawnAside(const DrawnAside&) = delete;
    DrawnAside& operator=(const DrawnAside&) = delete;

    // Waits until these jobs are drawn (all of them when none are named), and tells whether every
    // job drawn so far could be.
    bool waitFor(const std::vector<std::size_t>& jobs) {
        const std::lock_guard lock(monitor_);
        monitor_.wait([&] { return drawn(jobs); });
        return !failed_;
    }
    bool waitForAll() {
        const std::lock_guard lock(monitor_);
        monitor_.wait([&] { return doneCount_ == jobs_.size(); });
        return !failed_;
    }

private:
    bool drawn(const std::vector<std::size_t>& jobs) const {
        return std::all_of(jobs.begin(), jobs.end(), [&](std::size_t job) { return bool(done_[job]); });
    }
    void work() {
        std::unique_lock lock(monitor_);
        while (next_ < jobs_.size()) {
            const std::size_t index = next_++;
            const Job& job = jobs_[index];
            monitor_.wait([&] { return drawn(job.after); });
            lock.unlock();
            const bool drawnWhole = job.draw();
            lock.lock();
            failed_ = failed_ || !drawnWhole;
            done_[index] = true;
            ++doneCount_;
            monitor_.notifyAll();
        }
    }

    const std::vector<Job> jobs_;
    Monitor monitor_;
    std::vector<bool> done_;
    std::size_t next_ = 0, doneCount_ = 0;
    bool failed_ = false;
    std::array<std::size_t, 2> helpers_{};  // the two tasks started on helper threads
};

}  // namespace

namespace {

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

}  // namespace

const ui::Control* Painter::paintArea(const ui::Form& form, const SDL_Rect* area, bool leaveAlonePicture) {
    const SDL_Rect whole{0, 0, target_->w, target_->h};
    const SDL_Rect& region = area ? *area : whole;
    SDL_SetClipRect(target_, &region);
    // From the top down: a control whose part in the region lies wholly under one opaque picture
    // above it is neither drawn nor decoded (a read-out's tick draws the read-out, not the banner).
    // Each control's place is the one shown_ holds, brought up to date before this is called.
    std::vector<const ui::Control*>& drawn = drawnScratch_;
    std::vector<SDL_Rect>& covers = coversScratch_;  // the opaque pictures' places above, clipped to the region
    drawn.clear();
    covers.clear();
    const auto& controls = form.controls();
    for (std::size_t i = controls.size(); i-- > 0;) {
        const ui::Control* control = controls[i];
        const SDL_Rect& bounds = shown_[i].bounds;
        SDL_Rect visible;
        if (!overlap(bounds, region, visible)) continue;
        const auto hides = [&](const SDL_Rect& cover) {
            SDL_Rect overlap;
            return SDL_IntersectRect(&visible, &cover, &overlap) && SDL_RectEquals(&overlap, &visible);
        };
        if (std::any_of(covers.begin(), covers.end(), hides)) continue;
        drawn.push_back(control);
        if (control->kind != ui::ControlKind::Image) continue;
        if (!opaque(*static_cast<const ui::Image&>(*control).Picture)) continue;
        covers.push_back(visible);
        if (SDL_RectEquals(&visible, &region)) break;  // the whole region is covered: nothing below shows
    }
    const bool alone = drawn.size() == 1 && covers.size() == 1 && SDL_RectEquals(&covers[0], &region);
    if (alone && leaveAlonePicture) {
        SDL_SetClipRect(target_, nullptr);
        return drawn[0];
    }
    std::reverse(drawn.begin(), drawn.end());  // bottom up, as they are drawn
    // The window's black background shows only where no opaque picture will cover it: filling
    // the whole window would cost more than drawing all of it.
    std::vector<SDL_Rect> background{region}, rest;
    for (const SDL_Rect& cover : covers) {
        rest.clear();
        for (const SDL_Rect& r : background) subtract(r, cover, rest);
        background.swap(rest);
    }
    const Uint32 black = SDL_MapRGB(target_->format, 0, 0, 0);
    if (wholeFrame_ && canDrawJpegsInPlace(target_)) {
        paintWithHelp(drawn, region, std::move(background), black);
    } else {
        if (!background.empty()) SDL_FillRects(target_, background.data(), int(background.size()), black);
        for (const ui::Control* control : drawn) paintControl(*control, [] {});
    }
    SDL_SetClipRect(target_, nullptr);
    return alone ? drawn[0] : nullptr;
}

void Painter::paintWithHelp(const std::vector<const ui::Control*>& drawn, const SDL_Rect& region,
                            std::vector<SDL_Rect> background, Uint32 black) {
    const auto fill = [target = target_, background = std::move(background), black] {
        return SDL_FillRects(target, background.data(), int(background.size()), black) == 0;
    };
    // What is drawn aside: the background first, then the JPEGs that can be; and for each other
    // control the jobs it must wait for, the background and the JPEGs below it that it overlaps.
    std::vector<DrawnAside::Job> aside{{fill, {}}};
    std::vector<std::optional<std::size_t>> asideAs(drawn.size());
    std::vector<std::vector<std::size_t>> waitsFor(drawn.size());
    std::vector<SDL_Rect> places;
    for (const ui::Control* control : drawn) places.push_back(shownBy(*control).bounds);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const SDL_Rect& bounds = places[i];
        bool onAsideOnly = true;
        for (std::size_t j = 0; j < i; ++j) {
            SDL_Rect common;
            if (!overlap(bounds, places[j], common)) continue;
            if (asideAs[j])
                waitsFor[i].push_back(*asideAs[j]);
            else
                onAsideOnly = false;
        }
        const ui::PictureRef* bitmap =
            drawn[i]->kind == ui::ControlKind::Image ? &static_cast<const ui::Image&>(*drawn[i]).Picture.value() : nullptr;
        if (onAsideOnly && bitmap && *bitmap && drawnInPlace(**bitmap)) {
            // An opaque JPEG lies on no background: it waits for no fill.
            asideAs[i] = aside.size();
            aside.push_back({[target = target_, bytes = (*bitmap)->encodedAt(scale_), at = bounds, region] {
                                 return drawJpegInPlace(bytes, target, at.x, at.y, region);
                             },
                             std::move(waitsFor[i])});
        } else {
            waitsFor[i].push_back(0);
        }
    }
    std::optional<DrawnAside> sideways;
    if (aside.size() > 1) {
        sideways.emplace(std::move(aside));
        // Meanwhile the other pictures are made ready first, so that none of their decoding waits
        // behind a JPEG that a control below them needs.
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (!asideAs[i] && drawn[i]->kind == ui::ControlKind::Image)
                if (const auto& bitmap = static_cast<const ui::Image&>(*drawn[i]).Picture; bitmap && !drawnInPlace(*bitmap))
                    drawable(*bitmap);
    } else {
        fill();
    }
    const auto readyToDraw = [&](std::size_t i) {
        if (sideways && !sideways->waitFor(waitsFor[i])) fatal("cannot draw a built-in picture");
    };
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (!asideAs[i]) paintControl(*drawn[i], [&] { readyToDraw(i); });
    if (sideways && !sideways->waitForAll()) fatal("cannot draw a built-in picture");
}

void Painter::paint(const ui::Form& form) {
    leftToServer_.clear();  // drawn over with everything else
    shown_.clear();
    for (const ui::Control* control : form.controls()) shown_.push_back(shownBy(*control));
    seen_ = form.changes();
    wholeFrame_ = true;
    paintArea(form, nullptr);
    wholeFrame_ = false;
}

std::span<const ChangedArea> Painter::paintChanges(const ui::Form& form, bool leaveCopiesToServer) {
    const auto& controls = form.controls();
    std::vector<ChangedArea>& areas = areas_;
    areas.clear();
    if (shown_.size() != controls.size()) {
        paint(form);
        areas.push_back({{0, 0, target_->w, target_->h}});
        return areas;
    }
    std::vector<SDL_Rect>& changed = changedScratch_;
    changed.clear();
    // Only the controls the form says changed since the last paint are looked at.
    const auto changedAt = form.changedAt();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (changedAt[i] <= seen_ || stillShows(*controls[i], shown_[i])) continue;
        Shown now = shownBy(*controls[i]);
        if (now == shown_[i]) continue;
        // A read-out's next frame covers the same place as its last: that place is drawn once.
        const SDL_Rect &before = shown_[i].bounds, &after = now.bounds;
        if (!SDL_RectEmpty(&before)) changed.push_back(before);
        if (!SDL_RectEmpty(&after) && !SDL_RectEquals(&before, &after)) changed.push_back(after);
        shown_[i] = std::move(now);
    }
    seen_ = form.changes();
    mergeOverlapping(changed);
    for (const SDL_Rect& r : changed) {
        settleUnder(r);
        ChangedArea& area = areas.emplace_back(ChangedArea{r});
        const ui::Control* alone = paintArea(form, &r, leaveCopiesToServer);
        if (!alone) continue;
        const ui::Bitmap& bitmap = *static_cast<const ui::Image&>(*alone).Picture;
        if (SDL_Surface* picture = asCopied(bitmap)) {
            area.bitmap = &bitmap;
            area.picture = picture;
            area.inPicture = {r.x - alone->left * scale_, r.y - alone->top * scale_};
            if (leaveCopiesToServer) leftToServer_.push_back(area);
        } else if (leaveCopiesToServer) {
            paintArea(form, &r);  // a picture the server cannot copy as it is: drawn after all
        }
    }
    return areas;
}

void Painter::prepare(const ui::Bitmap& bitmap) { drawable(bitmap); }

SDL_Surface* Painter::asCopied(const ui::Bitmap& bitmap) {
    const Picture& kept = drawable(bitmap);
    return kept.copiedAsIs ? kept.surface : nullptr;
}

void Painter::prepareText() {
    // Every printable ASCII letter, which the font keeps drawn from then on.
    std::string letters;
    for (char c = ' '; c <= '~'; ++c) letters += c;
    SDL_FreeSurface(TTF_RenderUTF8_Blended(font(), letters.c_str(), {255, 255, 255, 255}));
}

void Painter::settleUnder(const SDL_Rect& region) {
    // A place left to the server that the region covers whole is drawn anew with it; one it
    // covers in part gets its picture now, so that the part outside is not left behind.
    std::erase_if(leftToServer_, [&](const ChangedArea& left) {
        SDL_Rect common;
        if (!SDL_IntersectRect(&left.rect, &region, &common)) return false;
        if (!SDL_RectEquals(&common, &left.rect)) copyInto(left);
        return true;
    });
}

void Painter::settle() {
    for (const ChangedArea& left : leftToServer_) copyInto(left);
    leftToServer_.clear();
}

void Painter::copyInto(const ChangedArea& left) {
    SDL_Rect from{left.inPicture.x, left.inPicture.y, left.rect.w, left.rect.h};
    SDL_Rect to = left.rect;
    SDL_BlitSurface(left.picture, &from, target_, &to);
}

bool Painter::copiedAsIs(SDL_Surface* picture) const {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(picture, &blend);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetSurfaceColorMod(picture, &r, &g, &b);
    SDL_GetSurfaceAlphaMod(picture, &a);
    return picture->format->format == target_->format->format && !SDL_HasColorKey(picture) &&
           (blend == SDL_BLENDMODE_NONE || !picture->format->Amask) && (r & g & b & a) == 255;
}

}  // namespace sdl
