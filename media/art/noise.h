#pragma once
// Seeded noise for clouds of gas: the same numbers on every machine.

namespace art {

// Smooth gradient noise in about [-1, 1], and its fractal sum of octaves.
double noise(double x, double y, int seed);
double fbm(double x, double y, int octaves, int seed, double gain = 0.5);

}  // namespace art
