#pragma once
// A small seeded generator (splitmix64) for the art and the sounds: the same seed gives the same
// numbers on every machine and every build, so the generated files are identical run to run.
#include <cstdint>

namespace mediagen {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double between(double low, double high) { return low + (high - low) * uniform(); }
    double white() { return 2.0 * uniform() - 1.0; }                                            // [-1, 1)
    int range(int low, int high) { return low + int(next() % std::uint64_t(high - low + 1)); }  // inclusive

private:
    std::uint64_t state_;
};

}  // namespace mediagen
