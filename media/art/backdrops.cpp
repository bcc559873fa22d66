// The two boards: star fields with nebulae behind them, and the grids laid over them.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "media/art/colour.h"
#include "media/art/figures.h"
#include "media/art/layers.h"
#include "media/art/noise.h"
#include "media/gen/contact_sheet.h"
#include "media/gen/random.h"

namespace {

using art::Colour;
using art::rgb;
using mediagen::Surface;

struct Rgbf {
    double r = 0, g = 0, b = 0;
};

double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The look of one nebula: where it lies, its colours and how much dust cuts through it.
struct NebulaStyle {
    int seed;
    double scale;     // noise cycles across the picture
    double coverage;  // lower: more sky is filled
    Rgbf body;        // the thin outer gas
    Rgbf core;        // the dense glowing parts
    Rgbf second;      // a second gas, filling its own patches of the cloud
    Rgbf secondCore;
    double secondAmount;  // 0 for a nebula of one colour
    double brightness;
    double slantX, slantY;  // direction of the band the cloud gathers along
};

// The sky is worked out for every pixel of the picture at the drawing scale, each from the point
// of the picture it covers, so a larger scale shows the same clouds and stars, only finer.
class Sky {
public:
    Sky(int w, int h)
        : w_(w), h_(h), s_(mediagen::drawingScale()), pw_(w * s_), ph_(h * s_), px_(std::size_t(pw_) * ph_) {}
    Rgbf& at(int x, int y) { return px_[std::size_t(y) * pw_ + x]; }
    int pixelWidth() const { return pw_; }
    int pixelHeight() const { return ph_; }
    int scale() const { return s_; }

    void nebula(const NebulaStyle& s) {
        // The broad fields (the warp and which gas fills where) change slowly: they are worked out
        // on a coarse lattice and blended between its points, which saves a third of the noise.
        constexpr int step = 4;
        const int cw = w_ / step + 2, ch = h_ / step + 2;
        std::vector<std::array<double, 3>> coarse(std::size_t(cw) * ch);
        for (int j = 0; j < ch; ++j)
            for (int i = 0; i < cw; ++i) {
                const double u = double(i * step) / w_, v = double(j * step) / h_;
                // A mild warp: enough to curl the gas, not so much that it turns to marble.
                coarse[std::size_t(j) * cw + i] = {
                    0.28 * art::gradientFbm(u * 2.1 + 3.7, v * 2.1 + 1.3, 3, s.seed + 7),
                    0.28 * art::gradientFbm(u * 2.1 - 5.2, v * 2.1 + 8.8, 3, s.seed + 11),
                    art::gradientFbm(u * 1.8 + 2.2, v * 1.8 - 7.7, 4, s.seed + 83) * 0.5 + 0.5};
            }
        // At 1x a pixel's point is the pixel itself; at a larger scale it lies between them.
        auto field = [&](double x, double y, int k) {
            x = std::clamp(x, 0.0, double(w_ - 1)), y = std::clamp(y, 0.0, double(h_ - 1));
            const int i = int(x) / step, j = int(y) / step;
            const double fx = (x - i * step) / step, fy = (y - j * step) / step;
            auto at = [&](int a, int b) { return coarse[std::size_t(b) * cw + a][std::size_t(k)]; };
            const double top = at(i, j) + (at(i + 1, j) - at(i, j)) * fx;
            const double bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fx;
            return top + (bottom - top) * fy;
        };
        for (int py = 0; py < ph_; ++py) {
            for (int px = 0; px < pw_; ++px) {
                const double x = point(px), y = point(py);
                const double u = x / w_, v = y / h_;
                const double wx = field(x, y, 0), wy = field(x, y, 1);
                const double nu = u * s.scale + wx, nv = v * s.scale + wy;
                // The cloud gathers along a broad band across the picture.
                const double band = std::exp(-std::pow((u - 0.5) * s.slantX + (v - 0.5) * s.slantY, 2) * 5.0);
                const double gas = art::gradientFbm(nu, nv, 6, s.seed) * 0.5 + 0.5;
                const double wisps = art::gradientFbm(nu * 2.3 + 4.4, nv * 2.3 - 1.9, 4, s.seed + 19) * 0.5 + 0.5;
                const double density = smoothstep(s.coverage, 1.0, gas * (0.55 + 0.6 * band)) * (0.55 + 0.9 * wisps);
                // Filaments: ridges of a second noise light up thin bright strands.
                const double ridge = 1.0 - std::abs(art::gradientFbm(nu * 1.7 + 9.1, nv * 1.7 - 2.4, 5, s.seed + 31));
                const double strands = std::pow(ridge, 6.0) * density;
                // Dark dust lanes eat into the light.
                const double dust =
                    smoothstep(0.5, 0.72, art::gradientFbm(nu * 1.3 - 4.0, nv * 1.3 + 6.5, 5, s.seed + 57) * 0.5 + 0.5);
                const double mix = smoothstep(0.44, 0.6, field(x, y, 2)) * s.secondAmount;
                auto blend = [mix](Rgbf a, Rgbf b) {
                    return Rgbf{a.r + (b.r - a.r) * mix, a.g + (b.g - a.g) * mix, a.b + (b.b - a.b) * mix};
                };
                const Rgbf body = blend(s.body, s.second), core = blend(s.core, s.secondCore);
                const double light = s.brightness * (1.0 - 0.85 * dust);
                const double coreAmount = density * density * 0.8 + strands * 0.9;
                Rgbf& p = at(px, py);
                p.r += light * (body.r * density + core.r * coreAmount);
                p.g += light * (body.g * density + core.g * coreAmount);
                p.b += light * (body.b * density + core.b * coreAmount);
            }
        }
    }

    // Stars of many faint, fewer bright and a rare few with spikes, white to blue-white to amber.
    void stars(int seed, int faint, int bright, int spiked) {
        // One draw per statement below: within a call, the order of the arguments is the compiler's.
        mediagen::Random random{std::uint64_t(seed)};
        auto tint = [&]() -> Rgbf {
            const double t = random.uniform();
            if (t < 0.55) return {0.85, 0.9, 1.0};
            if (t < 0.8) return {0.7, 0.8, 1.0};
            if (t < 0.93) return {1.0, 0.92, 0.8};
            return {1.0, 0.75, 0.6};
        };
        for (int i = 0; i < faint; ++i) {
            const double x = random.uniform() * w_, y = random.uniform() * h_;
            const Rgbf colour = tint();
            star(x, y, 0.55, 0.08 + 0.45 * std::pow(random.uniform(), 2.5), colour);
        }
        for (int i = 0; i < bright; ++i) {
            const double x = random.uniform() * w_, y = random.uniform() * h_;
            const Rgbf colour = tint();
            const double intensity = 0.6 + 1.2 * random.uniform();
            star(x, y, 0.6 + 0.35 * random.uniform(), intensity, colour);
        }
        for (int i = 0; i < spiked; ++i) {
            const double x = 20 + random.uniform() * (w_ - 40), y = 20 + random.uniform() * (h_ - 40);
            const Rgbf colour = tint();
            star(x, y, 1.4, 3.0, colour);
            star(x, y, 4.0, 0.25, colour);  // halo
            spikes(x, y, 9 + 6 * random.uniform(), colour);
        }
    }

    // Lets the edges fall away into the black of the window, so no hard border shows around a board.
    void vignette(double margin) {
        for (int py = 0; py < ph_; ++py)
            for (int px = 0; px < pw_; ++px) {
                const double x = point(px), y = point(py);
                const double edge = std::min({x, y, w_ - 1 - x, h_ - 1 - y});
                const double u = x / w_ - 0.5, v = y / h_ - 0.5;
                const double k = smoothstep(-2, margin, edge) * (1.0 - 0.35 * (u * u + v * v) * 2);
                Rgbf& p = at(px, py);
                p.r *= k, p.g *= k, p.b *= k;
            }
    }

    Surface surface() const {
        Surface out(w_, h_);
        cairo_surface_flush(out.get());
        auto* data = cairo_image_surface_get_data(out.get());
        const int stride = cairo_image_surface_get_stride(out.get());
        // A soft shoulder keeps the bright cores from clipping flat.
        auto tone = [](double v) {
            return std::uint32_t(std::lround(255 * (1.0 - std::exp(-1.25 * std::max(0.0, v)))));
        };
        for (int y = 0; y < ph_; ++y)
            for (int x = 0; x < pw_; ++x) {
                const Rgbf& p = px_[std::size_t(y) * pw_ + x];
                const std::uint32_t v = 0xff000000u | tone(p.r) << 16 | tone(p.g) << 8 | tone(p.b);
                std::memcpy(data + y * stride + x * 4, &v, 4);
            }
        cairo_surface_mark_dirty(out.get());
        return out;
    }

private:
    // The point of the picture, in its own pixels, that pixel p at the drawing scale stands for.
    double point(int p) const { return s_ == 1 ? double(p) : (p + 0.5) / s_ - 0.5; }

    void star(double cx, double cy, double radius, double intensity, Rgbf colour) {
        const int reach = int(std::ceil(radius * 3)) * s_;
        const int centreX = int(cx * s_), centreY = int(cy * s_);
        for (int y = centreY - reach; y <= centreY + reach; ++y)
            for (int x = centreX - reach; x <= centreX + reach; ++x) {
                if (x < 0 || y < 0 || x >= pw_ || y >= ph_) continue;
                const double dx = (x + 0.5) / s_ - cx, dy = (y + 0.5) / s_ - cy;
                const double k = intensity * std::exp(-(dx * dx + dy * dy) / (2 * radius * radius));
                Rgbf& p = at(x, y);
                p.r += colour.r * k, p.g += colour.g * k, p.b += colour.b * k;
            }
    }

    // Two lines through the star, one pixel of the picture wide, fading towards their ends.
    void spikes(double cx, double cy, double length, Rgbf colour) {
        const int reach = int(length) * s_;
        const int centreX = int(cx * s_), centreY = int(cy * s_), rowX = int(cx) * s_, rowY = int(cy) * s_;
        for (int i = -reach; i <= reach; ++i) {
            const double along = point(i);
            if (std::abs(along) > length) continue;
            const double fall = std::pow(1.0 - std::abs(along) / length, 2.0) * 0.9;
            for (int across = 0; across < s_; ++across)
                for (const auto& [px, py] :
                     {std::pair{centreX + i, rowY + across}, std::pair{rowX + across, centreY + i}}) {
                    if (px < 0 || py < 0 || px >= pw_ || py >= ph_) continue;
                    Rgbf& p = at(px, py);
                    p.r += colour.r * fall, p.g += colour.g * fall, p.b += colour.b * fall;
                }
        }
    }

    int w_, h_, s_, pw_, ph_;
    std::vector<Rgbf> px_;
};

void deepSpace(Sky& sky, Rgbf top, Rgbf bottom) {
    for (int y = 0; y < sky.pixelHeight(); ++y) {
        const double t = double(y) / sky.pixelHeight();
        for (int x = 0; x < sky.pixelWidth(); ++x)
            sky.at(x, y) = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                            top.b + (bottom.b - top.b) * t};
    }
}

// The target board: violet gas shot through with red.
void targetBackdrop(mediagen::Context& context) {
    Sky sky(359, 359);
    deepSpace(sky, {0.010, 0.012, 0.045}, {0.020, 0.008, 0.030});
    sky.nebula({.seed = 42,
                .scale = 2.6,
                .coverage = 0.31,
                .body = {0.34, 0.10, 0.55},
                .core = {0.85, 0.45, 0.95},
                .second = {0.80, 0.04, 0.16},
                .secondCore = {1.0, 0.36, 0.42},
                .secondAmount = 1.0,
                .brightness = 0.95,
                .slantX = 1.2,
                .slantY = -1.0});
    sky.vignette(16);
    sky.stars(2718, 1100, 40, 3);
    context.emitPicture("Image2", sky.surface());
}

// Where the grid lines of both boards lie, from the grid picture's left and top edges.
constexpr std::array<int, 9> kGridLines = {0, 47, 93, 139, 185, 231, 277, 323, 370};

// The tops of the rows of telemetry figures (five pixels high, nine apart) down the human's
// backdrop, from `top` to just before `bottom`. The red grid is drawn over that backdrop, which lies
// three pixels below the grid (at 204 against 201): the rows run in blocks centred between the
// grid's lines, clear of them, so that no line cuts through a row.
std::vector<int> figureRowsBetweenGridLines(int top, int bottom) {
    constexpr int backdropBelowGrid = 3, height = 5, pitch = 9, clearance = 3;
    std::vector<int> rows;
    for (std::size_t i = 0; i + 1 < kGridLines.size(); ++i) {
        const int from = std::max(top, kGridLines[i] + 2 - backdropBelowGrid + clearance);
        const int to = std::min(bottom, kGridLines[i + 1] - backdropBelowGrid - clearance);
        if (to - from < height) continue;
        const int count = (to - from - height) / pitch + 1;
        for (int k = 0, y = from + (to - from - height - pitch * (count - 1)) / 2; k < count; ++k, y += pitch)
            rows.push_back(y);
    }
    return rows;
}

// The human's board: a quieter violet cloud, with the ship's telemetry running down the right edge.
void homeBackdrop(mediagen::Context& context) {
    Sky sky(360, 359);
    deepSpace(sky, {0.012, 0.010, 0.040}, {0.006, 0.010, 0.035});
    sky.nebula({.seed = 87,
                .scale = 2.3,
                .coverage = 0.34,
                .body = {0.28, 0.12, 0.52},
                .core = {0.55, 0.42, 0.90},
                .second = {0.16, 0.18, 0.60},
                .secondCore = {0.55, 0.65, 1.0},
                .secondAmount = 0.7,
                .brightness = 0.72,
                .slantX = -1.0,
                .slantY = -1.1});
    sky.vignette(16);
    sky.stars(4321, 1000, 36, 2);
    Surface picture = sky.surface();

    Surface layer(360, 359);
    {
        mediagen::Cairo cr(layer);
        mediagen::Random random(99);
        constexpr std::array<int, 3> columns = {329, 340, 351};
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Dim enough that ships in the last column stand out clearly in front of them.
            const Colour colour =
                c == 1 ? art::withAlpha(art::palette::figureBlue, 0.5) : art::withAlpha(art::palette::figureCyan, 0.38);
            for (const int y : figureRowsBetweenGridLines(10, 349)) {
                char text[3] = {char('0' + random.range(0, 9)), char('0' + random.range(0, 9)), 0};
                art::figures(cr, columns[c], y, text, colour);
            }
        }
    }
    {
        mediagen::Cairo cr(picture);
        art::paintWithGlow(cr, layer, 1, 0.6);
    }
    context.emitPicture("img_k_back", picture);
}

// Nine lines each way, two pixels wide, in exactly the given colour; nothing else is drawn.

bool onGridLine(int p) {
    for (const int line : kGridLines)
        if (p == line || p == line + 1) return true;
    return false;
}

void grid(mediagen::Context& context, const char* name, mediagen::Rgb colour) {
    constexpr int size = 372;
    Surface picture(size, size);
    // At a larger scale each line is as many pixels wider, in the same colour.
    const int scale = picture.scale(), pixels = size * scale;
    auto onLine = [scale](int p) { return onGridLine(p / scale); };
    const Colour c = rgb(colour.r, colour.g, colour.b);
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x)
            if (onLine(x) || onLine(y)) art::setPixel(picture, x, y, c);
    context.emitPicture(name, picture);

    // The lines must keep their exact colour through the palette; check the file as it will be read.
    const Surface decoded = mediagen::decodePicture(context.lastPicture().bytes);
    cairo_surface_flush(decoded.get());
    const auto* data = cairo_image_surface_get_data(decoded.get());
    const int stride = cairo_image_surface_get_stride(decoded.get());
    const std::uint32_t line = 0xff000000u | std::uint32_t(colour.r) << 16 | std::uint32_t(colour.g) << 8 | colour.b;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            std::uint32_t px;
            std::memcpy(&px, data + y * stride + x * 4, 4);
            const std::uint32_t want = onLine(x) || onLine(y) ? line : 0u;
            if (px != want)
                throw std::runtime_error(std::string(name) + " lost its exact colours at " + std::to_string(x) + "," +
                                         std::to_string(y));
        }
}

void windowBoards(mediagen::Context& context) {
    targetBackdrop(context);
    homeBackdrop(context);
    grid(context, "img_fedgrid", {0, 124, 187});
    grid(context, "img_kgrid", {255, 0, 0});
}

}  // namespace

MEDIAGEN_PRODUCER(windowBoards);
