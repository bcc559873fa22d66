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

void Painter::paint(const ui::Form& form) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const ui::Control* control : form.controls()) {
        if (!control->Visible) continue;
        if (control->kind == ui::ControlKind::Label) {
            paintLabel(static_cast<const ui::Label&>(*control));
            continue;
        }
        const auto& picture = static_cast<const ui::Image&>(*control).Picture;
        if (!picture) continue;
        // Pictures are drawn at their own size from the control's top-left corner.
        const SDL_Rect target{control->left, control->top, picture->width, picture->height};
        SDL_RenderCopy(renderer_, texture(*picture), nullptr, &target);
    }
}

}  // namespace sdl
