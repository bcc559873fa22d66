// The yardstick for start-up and clicks: a bare SDL2 program that starts the video and an audio
// device, opens a window of the game's size drawn the same way (into the window's own surface) and
// presents one frame. Built twice: linked with every SDL library the game links (each is touched
// once, so a linker that drops unused libraries keeps it; the page's libjpeg too) and the C++
// runtime, and with SDL2 alone.
// With the argument "clicks" it stays, and answers each left click by filling a 46 x 46 square
// around it in a new colour and presenting just that square: the floor for a click on a cell.
// With "ticks" it stays and repaints three small squares on timers of 950, 550 and 1050 ms, as
// the game's read-outs do: the floor for idling. With "renderer" it opens the window as the game
// does on Wayland, in the desktop's units with high density allowed, and presents one frame as a
// texture of the window's pixels through SDL's renderer, and stays until it is ended: the yardstick
// for the start-up there. A leading "--scale N" makes its window N times the game's size in each
// direction, the yardstick for the game at that scale.
#include <SDL.h>
#ifdef BARE_LINKS_SDL2_IMAGE
#include <SDL_image.h>
#endif
#ifdef BARE_LINKS_SDL2_MIXER
#include <SDL_mixer.h>
#endif
#ifdef BARE_LINKS_SDL2_TTF
#include <SDL_ttf.h>
#endif
#ifdef BARE_LINKS_JPEG
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#endif

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    int scale = 1;
    if (argc >= 3 && std::strcmp(argv[1], "--scale") == 0) {
        scale = std::atoi(argv[2]);
        if (scale < 1 || scale > 3) return 2;
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return 1;
#ifdef BARE_LINKS_SDL2_IMAGE
    if (!IMG_Linked_Version()) return 1;
#endif
#ifdef BARE_LINKS_SDL2_TTF
    TTF_Init();
#endif
#ifdef BARE_LINKS_JPEG
    jpeg_error_mgr jpegErrors;
    if (!jpeg_std_error(&jpegErrors)) return 1;
#endif
    SDL_InitSubSystem(SDL_INIT_AUDIO);
#ifdef BARE_LINKS_SDL2_MIXER
    Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024);
#else
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
#endif
    if (argc >= 2 && std::strcmp(argv[1], "renderer") == 0) {
        SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 762, 585,
                                              SDL_WINDOW_ALLOW_HIGHDPI);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        int width = 0, height = 0;
        if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return 1;
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        void* pixels = nullptr;
        int pitch = 0;
        if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return 1;
        std::memset(pixels, 0, std::size_t(pitch) * std::size_t(height));
        SDL_UnlockTexture(texture);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        // A compositor shows a frame only while its client is connected: it stays until asked to end.
        SDL_Event event;
        while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
        }
        return 0;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 762 * scale, 585 * scale, 0);
    if (!window) return 1;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
    if (argc < 2) return 0;
    if (std::strcmp(argv[1], "ticks") == 0) {
        const Uint64 intervals[3] = {950, 550, 1050};
        Uint64 due[3];
        for (int i = 0; i < 3; ++i) due[i] = SDL_GetTicks64() + intervals[i];
        Uint8 shade = 0;
        for (;;) {
            const Uint64 next = SDL_min(due[0], SDL_min(due[1], due[2])), now = SDL_GetTicks64();
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, next > now ? int(next - now) : 0) && event.type == SDL_QUIT) return 0;
            for (int i = 0; i < 3; ++i) {
                if (SDL_GetTicks64() < due[i]) continue;
                due[i] += intervals[i];
                const SDL_Rect square{20 + 200 * i, 20, 100, 70};
                shade = Uint8(shade + 40);
                SDL_FillRect(surface, &square, SDL_MapRGB(surface->format, 0, shade, 255));
                SDL_UpdateWindowSurfaceRects(window, &square, 1);
            }
        }
    }
    if (std::strcmp(argv[1], "clicks") != 0) return 0;

    Uint8 shade = 0;
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
        if (event.type != SDL_MOUSEBUTTONUP || event.button.button != SDL_BUTTON_LEFT) continue;
        const SDL_Rect square{event.button.x - 23, event.button.y - 23, 46, 46};
        shade = Uint8(shade + 40);
        SDL_FillRect(surface, &square, SDL_MapRGB(surface->format, 255, shade, 0));
        SDL_UpdateWindowSurfaceRects(window, &square, 1);
    }
    return 0;
}
