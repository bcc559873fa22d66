#pragma once
// Seeded noise, the same numbers on every machine, in two kinds. Gradient noise has no visible
// lattice even at large scales: the nebulae are made of it. Value noise is cheaper and never
// negative: the fire of the hit marker churns with it.
#include <cstdint>

namespace art {

// Gradient noise summed over `octaves`, each at 1.6 times the frequency and half the weight of the
// one before and turned against it, so the lattice never lines up into rows; about -1 to 1.
double gradientFbm(double x, double y, int octaves, int seed);

// Value noise summed over four octaves, each at 2.03 times the frequency and half the weight of
// the one before; 0 to 1.
double valueFbm(double x, double y, std::uint32_t seed);

}  // namespace art
