#include "ui/sdl/painter.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "ui/sdl/fatal.h"

namespace sdl {

SDL_Surface* decodePicture(const ui::Bitmap& bitmap) {
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bitmap.encoded.data(), int(bitmap.encoded.size())), 1);
    if (!surface) fatal("cannot decode a built-in picture");
    return surface;
}

Painter::Painter(SDL_Renderer* renderer, std::span<const std::uint8_t> labelFont) : renderer_(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0) fatal("cannot start the font renderer");
    font_ = TTF_OpenFontRW(SDL_RWFromConstMem(labelFont.data(), int(labelFont.size())), 1, 13);
    if (!font_) fatal("cannot load the label font");
    TTF_SetFontWrappedAlign(font_, TTF_WRAPPED_ALIGN_CENTER);
}

Painter::~Painter() {
    for (auto& [bitmap, texture] : textures_) SDL_DestroyTexture(texture);
    if (text_.texture) SDL_DestroyTexture(text_.texture);
    if (font_) TTF_CloseFont(font_);
}

SDL_Texture* Painter::texture(const ui::Bitmap& bitmap) {
    auto [it, inserted] = textures_.try_emplace(&bitmap, nullptr);
    if (inserted) {
        SDL_Surface* surface = decodePicture(bitmap);
        it->second = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (!it->second) fatal("cannot upload a picture");
    }
    return it->second;
}

void Painter::paintLabel(const ui::Label& label) {
    if (label.Caption.empty()) return;
    if (!text_.texture || text_.caption != label.Caption || text_.colour != label.ForeColor) {
        if (text_.texture) SDL_DestroyTexture(text_.texture);
        const SDL_Color colour{Uint8(label.ForeColor & 0xFF), Uint8((label.ForeColor >> 8) & 0xFF),
                               Uint8((label.ForeColor >> 16) & 0xFF), 255};
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(font_, label.Caption.c_str(), colour, Uint32(label.width));
        if (!surface) fatal("cannot render the message text");
        text_ = {label.Caption, label.ForeColor, SDL_CreateTextureFromSurface(renderer_, surface), surface->w,
                 surface->h};
        SDL_FreeSurface(surface);
        if (!text_.texture) fatal("cannot upload the message text");
    }
    // Centred across the label, from its top, cut off at its bottom edge.
    const int width = std::min(text_.width, label.width), height = std::min(text_.height, label.height);
    const SDL_Rect source{(text_.width - width) / 2, 0, width, height};
    const SDL_Rect target{label.left + (label.width - width) / 2, label.top, width, height};
    SDL_RenderCopy(renderer_, text_.texture, &source, &target);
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
    if (!shown.visible) shown.bounds = {};
    return shown;
}

void Painter::paintControl(const ui::Control& control) {
    if (!control.Visible) return;
    if (control.kind == ui::ControlKind::Label) {
        paintLabel(static_cast<const ui::Label&>(control));
        return;
    }
    const auto& picture = static_cast<const ui::Image&>(control).Picture;
    if (!picture) return;
    // Pictures are drawn at their own size from the control's top-left corner.
    const SDL_Rect target{control.left, control.top, picture->width, picture->height};
    SDL_RenderCopy(renderer_, texture(*picture), nullptr, &target);
}

void Painter::paintArea(const ui::Form& form, const SDL_Rect* area) {
    SDL_RenderSetClipRect(renderer_, area);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, area);  // the window's black background
    for (const ui::Control* control : form.controls()) {
        if (area) {
            const SDL_Rect bounds = shownBy(*control).bounds;
            if (!SDL_HasIntersection(&bounds, area)) continue;
        }
        paintControl(*control);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::paint(const ui::Form& form) {
    paintArea(form, nullptr);
    shown_.clear();
    for (const ui::Control* control : form.controls()) shown_.push_back(shownBy(*control));
}

std::vector<SDL_Rect> Painter::paintChanges(const ui::Form& form) {
    const auto& controls = form.controls();
    if (shown_.size() != controls.size()) {
        paint(form);
        SDL_Rect all{0, 0, 0, 0};
        SDL_GetRendererOutputSize(renderer_, &all.w, &all.h);
        return {all};
    }
    std::vector<SDL_Rect> changed;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        Shown now = shownBy(*controls[i]);
        if (now == shown_[i]) continue;
        for (const SDL_Rect& r : {shown_[i].bounds, now.bounds})
            if (r.w > 0 && r.h > 0) changed.push_back(r);
        shown_[i] = std::move(now);
    }
    for (const SDL_Rect& r : changed) paintArea(form, &r);
    return changed;
}

}  // namespace sdl
