#include "toolkit/sdl/wayland/wayland_present.h"

#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace sdl {

namespace {

// A frame is sent through one of a few buffers of shared memory. The compositor reads a buffer
// until it releases it, so a frame goes into one it has released; that buffer is first brought up
// to date with the places that changed since it was last sent.
struct Buffer {
    wl_buffer* buffer = nullptr;
    void* memory = MAP_FAILED;
    std::size_t size = 0;
    bool busy = false;                  // the compositor holds it
    bool staleWhole = true;             // nothing of the frame is in it yet
    std::vector<SDL_Rect> stalePlaces;  // places that changed since it was last sent

    void markStale(std::span<const SDL_Rect> areas) {
        // A buffer the compositor keeps long gathers many places: past a few it is copied whole.
        if (areas.empty() || stalePlaces.size() + areas.size() > 64)
            staleWhole = true;
        else if (!staleWhole)
            stalePlaces.insert(stalePlaces.end(), areas.begin(), areas.end());
    }
    void drop() {
        if (buffer) wl_buffer_destroy(buffer);
        if (memory != MAP_FAILED) munmap(memory, size);
        *this = Buffer{};
    }
};

constexpr std::size_t MaxBuffers = 3;

template <typename Proxy>
Proxy* bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t version) {
    return static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, version));
}

}  // namespace

// The frames go to a surface of the presenter's own, laid over the window's whole content as a
// sub-surface of SDL's: SDL marks its own surface damaged whole after every frame the compositor
// shows there (for the sake of GL's buffers), which would have every read-out tick send the whole
// window again. SDL's surface gets the frame only when it is drawn whole, so that it holds the
// window's size at the frame's scale; pointer input passes through to it.
struct WaylandPresenter::Connection {
    wl_display* display = nullptr;
    wl_surface* windowSurface = nullptr;  // SDL's
    // The presenter's own queue, so that its events are read here and SDL's own dispatch never
    // sees them.
    wl_event_queue* queue = nullptr;
    wl_display* displayOnQueue = nullptr;
    wl_registry* registry = nullptr;
    wl_shm* shm = nullptr;
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
    wl_surface* content = nullptr;
    wl_subsurface* subsurface = nullptr;
    std::vector<Buffer> buffers;  // the content's; never more than MaxBuffers, so that none moves
    Buffer windowBuffer;          // what SDL's surface shows under the content
    int width = 0, height = 0;    // of the buffers, in pixels
    int scale = 1;

    Connection() { buffers.reserve(MaxBuffers); }
    ~Connection() {
        dropBuffers();
        if (subsurface) wl_subsurface_destroy(subsurface);
        if (content) wl_surface_destroy(content);
        if (subcompositor) wl_subcompositor_destroy(subcompositor);
        if (compositor) wl_compositor_destroy(compositor);
        if (shm) wl_shm_destroy(shm);
        if (registry) wl_registry_destroy(registry);
        if (displayOnQueue) wl_proxy_wrapper_destroy(displayOnQueue);
        if (queue) wl_event_queue_destroy(queue);
    }

    void dropBuffers() {
        for (Buffer& b : buffers) b.drop();
        buffers.clear();
        windowBuffer.drop();
    }

    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version) {
        auto* c = static_cast<Connection*>(data);
        if (!c->shm && std::strcmp(interface, wl_shm_interface.name) == 0)
            c->shm = bind<wl_shm>(registry, name, wl_shm_interface, 1);
        else if (!c->compositor && std::strcmp(interface, wl_compositor_interface.name) == 0)
            c->compositor = bind<wl_compositor>(registry, name, wl_compositor_interface, std::min(version, 4u));
        else if (!c->subcompositor && std::strcmp(interface, wl_subcompositor_interface.name) == 0)
            c->subcompositor = bind<wl_subcompositor>(registry, name, wl_subcompositor_interface, 1);
    }
    static void globalRemove(void*, wl_registry*, std::uint32_t) {}
    static void released(void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }

    bool makeContent() {
        content = wl_compositor_create_surface(compositor);
        subsurface = wl_subcompositor_get_subsurface(subcompositor, content, windowSurface);
        if (!content || !subsurface) return false;
        wl_subsurface_set_position(subsurface, 0, 0);
        wl_subsurface_set_desync(subsurface);  // its frames show without a commit of SDL's surface
        wl_region* none = wl_compositor_create_region(compositor);
        wl_surface_set_input_region(content, none);
        wl_region_destroy(none);
        return true;
    }

    bool fill(Buffer& b) {
        const int stride = width * 4;
        b.size = std::size_t(stride) * std::size_t(height);
        const int fd = memfd_create("nebulark-frame", MFD_CLOEXEC);
        if (fd < 0) return false;
        if (ftruncate(fd, off_t(b.size)) == 0)
            b.memory = mmap(nullptr, b.size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (b.memory == MAP_FAILED) {
            close(fd);
            return false;
        }
        wl_shm_pool* pool = wl_shm_create_pool(shm, fd, int(b.size));
        b.buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
        wl_shm_pool_destroy(pool);  // the buffer keeps the memory
        close(fd);
        static const wl_buffer_listener listener{released};
        wl_buffer_add_listener(b.buffer, &listener, &b);
        return true;
    }

    // A buffer the compositor has released, or a new one; null when none can be had.
    Buffer* freeBuffer() {
        for (;;) {
            if (wl_display_dispatch_queue_pending(display, queue) < 0) return nullptr;
            for (Buffer& b : buffers)
                if (!b.busy) return &b;
            if (buffers.size() < MaxBuffers) {
                buffers.emplace_back();
                if (!fill(buffers.back())) return nullptr;
                continue;
            }
            // All are held: the compositor releases one once it has shown a later frame.
            if (wl_display_roundtrip_queue(display, queue) < 0) return nullptr;
        }
    }

    void damage(wl_surface* surface, const SDL_Rect& r) const {
        if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION)
            wl_surface_damage_buffer(surface, r.x, r.y, r.w, r.h);
        else  // in the window's units, rounded outwards
            wl_surface_damage(surface, r.x / scale, r.y / scale, (r.x + r.w + scale - 1) / scale - r.x / scale,
                              (r.y + r.h + scale - 1) / scale - r.y / scale);
    }

    // Shows the buffer on the surface, its places damaged (all of it when none are given).
    void send(wl_surface* surface, Buffer& b, std::span<const SDL_Rect> areas) {
        // SDL sets its surface to the output's scale; the frame's own is set with every frame, for
        // a scale the player chose may differ.
        wl_surface_set_buffer_scale(surface, scale);
        wl_surface_attach(surface, b.buffer, 0, 0);
        if (areas.empty())
            damage(surface, {0, 0, width, height});
        else
            for (const SDL_Rect& r : areas) damage(surface, r);
        wl_surface_commit(surface);
        b.busy = true;
    }
};

std::unique_ptr<WaylandPresenter> WaylandPresenter::open(SDL_Window* window, int clientWidth, int clientHeight) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return nullptr;
    auto c = std::make_unique<Connection>();
    c->display = info.info.wl.display;
    c->windowSurface = info.info.wl.surface;
    c->queue = wl_display_create_queue(c->display);
    c->displayOnQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(c->display));
    if (!c->queue || !c->displayOnQueue) return nullptr;
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(c->displayOnQueue), c->queue);
    c->registry = wl_display_get_registry(c->displayOnQueue);
    static const wl_registry_listener listener{Connection::global, Connection::globalRemove};
    wl_registry_add_listener(c->registry, &listener, c.get());
    if (wl_display_roundtrip_queue(c->display, c->queue) < 0 || !c->shm || !c->compositor || !c->subcompositor ||
        !c->makeContent())
        return nullptr;
    return std::unique_ptr<WaylandPresenter>(new WaylandPresenter(std::move(c), window, clientWidth, clientHeight));
}

WaylandPresenter::WaylandPresenter(std::unique_ptr<Connection> connection, SDL_Window* window, int clientWidth,
                                   int clientHeight)
    : connection_(std::move(connection)), window_(window), clientWidth_(clientWidth), clientHeight_(clientHeight) {}

WaylandPresenter::~WaylandPresenter() {
    if (surface_) SDL_FreeSurface(surface_);
}

int WaylandPresenter::outputScale() const {
    int width = 0, height = 0, pixels = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GetWindowSizeInPixels(window_, &pixels, &height);
    if (width <= 0) return 1;
    return std::clamp((pixels + width / 2) / width, 1, 3);
}

void WaylandPresenter::start(int scale, bool followOutput) {
    followOutput_ = followOutput;
    setScale(scale);
}

int WaylandPresenter::windowChanged(const SDL_WindowEvent& event, int) {
    windowChanged_ = true;
    if (event.event != SDL_WINDOWEVENT_SIZE_CHANGED && event.event != SDL_WINDOWEVENT_DISPLAY_CHANGED) return 0;
    // SDL has set its surface to the new output's scale, so the frame is sent whole again, at its
    // own, even when that stays.
    if (followOutput_) setScale(outputScale());
    return scale_;
}

void WaylandPresenter::setScale(int scale) {
    if (surface_ && scale == scale_) return;
    if (surface_) SDL_FreeSurface(surface_);
    // The compositor's XRGB8888 is this format in the machine's byte order, as SDL's is.
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, clientWidth_ * scale, clientHeight_ * scale, 32, SDL_PIXELFORMAT_XRGB8888);
    scale_ = scale;
    connection_->dropBuffers();
    connection_->width = clientWidth_ * scale;
    connection_->height = clientHeight_ * scale;
    connection_->scale = scale;
}

bool WaylandPresenter::present(std::span<const SDL_Rect> places) {
    Connection& c = *connection_;
    if (!surface_) return false;
    // One place over the whole surface is a whole frame: its buffers are copied and marked whole.
    const bool whole = places.size() == 1 && places[0].x == 0 && places[0].y == 0 && places[0].w == surface_->w &&
                       places[0].h == surface_->h;
    const std::span<const SDL_Rect> areas = whole ? std::span<const SDL_Rect>{} : places;
    for (Buffer& b : c.buffers) b.markStale(areas);
    Buffer* b = c.freeBuffer();
    if (!b || !b->buffer) return false;
    if (b->staleWhole) {
        std::memcpy(b->memory, surface_->pixels, b->size);
        b->staleWhole = false;
        b->stalePlaces.clear();
    }
    const int stride = c.width * 4;
    for (const SDL_Rect& r : b->stalePlaces)
        for (int y = r.y; y < r.y + r.h; ++y)
            std::memcpy(
                static_cast<char*>(b->memory) + std::size_t(y) * stride + std::size_t(r.x) * 4,
                static_cast<const char*>(surface_->pixels) + std::size_t(y) * surface_->pitch + std::size_t(r.x) * 4,
                std::size_t(r.w) * 4);
    b->stalePlaces.clear();
    c.send(c.content, *b, areas);
    if (areas.empty()) {
        // SDL's surface gets the frame at its scale once, and is committed again with each whole
        // frame, as after a move to another output, where SDL has set its scale to the output's.
        if (!c.windowBuffer.buffer) {
            if (!c.fill(c.windowBuffer)) return false;
            std::memcpy(c.windowBuffer.memory, surface_->pixels, c.windowBuffer.size);
        }
        c.send(c.windowSurface, c.windowBuffer, {});
    }
    return wl_display_flush(c.display) >= 0 || errno == EAGAIN;
}

void WaylandPresenter::eventsHandled() {
    if (!std::exchange(windowChanged_, false)) return;
    wl_surface_commit(connection_->windowSurface);
    wl_display_flush(connection_->display);
}

}  // namespace sdl
