// Seeded random sprites at their own size: the plain and the packed kernels against the
// scaled sprite drawing of the 2D library (without a level) and against a plain model of
// the faded add, over the whole backing array of destinations with a pitch larger than
// their width, with sprites of odd and even sizes placed across every edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "EffectsTestSupport.h"
#include "effects/ParticleSprite.h"

namespace {

struct Case {
    wSurface32 backing, sprite;
    int left, top, w, h, x, y, level;
    wSurface32 View(wSurface32& b) const { return wSurface32::Window(b, left, top, left + w, top + h); }
};

Case MakeCase(int seed) {
    std::mt19937 rng(static_cast<uint32_t>(seed));
    Case c;
    c.w = 1 + static_cast<int>(rng() % 40);
    c.h = 1 + static_cast<int>(rng() % 20);
    c.left = static_cast<int>(rng() % 4);
    c.top = static_cast<int>(rng() % 3);
    c.backing = RandomPicture(c.w + c.left + static_cast<int>(rng() % 4), c.h + c.top + 2, rng());
    c.sprite = RandomPicture(1 + static_cast<int>(rng() % 19), 1 + static_cast<int>(rng() % 19), rng());
    c.x = static_cast<int>(rng() % (c.w + 30)) - 15;
    c.y = static_cast<int>(rng() % (c.h + 30)) - 15;
    const int edges[] = {0, 1, 127, 128, 254, 255};
    c.level = rng() % 3 == 0 ? edges[rng() % 6] : static_cast<int>(rng() % 256);
    return c;
}

TEST(ParticleSprite, AddMatchesTheScaledSpriteAtScaleOne) {
    for (int seed = 0; seed < 3000; ++seed) {
        const Case c = MakeCase(seed);
        wSurface32 expected = Clone(c.backing), plain = Clone(c.backing), packed = Clone(c.backing);
        c.View(expected).DrawSpriteAdds(c.sprite, 1.0f, 1.0f, c.x, c.y);
        sprite::AddRgbScalar(c.View(plain), c.sprite, c.x, c.y);
        sprite::AddRgbSse2(c.View(packed), c.sprite, c.x, c.y);
        ASSERT_EQ(FirstDifference(plain, expected), -1) << "seed " << seed;
        ASSERT_EQ(FirstDifference(packed, expected), -1) << "seed " << seed;
    }
}

// d = min(255, d + s * level / 255) on r, g, b; the fourth byte kept.
void ModelFaded(const wSurface32& dst, const wSurface32& s, int level, int x, int y) {
    for (int v = 0; v < s.height; ++v) {
        for (int u = 0; u < s.width; ++u) {
            const int X = x - s.width / 2 + u, Y = y - s.height / 2 + v;
            if (X < 0 || Y < 0 || X >= dst.width || Y >= dst.height) continue;
            wPixel32& d = dst.At(X, Y);
            const wPixel32 p = s.At(u, v);
            d = wPixel32(std::min(255, d.r + p.r * level / 255), std::min(255, d.g + p.g * level / 255),
                         std::min(255, d.b + p.b * level / 255), d.a);
        }
    }
}

TEST(ParticleSprite, FadedAddMatchesThePlainModel) {
    for (int seed = 0; seed < 3000; ++seed) {
        const Case c = MakeCase(seed);
        wSurface32 expected = Clone(c.backing), plain = Clone(c.backing), packed = Clone(c.backing);
        ModelFaded(c.View(expected), c.sprite, c.level, c.x, c.y);
        sprite::AddRgbFadedScalar(c.View(plain), c.sprite, c.level, c.x, c.y);
        sprite::AddRgbFadedSse2(c.View(packed), c.sprite, c.level, c.x, c.y);
        ASSERT_EQ(FirstDifference(plain, expected), -1) << "seed " << seed;
        ASSERT_EQ(FirstDifference(packed, expected), -1) << "seed " << seed;
    }
}

TEST(ParticleSprite, PlacesTheSpriteByItsCentre) {
    wSurface32 dst(10, 10);
    dst.Clear(wPixel32(0, 0, 0, 9));
    wSurface32 s(3, 2);
    s.Clear(wPixel32(10, 20, 30, 200));
    sprite::AddRgb(dst, s, 5, 5);  // top-left at (4, 4)
    EXPECT_EQ(dst.At(4, 4), wPixel32(10, 20, 30, 9));
    EXPECT_EQ(dst.At(6, 4), wPixel32(10, 20, 30, 9));
    EXPECT_EQ(dst.At(6, 5), wPixel32(10, 20, 30, 9));
    EXPECT_EQ(dst.At(7, 5), wPixel32(0, 0, 0, 9));
    EXPECT_EQ(dst.At(4, 6), wPixel32(0, 0, 0, 9));
    sprite::AddRgbFaded(dst, s, 128, 5, 5);  // 10 * 128 / 255 = 5, 20 -> 10, 30 -> 15
    EXPECT_EQ(dst.At(5, 5), wPixel32(15, 30, 45, 9));
    sprite::AddRgb(dst, s, INT32_MIN, INT32_MAX);  // far away: nothing
    sprite::AddRgb(dst, wSurface32(), 5, 5);
    EXPECT_EQ(dst.At(5, 5), wPixel32(15, 30, 45, 9));
}

}  // namespace
