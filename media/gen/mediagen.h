#pragma once
// The build-time generator: producers draw pictures or synthesise sounds and hand them to the
// context, which checks them against the resource list, encodes them and writes them out.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mediagen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// The scale every new surface is drawn at: 1, 2 or 3 physical pixels for each of the picture's
// own. The generator draws every picture once at each scale. Each thread has its own.
int drawingScale();
void setDrawingScale(int scale);

// A cairo image surface that frees itself. Its size is in the picture's own pixels; it holds
// drawingScale() times as many each way, and cairo drawing into it is scaled to match, so paths,
// text, gradients and SVG come out the same picture, only sharper. Code that writes pixels itself
// works in pixelWidth() by pixelHeight().
class Surface {
public:
    Surface(int width, int height);
    explicit Surface(cairo_surface_t* adopted);
    // A surface of exactly that many pixels, whatever the drawing scale: for decoded files.
    static Surface ofPixels(int width, int height);
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface();

    cairo_surface_t* get() const { return surface_; }
    int width() const;
    int height() const;
    int scale() const;
    int pixelWidth() const;
    int pixelHeight() const;

private:
    cairo_surface_t* surface_ = nullptr;
};

// A cairo context that frees itself.
class Cairo {
public:
    explicit Cairo(const Surface& target) : cr_(cairo_create(target.get())) {}
    ~Cairo() { cairo_destroy(cr_); }
    Cairo(const Cairo&) = delete;
    Cairo& operator=(const Cairo&) = delete;
    operator cairo_t*() const { return cr_; }

private:
    cairo_t* cr_;
};

class Context {
public:
    Context(std::filesystem::path source, std::filesystem::path fontFile)
        : source_(std::move(source)), fontFile_(std::move(fontFile)) {}

    // The media/ folder of the source tree, where the text sources (SVG files) live.
    const std::filesystem::path& source() const { return source_; }
    std::string readSource(const std::filesystem::path& relative) const;

    // Encodes a drawn picture in the format its resource entry gives. Transparent GIFs turn pixels
    // under half alpha into the transparent colour and blend the rest onto `matte`, the colour the
    // picture will mostly sit on, so that edges do not fringe. Opaque pictures are blended onto it.
    void emitPicture(std::string_view name, const Surface& picture, Rgb matte = {}, int maxColours = 256);
    // The pictures as one icon list (media::Format::IconSizes) for the named resource, made once,
    // at 1x: each is a size of the icon, square and drawn at its own size.
    void emitIconSizes(std::string_view name, const std::vector<Surface>& pictures);
    // A finished file image (a RIFF WAVE, say) for the named resource.
    void emitBytes(std::string_view name, std::vector<std::uint8_t> bytes);
    // Takes over what another context made (a producer's run on a thread of its own), after what
    // this one holds, failing on anything made twice.
    void append(Context&& part);

    // A PNG file for the output folder only, not built into the program: the desktop icons that
    // the install puts into the icon theme. `relative` is a path under the output folder.
    void writeExtraPng(const std::filesystem::path& relative, const Surface& picture);
    // A Windows icon file holding the pictures, each square and at most 256 px, for the Windows
    // program's resources.
    void writeExtraIcon(const std::filesystem::path& relative, const std::vector<Surface>& pictures);
    // An SVG document for the output folder only: the icon theme's scalable icon.
    void writeExtraSvg(const std::filesystem::path& relative, std::string svg);

    struct Emitted {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    // Everything made at 1x: pictures, sounds and the font.
    const std::vector<Emitted>& emitted() const { return emitted_; }
    // The pictures drawn at a larger scale (2 or 3), in the order they were drawn.
    const std::vector<Emitted>& emittedAt(int scale) const;
    // The picture emitted last at the drawing scale.
    const Emitted& lastPicture() const {
        return drawingScale() == 1 ? emitted_.back() : larger_[drawingScale() - 2].back();
    }
    struct ExtraFile {
        std::filesystem::path relative;
        std::string bytes;
    };
    const std::vector<ExtraFile>& extraFiles() const { return extraFiles_; }
    bool has(std::string_view name) const;
    const std::filesystem::path& fontFile() const { return fontFile_; }

private:
    std::filesystem::path source_;
    std::filesystem::path fontFile_;
    std::vector<Emitted> emitted_;
    std::vector<Emitted> larger_[2];  // at 2x and 3x
    std::vector<ExtraFile> extraFiles_;
    void addExtraFile(const std::filesystem::path& relative, std::string_view extension, std::string bytes);
};

// A picture as a PNG file image, alpha and all.
std::vector<std::uint8_t> encodePng(const Surface& picture);

// Renders an SVG document onto a new surface of the given size. The document's user units are
// pixels; (offsetX, offsetY) shifts the view, so one wide drawing can be cut into cells.
Surface renderSvg(std::string_view svgText, int width, int height, double offsetX = 0, double offsetY = 0);

// Producers register themselves at start-up. Each draws only from its own seeds and the sources,
// so the generator runs them side by side, each into a context of its own.
using Producer = void (*)(Context&);
int registerProducer(const char* name, Producer producer);

// Whether the named resource is a picture drawn at each scale (GIF or JPEG) or kept once (PNG).
bool isPicture(std::string_view name);

// Runs every producer at 1x and those that drew pictures again at each larger scale up to
// `largestScale`, on as many threads as the machine has, and gathers what they made into
// `context` in one fixed order (by scale, then by producer name): whichever run ends first, the
// output is the same as one thread running them in that order.
void runProducers(Context& context, int largestScale);

}  // namespace mediagen

#define MEDIAGEN_PRODUCER(function) \
    [[maybe_unused]] static const int function##_registration = ::mediagen::registerProducer(#function, function)
