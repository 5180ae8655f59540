#pragma once
#include <cstdint>

// A small seeded generator (xorshift32): the same seed gives the same pictures on every
// run and every machine.
class Prng {
public:
    explicit Prng(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // A value in [0, n) for n > 0.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    // A value in [lo, hi].
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

private:
    uint32_t state_;
};

// A stateless integer hash of a lattice point: the noise reads its lattice values from it.
inline uint32_t HashPoint(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = seed * 0x27d4eb2du ^ x * 0x85ebca6bu ^ y * 0xc2b2ae35u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}
