#pragma once
// Shows the window on Wayland at the compositor's scale, exact to the pixel. SDL 2's own window
// surface there stays at the window's size and is doubled on a 200 % output, and its GL renderer
// draws the whole window again for every frame (on a machine without a GPU, two thirds of a core
// for the read-outs alone). Here the frame goes to the compositor in memory shared with it, at as
// many pixels as the window has, and each frame copies and announces only the places that changed.
// SDL's own handles give the connection and the window's surface; nothing else is taken from
// below SDL.
#include <SDL.h>

#include <memory>
#include <span>

#include "toolkit/sdl/seams.h"

namespace sdl {

class WaylandPresenter final : public Presenter {
public:
    const char* name() const override { return "wayland"; }
    // Null where the window is not on Wayland or the compositor offers no shared memory.
    static std::unique_ptr<WaylandPresenter> open(SDL_Window* window, int clientWidth, int clientHeight);
    ~WaylandPresenter() override;
    WaylandPresenter(const WaylandPresenter&) = delete;
    WaylandPresenter& operator=(const WaylandPresenter&) = delete;

    // How many pixels the output the window is on has for each of the window's units, as SDL
    // learnt it from the compositor: 1, 2 or 3.
    int outputScale() const;
    // Draws the frames with `scale` pixels each way for each of the window's units; with
    // followOutput, at the scale of each output the window moves to.
    void start(int scale, bool followOutput);
    // The surface the painter draws into, at the scale set. It always holds the whole frame.
    SDL_Surface* surface() override { return surface_; }
    // Sends these places of the surface and shows them; all of it when one place covers it whole.
    // False when the frame could not be sent.
    bool present(std::span<const SDL_Rect> places) override;
    // On a move to another output the window keeps its size and changes its pixels.
    int windowChanged(const SDL_WindowEvent& event, int scale) override;
    bool keepsFrames() const override { return true; }
    // A change of the window's state (focus, its decorations redrawn for it) is acknowledged on
    // SDL's surface and takes effect with its next commit, which SDL leaves to the program's next
    // frame; SDL tells of such a change with some window event. SDL's surface is committed again,
    // as it is, after the events that told of one.
    void eventsHandled() override;

private:
    struct Connection;
    explicit WaylandPresenter(std::unique_ptr<Connection> connection, SDL_Window* window, int clientWidth,
                              int clientHeight);
    // surface() is then a new one.
    void setScale(int scale);

    std::unique_ptr<Connection> connection_;
    SDL_Window* window_;
    int clientWidth_, clientHeight_;
    int scale_ = 0;
    bool followOutput_ = true;
    bool windowChanged_ = false;
    SDL_Surface* surface_ = nullptr;
};

}  // namespace sdl
