#pragma once
// Draws a form onto any SDL renderer: the window's, or a software renderer on a surface for
// pixel tests. Each picture is decoded and uploaded once; label text is rendered once per
// caption and colour.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>

#include "ui/form.h"

namespace sdl {

// Decodes a built-in GIF or JPEG into a new surface (a GIF keeps its transparent colour).
SDL_Surface* decodePicture(const ui::Bitmap& bitmap);

class Painter {
public:
    // The label font is read from the given TrueType bytes at 13 pixels.
    Painter(SDL_Renderer* renderer, std::span<const std::uint8_t> labelFont);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void paint(const ui::Form& form);

private:
    SDL_Texture* texture(const ui::Bitmap& bitmap);
    void paintLabel(const ui::Label& label);

    SDL_Renderer* renderer_;
    TTF_Font* font_ = nullptr;
    std::unordered_map<const ui::Bitmap*, SDL_Texture*> textures_;
    struct Text {
        std::string caption;
        ui::Colour colour = 0;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    } text_;
};

}  // namespace sdl
