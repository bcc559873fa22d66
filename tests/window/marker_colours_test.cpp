// The shot markers against the wreckage, as a player with each common kind of colour vision sees
// them: on the human's own board a miss lies beside the red wreck of a sunk ship, and both must
// tell apart by colour and by lightness, not by shape alone; a hit must stay far from a miss. Each
// picture's colour is the mean, in CIELAB, of its opaque pixels as decoded for the window at each
// scale; colour blindness is simulated at full severity with the matrices of Machado, Oliveira and
// Fernandes (2009) in linear RGB.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/frmMain.h"
#include "support/recording_services.h"
#include "toolkit/sdl/painter.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
struct Vision {
    const char* name;
    Matrix simulate;  // linear RGB to linear RGB
};
constexpr Vision kVisions[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
};

struct Lab {
    double l = 0, a = 0, b = 0;
};

Lab labOf(Uint8 r, Uint8 g, Uint8 b, const Matrix& simulate) {
    auto linear = [](Uint8 v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const std::array<double, 3> in{linear(r), linear(g), linear(b)};
    std::array<double, 3> rgb{};
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(simulate[i][0] * in[0] + simulate[i][1] * in[1] + simulate[i][2] * in[2], 0.0, 1.0);
    // sRGB (D65) to XYZ, relative to the white point, then to L*a*b*.
    const double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
    const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
    auto f = [](double t) {
        constexpr double d = 6.0 / 29;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The mean colour of a picture's opaque pixels, decoded as the window draws it at `scale`.
Lab meanColour(const ui::Bitmap& picture, int scale, const Matrix& simulate) {
    SDL_Surface* decoded = sdl::decodePicture(picture, scale);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);  // the key turns clear
    SDL_FreeSurface(decoded);
    Lab sum;
    int count = 0;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
            if (p >> 24 == 0) continue;
            const Lab c = labOf(Uint8(p >> 16), Uint8(p >> 8), Uint8(p), simulate);
            sum = {sum.l + c.l, sum.a + c.a, sum.b + c.b};
            ++count;
        }
    SDL_FreeSurface(argb);
    EXPECT_GT(count, 100) << picture.name;
    return {sum.l / count, sum.a / count, sum.b / count};
}

double deltaE(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

TEST(MarkerColours, AMissTellsApartFromTheRedWreckAndFromAHitInEveryVisionAtEveryScale) {
    RecordingServices services;
    frmMain window{services};
    window.load();
    const auto& hit = *window.media().picture("hit_img");
    const auto& miss = *window.media().picture("miss_img");
    const auto& wreck = *window.media().picture("img_debris1");
    for (const int scale : {1, 2, 3})
        for (const Vision& vision : kVisions) {
            SCOPED_TRACE(std::string(vision.name) + " at " + std::to_string(scale) + "x");
            const Lab h = meanColour(hit, scale, vision.simulate), m = meanColour(miss, scale, vision.simulate),
                      w = meanColour(wreck, scale, vision.simulate);
            std::printf("%dx, %-13s miss against the red wreck: dE %5.1f, dL* %5.1f; hit against miss: dE %5.1f, "
                        "dL* %5.1f\n",
                        scale, vision.name, deltaE(m, w), std::abs(m.l - w.l), deltaE(h, m), std::abs(h.l - m.l));
            EXPECT_GE(deltaE(m, w), 30) << "miss against the red wreck";
            EXPECT_GE(std::abs(m.l - w.l), 25) << "miss against the red wreck";
            // A hit is a heavy, bright fireball; a miss a small dark-rimmed spark, far apart.
            EXPECT_GE(deltaE(h, m), 50) << "hit against miss";
            EXPECT_GE(h.l - m.l, 45) << "hit against miss";
        }
}

}  // namespace
