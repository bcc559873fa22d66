/*
 * Makes repeatable noise without stored state: each lattice point's contribution comes from
 * hashing its coordinates with the seed. A sample blends the four corners of its cell, using
 * slopes for gradient noise and plain numbers for value noise. The two public functions add up
 * octaves of these samples, each with its own seed, and divide by the total weight so that the
 * range does not grow with the sum.
 */
#include "media/art/noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace art {

namespace {

std::uint32_t hash(int x, int y, int seed) {
    std::uint32_t h =
        std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u ^ std::uint32_t(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Sixteen evenly turned gradient directions; a table, since trigonometry per lattice point made
// the backdrops the slowest pictures of the build.
constexpr double kC1 = 0.9238795325112867, kC2 = 0.7071067811865476, kC3 = 0.3826834323650898;
constexpr std::array<std::array<double, 2>, 16> kGradients = {{{1, 0},
                                                               {kC1, kC3},
                                                               {kC2, kC2},
                                                               {kC3, kC1},
                                                               {0, 1},
                                                               {-kC3, kC1},
                                                               {-kC2, kC2},
                                                               {-kC1, kC3},
                                                               {-1, 0},
                                                               {-kC1, -kC3},
                                                               {-kC2, -kC2},
                                                               {-kC3, -kC1},
                                                               {0, -1},
                                                               {kC3, -kC1},
                                                               {kC2, -kC2},
                                                               {kC1, -kC3}}};

double gradientDot(int ix, int iy, double dx, double dy, int seed) {
    // The top four bits give an index from 0 to 15, so the table must keep sixteen entries.
    const auto& g = kGradients[hash(ix, iy, seed) >> 28];
    return g[0] * dx + g[1] * dy;
}

// Runs from 0 to 1 with slope and curvature zero at both ends, so neighbouring cells join without
// a crease; 0.5 stays 0.5.
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

double gradientNoise(double x, double y, int seed) {
    // A cast alone would round towards zero. With floor, -0.3 lies in cell -1 at fraction 0.7, so
    // the fractions stay in 0..1 on both sides of the origin.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const double u = fade(fx), v = fade(fy);
    const double n00 = gradientDot(ix, iy, fx, fy, seed), n10 = gradientDot(ix + 1, iy, fx - 1, fy, seed);
    const double n01 = gradientDot(ix, iy + 1, fx, fy - 1, seed),
                 n11 = gradientDot(ix + 1, iy + 1, fx - 1, fy - 1, seed);
    const double top = n00 + u * (n10 - n00), bottom = n01 + u * (n11 - n01);
    // At the middle of a cell each corner is 0.707 away, so unit gradients blend to at most 0.707
    // there; the factor brings that to about 1.
    return 1.41 * (top + v * (bottom - top));
}

}  // namespace

// Needs at least one octave, or the final division is 0 / 0.
double gradientFbm(double x, double y, int octaves, int seed) {
    double sum = 0, amplitude = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * gradientNoise(x, y, seed + o * 101);
        norm += amplitude;
        amplitude *= 0.5;
        // Each octave is turned a little so the lattice never lines up into visible rows.
        const double nx = x * 1.6 - y * 1.2 + 17.3, ny = x * 1.2 + y * 1.6 - 9.1;
        // Both new coordinates are worked out from the old pair before either is replaced. The
        // step doubles the frequency, since (1.6, 1.2) has length 2, and turns by about 37
        // degrees. The offsets keep the origin, where gradient noise is zero, from being a zero of
        // every octave.
        x = nx, y = ny;
    }
    return sum / norm;
}

namespace {

// The value at a lattice point, from a hash of the point.
double latticeValue(int x, int y, std::uint32_t seed) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xffffff) / double(0xffffff);
}

double valueNoise(double x, double y, std::uint32_t seed) {
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = latticeValue(ix, iy, seed), b = latticeValue(ix + 1, iy, seed);
    const double c = latticeValue(ix, iy + 1, seed), d = latticeValue(ix + 1, iy + 1, seed);
    // Blends along x on both edges, then along y, so the result never leaves the range of the four
    // corners.
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

}  // namespace

double valueFbm(double x, double y, std::uint32_t seed) {
    double sum = 0, amplitude = 0.5;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * valueNoise(x, y, seed + std::uint32_t(octave));
        // With exactly 2, each lattice point would fall on a lattice point of the next octave.
        x *= 2.03;
        y *= 2.03;
        amplitude *= 0.5;
    }
    // The four weights add up to 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375; a change in the octave
    // count must change this too.
    return sum / 0.9375;
}

}  // namespace art
