/*
 * Draws a form's controls onto a surface, in list order, so that later ones cover earlier ones. A
 * full paint also records what each control showed; the next call for changes compares the
 * controls with that record, repaints just the places that differ and returns them. Decoded
 * pictures and the last rendered text are kept between paints, so a repaint is mostly blits.
 */
#include "ui/sdl/painter.h"

#include <SDL_image.h>

#include <algorithm>

#include "ui/sdl/fatal.h"

namespace sdl {

// The caller owns the surface. The final 1 has SDL_image close the memory stream, also when
// decoding fails.
SDL_Surface* decodePicture(const ui::Bitmap& bitmap) {
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bitmap.encoded.data(), int(bitmap.encoded.size())), 1);
    if (!surface) fatal("cannot decode a built-in picture");
    return surface;
}

// The stream does not copy labelFont, and glyphs are loaded from it as they are needed, so its
// bytes must outlive the painter.
Painter::Painter(SDL_Surface* target, std::span<const std::uint8_t> labelFont) : target_(target) {
    if (!TTF_WasInit() && TTF_Init() != 0) fatal("cannot start the font renderer");
    font_ = TTF_OpenFontRW(SDL_RWFromConstMem(labelFont.data(), int(labelFont.size())), 1, 13);
    if (!font_) fatal("cannot load the label font");
    TTF_SetFontWrappedAlign(font_, TTF_WRAPPED_ALIGN_CENTER);
}

Painter::~Painter() {
    for (auto& [bitmap, surface] : pictures_) SDL_FreeSurface(surface);
    SDL_FreeSurface(text_.surface);
    if (font_) TTF_CloseFont(font_);
}

// Pictures are cached by the bitmap's address, so a bitmap must stay alive and unchanged while the
// painter may draw it. The cache keeps ownership of the surface.
SDL_Surface* Painter::picture(const ui::Bitmap& bitmap) {
    auto [it, inserted] = pictures_.try_emplace(&bitmap, nullptr);
    if (!inserted) return it->second;
    SDL_Surface* decoded = decodePicture(bitmap);
    Uint32 key = 0;
    if (SDL_GetColorKey(decoded, &key) == 0) {
        // A transparent colour becomes alpha, run-length encoded: blits skip the clear runs and
        // copy the solid ones, and SDL keeps only the encoded runs, not the full pixels.
        it->second = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
        if (it->second) {
            SDL_SetSurfaceBlendMode(it->second, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceRLE(it->second, 1);
        }
    } else {
        // Already in the target's pixel format, an opaque picture is blitted without conversion.
        it->second = SDL_ConvertSurface(decoded, target_->format, 0);
    }
    SDL_FreeSurface(decoded);
    if (!it->second) fatal("cannot convert a built-in picture");
    return it->second;
}

void Painter::paintLabel(const ui::Label& label) {
    if (label.Caption.empty()) return;
    if (!text_.surface || text_.caption != label.Caption || text_.colour != label.ForeColor) {
        SDL_FreeSurface(text_.surface);
        // Red is the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
        const SDL_Color colour{Uint8(label.ForeColor & 0xFF), Uint8((label.ForeColor >> 8) & 0xFF),
                               Uint8((label.ForeColor >> 16) & 0xFF), 255};
        text_ = {label.Caption, label.ForeColor,
                 TTF_RenderUTF8_Blended_Wrapped(font_, label.Caption.c_str(), colour, Uint32(label.width))};
        if (!text_.surface) fatal("cannot render the message text");
    }
    // Centred across the label, from its top, cut off at its bottom edge.
    const int width = std::min(text_.surface->w, label.width), height = std::min(text_.surface->h, label.height);
    // In a label 100 wide, text 80 wide is drawn whole, 10 from the left; of text 120 wide, the
    // middle 100 columns are drawn, from column 10.
    SDL_Rect source{(text_.surface->w - width) / 2, 0, width, height};
    SDL_Rect target{label.left + (label.width - width) / 2, label.top, width, height};
    SDL_BlitSurface(text_.surface, &source, target_, &target);
}

Painter::Shown Painter::shownBy(const ui::Control& control) {
    Shown shown;
    shown.visible = control.Visible;
    if (control.kind == ui::ControlKind::Label) {
        const auto& label = static_cast<const ui::Label&>(control);
        shown.caption = label.Caption;
        shown.colour = label.ForeColor;
        shown.bounds = {label.left, label.top, label.width, label.height};
    } else if (const auto& picture = static_cast<const ui::Image&>(control).Picture) {
        shown.picture = picture.get();
        shown.bounds = {control.left, control.top, picture->width, picture->height};
    }
    // With empty bounds, a control that changes while hidden causes no repaint, and one just
    // hidden repaints only its old place.
    if (!shown.visible) shown.bounds = {};
    return shown;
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
    SDL_Rect target{control.left, control.top, bitmap->width, bitmap->height};
    SDL_BlitSurface(picture(*bitmap), nullptr, target_, &target);
}

// A null area means the whole surface. The clip lets controls that reach beyond the area be drawn
// whole without touching pixels outside it.
void Painter::paintArea(const ui::Form& form, const SDL_Rect* area) {
    SDL_SetClipRect(target_, area);
    SDL_FillRect(target_, area, SDL_MapRGB(target_->format, 0, 0, 0));  // the window's black background
    for (const ui::Control* control : form.controls()) {
        if (area) {
            const SDL_Rect bounds = shownBy(*control).bounds;
            if (!SDL_HasIntersection(&bounds, area)) continue;
        }
        paintControl(*control);
    }
    SDL_SetClipRect(target_, nullptr);
}

void Painter::paint(const ui::Form& form) {
    paintArea(form, nullptr);
    shown_.clear();
    for (const ui::Control* control : form.controls()) shown_.push_back(shownBy(*control));
}

std::vector<SDL_Rect> Painter::paintChanges(const ui::Form& form) {
    const auto& controls = form.controls();
    // Records are matched to controls by index, so a different count, as before the first paint,
    // forces a full paint.
    if (shown_.size() != controls.size()) {
        paint(form);
        return {{0, 0, target_->w, target_->h}};
    }
    std::vector<SDL_Rect> changed;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        Shown now = shownBy(*controls[i]);
        if (now == shown_[i]) continue;
        // The old place must be cleared and the new one drawn. A control that changes without
        // moving yields the same rectangle twice.
        for (const SDL_Rect& r : {shown_[i].bounds, now.bounds})
            if (r.w > 0 && r.h > 0) changed.push_back(r);
        shown_[i] = std::move(now);
    }
    // Each area is rebuilt from all the controls that touch it, so overlapping areas come out the
    // same in any order.
    for (const SDL_Rect& r : changed) paintArea(form, &r);
    return changed;
}

}  // namespace sdl
