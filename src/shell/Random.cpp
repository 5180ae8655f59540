/*
 * Keeps the shared generator's state in one file-local seed that each draw advances.
 */
#include "shell/Random.h"

namespace {
uint32_t g_seed = 1;
}  // namespace

int RandomNext() {
    g_seed = g_seed * 214013u + 2531011u;
    return static_cast<int>((g_seed >> 16) & 32767u);
}

uint32_t RandomSeed() { return g_seed; }

void RandomSetSeed(uint32_t seed) { g_seed = seed; }
