#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "EffectsTestSupport.h"
#include "effects/Bouboule.h"
#include "shell/Random.h"

namespace {

// The generator's rule written out: the draws that follow seed.
std::vector<int> Draws(uint32_t seed, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        seed = seed * 214013u + 2531011u;
        out.push_back(static_cast<int>((seed >> 16) & 32767u));
    }
    return out;
}

wSurface32 Solid(int w, int h, wPixel32 p) {
    wSurface32 s(w, h);
    s.Clear(p);
    return s;
}

wBouboule Fountain(int nb, float life, float elas = 0.5f) {
    wBouboule b;
    b.InitFontaine(nb, life, vector(100, 0, 50), vector(0, 0, 0), Solid(3, 3, wPixel32(255, 255, 255)), 0.0f, 0.0f,
                   elas);
    return b;
}

TEST(Bouboule, FountainAngleTablesKeepTheLowByte) {
    const wBouboule b = Fountain(1, 1);
    EXPECT_EQ(b.cosTable[0], 255);
    EXPECT_EQ(b.sinTable[0], 0);
    EXPECT_EQ(b.cosTable[90], 0);    // int(-0.0008) = 0
    EXPECT_EQ(b.sinTable[90], 254);  // int(254.99999)
    EXPECT_EQ(b.cosTable[180], 2);   // int(-254.99999) = -254, low byte 2
    EXPECT_EQ(b.sinTable[270], 2);
    EXPECT_EQ(b.cosTable[120], 129);  // int(-127.5) = -127, low byte 129
}

TEST(Bouboule, FountainStartsDeadWithElasticitiesFromHalfToAll) {
    RandomSetSeed(1);
    const wBouboule b = Fountain(500, 10, 0.8f);
    const std::vector<int> r = Draws(1, 500);
    ASSERT_EQ(b.particules.size(), 500u);
    for (size_t i = 0; i < 500; ++i) {
        const wParticule& p = b.particules[i];
        EXPECT_EQ(p.vivant, 0);
        EXPECT_FLOAT_EQ(p.elasticite, 0.8f * (127 + ((r[i] * 128) >> 15)) / 255.0f);
        EXPECT_GE(p.elasticite, 0.8 * 127 / 255 - 1e-6);
        EXPECT_LE(p.elasticite, 0.8 * 254 / 255 + 1e-6);
    }
    EXPECT_TRUE(Fountain(0, 10).particules.empty());
    EXPECT_TRUE(Fountain(-3, 10).particules.empty());
}

TEST(Bouboule, FluxZeroBirthsNothing) {
    wBouboule b = Fountain(50, 10);
    wSurface32 frame = Solid(512, 256, wPixel32(1, 2, 3));
    for (int i = 0; i < 100; ++i) b.RunFontaine(frame, vector(100, 0, 50), i * 0.5f, 0, vector(1, 1, 1), 1);
    for (const wParticule& p : b.particules) EXPECT_EQ(p.vivant, 0);
    EXPECT_EQ(frame.At(100, 50), wPixel32(1, 2, 3));
}

// flux per time unit into the dead records in order: 3 per unit over half a unit is one
// and a half, so one now and two at the next half unit.
TEST(Bouboule, FluxBirthsIntoTheFirstDeadRecords) {
    wBouboule b = Fountain(10, 100);
    b.StepFontaine(vector(0, 0, 0), 7.0f, 3, vector(0, 0, 0), 0);  // starts the clock
    auto alive = [&] {
        int n = 0;
        for (const wParticule& p : b.particules) n += p.vivant;
        return n;
    };
    EXPECT_EQ(alive(), 0);
    b.StepFontaine(vector(0, 0, 0), 7.5f, 3, vector(0, 0, 0), 0);
    EXPECT_EQ(alive(), 1);
    EXPECT_EQ(b.particules[0].vivant, 1);
    EXPECT_FLOAT_EQ(b.particules[0].mort, 100.5f);
    b.StepFontaine(vector(0, 0, 0), 8.0f, 3, vector(0, 0, 0), 0);
    EXPECT_EQ(alive(), 3);
    EXPECT_EQ(b.particules[2].vivant, 1);
    EXPECT_FLOAT_EQ(b.accumulation, 0.0f);
    // More owed than there are dead records: every record lives, the rest waits.
    b.StepFontaine(vector(0, 0, 0), 18.0f, 3, vector(0, 0, 0), 0);
    EXPECT_EQ(alive(), 10);
    EXPECT_FLOAT_EQ(b.accumulation, 23.0f);
}

// A respawn draws, in this order, the angle, the three spreads and the sprite.
TEST(Bouboule, RegenereSpreadsTheEmitterVelocity) {
    wBouboule b = Fountain(1, 5);
    b.addImg(Solid(2, 2, wPixel32(1, 1, 1)));
    b.emetteurPosition = vector(10, 20, 30);
    b.emetteurVitesse = vector(1, 2, 3);
    RandomSetSeed(1234);
    const std::vector<int> r = Draws(1234, 5);
    b.Regenere(b.particules[0], 2.0f);
    const int a = (r[0] * 360) >> 15;
    auto spread = [](int v) { return static_cast<float>((((v * 255) >> 15) - 127) / 55535.0); };
    const wParticule& p = b.particules[0];
    EXPECT_EQ(p.vivant, 1);
    EXPECT_FLOAT_EQ(p.mort, 7.0f);
    EXPECT_FLOAT_EQ(p.position.z, 30.0f);
    EXPECT_FLOAT_EQ(p.vitesse.x, 1 + b.cosTable[a] * spread(r[1]));
    EXPECT_FLOAT_EQ(p.vitesse.y, 2 * (spread(r[2]) * 0.2f + 0.9f));
    EXPECT_FLOAT_EQ(p.vitesse.z, 3 + b.sinTable[a] * spread(r[3]));
    EXPECT_EQ(p.image, (r[4] * 2) >> 15);
}

// One living particle, placed by hand, stepped one time unit.
wParticule& OneLiving(wBouboule& b, vector pos, vector vel, float elasticity, float fric, float mas) {
    wParticule& p = b.particules[0];
    p.vivant = 1;
    p.mort = 1000;
    p.position = pos;
    p.vitesse = vel;
    p.elasticite = elasticity;
    p.facteur1 = fric;
    p.facteur2 = mas;
    return p;
}

TEST(Bouboule, ParticleBouncesOnTheGround) {
    wBouboule b = Fountain(1, 1000);
    b.StepFontaine(vector(), 0, 0, vector(), 1);
    wParticule& p = OneLiving(b, vector(5, 0.5f, 5), vector(0, -2, 0), 0.5f, 0, 0);
    b.StepFontaine(vector(), 1, 0, vector(), 1);
    EXPECT_EQ(p.position.y, 0.0f);
    EXPECT_EQ(p.vitesse.y, 1.0f);
    EXPECT_EQ(p.position.x, 5.0f);
}

TEST(Bouboule, ParticleFallsUnderGravity) {
    wBouboule b = Fountain(1, 1000);
    b.StepFontaine(vector(), 0, 0, vector(), 2);
    wParticule& p = OneLiving(b, vector(0, 100, 0), vector(0.5f, 0, 0), 0.5f, 1, 2);
    b.StepFontaine(vector(), 0.05f, 0, vector(), 2);  // step 2 * 0.05 = 0.1, acceleration -19.62
    EXPECT_NEAR(p.vitesse.y, -1.962f, 1e-5);
    EXPECT_NEAR(p.position.y, 100 - 0.1962f, 1e-4);
    EXPECT_NEAR(p.position.x, 0.05f, 1e-6);
}

// Drawn at (x, z) at full strength, then over the last tenth of the life faded by the time
// left: 0.5 of a life of 10 left is level 127; then dead and gone.
TEST(Bouboule, FountainFadesOutAtTheEndOfLife) {
    wBouboule b = Fountain(1, 10);
    wSurface32 frame = Solid(512, 256, wPixel32(0, 0, 0));
    b.RunFontaine(frame, vector(100, 0, 50), 0, 1, vector(), 0);
    EXPECT_EQ(frame.At(100, 50), wPixel32(0, 0, 0));
    b.RunFontaine(frame, vector(100, 0, 50), 1, 1, vector(), 0);
    EXPECT_EQ(frame.At(99, 49), wPixel32(255, 255, 255));
    EXPECT_EQ(frame.At(101, 51), wPixel32(255, 255, 255));
    EXPECT_EQ(frame.At(102, 50), wPixel32(0, 0, 0));
    frame.Clear(wPixel32(0, 0, 0));
    b.RunFontaine(frame, vector(100, 0, 50), 10.5f, 0, vector(), 0);
    EXPECT_EQ(frame.At(100, 50), wPixel32(127, 127, 127));
    frame.Clear(wPixel32(0, 0, 0));
    b.RunFontaine(frame, vector(100, 0, 50), 11, 0, vector(), 0);
    EXPECT_EQ(b.particules[0].vivant, 0);
    EXPECT_EQ(frame.At(100, 50), wPixel32(0, 0, 0));
}

// A running fountain draws exactly its living particles: the frame equals the sprites
// added one by one by the 2D library (at full strength) and the fade model.
TEST(Bouboule, FountainDrawsEveryLivingParticle) {
    RandomSetSeed(77);
    wBouboule b;
    b.InitFontaine(300, 6, vector(256, 0, 128), vector(0, 3, 0), RandomPicture(5, 4, 1), 1, 0.3f, 0.7f);
    b.addImg(RandomPicture(16, 16, 2));
    wSurface32 frame(512, 256);
    for (int i = 0; i <= 40; ++i) {
        frame.Clear(wPixel32(0, 0, 0, 0));
        const float t = i * 0.25f;
        b.RunFontaine(frame, vector(256 + 10 * std::sin(t), 0, 128), t, 40, vector(std::cos(t), 3, 0), 1);
    }
    wSurface32 expected(512, 256);
    expected.Clear(wPixel32(0, 0, 0, 0));
    int drawn = 0;
    for (const wParticule& p : b.particules) {
        if (!p.vivant) continue;
        ++drawn;
        const wSurface32& s = b.images[static_cast<size_t>(p.image)];
        const int x = static_cast<int>(p.position.x), y = static_cast<int>(p.position.z);
        if (b.ecoule > p.mort - b.duree / 10) {
            const int level = static_cast<int>((p.mort - b.ecoule) * 2550.0f / b.duree);
            for (int v = 0; v < s.height; ++v)
                for (int u = 0; u < s.width; ++u) {
                    const int X = x - s.width / 2 + u, Y = y - s.height / 2 + v;
                    if (X < 0 || Y < 0 || X >= 512 || Y >= 256) continue;
                    wPixel32& d = expected.At(X, Y);
                    const wPixel32 q = s.At(u, v);
                    d = wPixel32(std::min(255, d.r + q.r * level / 255), std::min(255, d.g + q.g * level / 255),
                                 std::min(255, d.b + q.b * level / 255), d.a);
                }
        } else {
            expected.DrawSpriteAdds(s, 1.0f, 1.0f, x, y);
        }
    }
    EXPECT_GT(drawn, 100);
    EXPECT_EQ(FirstDifference(frame, expected), -1);
}

TEST(Bouboule, SpritesBeyondTwentyOneAreIgnored) {
    wBouboule b = Fountain(10, 1);
    for (int i = 0; i < 30; ++i) b.addImg(Solid(1, 1, wPixel32(i, 0, 0)));
    ASSERT_EQ(b.images.size(), 21u);
    EXPECT_EQ(b.images[20].At(0, 0).r, 19);
}

wBouboule Attraction(int nb, float borne = 10) {
    wBouboule b;
    b.InitAttraction(nb, vector(200, 100, 0), vector(), 1, 0.5f, borne, Solid(3, 3, wPixel32(9, 9, 9)));
    return b;
}

// Each particle takes five draws in turn: its offsets on x, y and z, uniform in [-1, 1]
// (r / 16383.5 - 1) times the spread (borne, or 64 when borne is not positive), then its
// force factor and its elasticity's factor, both (127 + r * 128 / 32768) / 255.
TEST(Bouboule, AttractionStartsAroundThePosition) {
    const auto unit = [](int r) { return r / 16383.5 - 1.0; };
    const auto halfToOne = [](int r) { return float(127 + ((r * 128) >> 15)) / 255.0f; };
    const struct {
        float borne, spread;
        int nb;
        uint32_t seed;
    } cases[] = {{10, 10, 400, 5}, {0, 64, 100, 7}, {-2, 64, 100, 9}};
    for (const auto& c : cases) {
        RandomSetSeed(c.seed);
        const wBouboule b = Attraction(c.nb, c.borne);
        const std::vector<int> r = Draws(c.seed, 5 * c.nb);
        ASSERT_EQ(b.particules.size(), size_t(c.nb));
        double widest = 0;
        for (size_t i = 0; i < b.particules.size(); ++i) {
            const wParticule& p = b.particules[i];
            const int* d = &r[5 * i];
            EXPECT_EQ(p.vivant, 1);
            EXPECT_NEAR(p.position.x, 200 + c.spread * unit(d[0]), 1e-3) << c.borne << " " << i;
            EXPECT_NEAR(p.position.y, 100 + c.spread * unit(d[1]), 1e-3) << c.borne << " " << i;
            EXPECT_NEAR(p.position.z, c.spread * unit(d[2]), 1e-3) << c.borne << " " << i;
            EXPECT_FLOAT_EQ(p.facteur1, halfToOne(d[3])) << c.borne << " " << i;
            EXPECT_FLOAT_EQ(p.elasticite, 0.5f * halfToOne(d[4])) << c.borne << " " << i;
            EXPECT_EQ(p.facteur2, 1.0f);
            EXPECT_EQ(p.vitesse.x, 0.0f);
            EXPECT_LE(std::fabs(p.position.x - 200), c.spread);
            EXPECT_LE(std::fabs(p.position.y - 100), c.spread);
            EXPECT_LE(std::fabs(p.position.z), c.spread);
            EXPECT_GE(p.facteur1, 127.0f / 255);
            EXPECT_LE(p.facteur1, 254.0f / 255);
            widest = std::max(widest, std::fabs(p.position.x - 200.0));
        }
        // A hundred uniform draws reach the outer tenth of the spread.
        EXPECT_GT(widest, 0.9 * c.spread) << c.borne;
    }
    wBouboule three = Attraction(300);
    three.addImg(Solid(1, 1, wPixel32(1, 0, 0)));
    three.addImg(Solid(1, 1, wPixel32(2, 0, 0)));
    three.setImg();
    int seen[3] = {};
    for (const wParticule& p : three.particules) ++seen[p.image];
    for (int n : seen) EXPECT_GT(n, 50);
}

// The pull is strength / r^2 along d, r at least 4: at distance 1 as at 4, at 8 a quarter;
// on the target itself nothing (and nothing undefined).
TEST(Bouboule, AttractionPullsNoHarderThanFromADistanceOfFour) {
    wBouboule b = Attraction(3);
    const vector target(50, 50, 0);
    const float x[3] = {51, 58, 50};
    for (int i = 0; i < 3; ++i) {
        b.particules[static_cast<size_t>(i)].position = vector(x[i], 50, 0);
        b.particules[static_cast<size_t>(i)].vitesse = vector();
        b.particules[static_cast<size_t>(i)].facteur1 = 1;
    }
    b.StepAttraction(target, 16, 3.0f, 1);  // starts the clock: no motion
    EXPECT_FLOAT_EQ(b.particules[0].acceleration.x, -1.0f);   // 16 / 16 * -1
    EXPECT_FLOAT_EQ(b.particules[1].acceleration.x, -2.0f);   // 16 / 64 * -8
    EXPECT_EQ(b.particules[2].acceleration.x, 0.0f);
    EXPECT_FALSE(std::isnan(b.particules[2].position.x));
    EXPECT_FLOAT_EQ(b.particules[0].position.x, 51.0f);
    b.StepAttraction(target, 16, 3.5f, 2);  // step 1
    EXPECT_FLOAT_EQ(b.particules[0].vitesse.x, -1.0f);
    EXPECT_FLOAT_EQ(b.particules[0].position.x, 50.0f);
}

TEST(Bouboule, AttractionLimitsEachSpeedBeforeTheStep) {
    wBouboule b = Attraction(1);
    wParticule& p = b.particules[0];
    p.position = vector(0, 0, 0);
    p.vitesse = vector(10, -10, 0.5f);
    b.StepAttraction(vector(0, 0, 0), 0, 1, 1);
    b.StepAttraction(vector(0, 0, 0), 0, 2, 1);
    EXPECT_FLOAT_EQ(p.vitesse.x, 3);
    EXPECT_FLOAT_EQ(p.vitesse.y, -3);
    EXPECT_FLOAT_EQ(p.vitesse.z, 0.5f);
    EXPECT_FLOAT_EQ(p.position.x, 3);
}

// Drawn at (x, y) with the scales (z + 96) / 220 and (z + 96) / 196.
TEST(Bouboule, AttractionDrawsNearerParticlesLarger) {
    wBouboule b = Attraction(2);
    const wSurface32 spr = RandomPicture(8, 8, 4);
    b.images[0] = spr;
    b.particules[0].position = vector(100, 60, 124);
    b.particules[1].position = vector(300, 200, -50);
    wSurface32 frame = Solid(512, 256, wPixel32(0, 0, 0)), expected = Clone(frame);
    b.DrawAttraction(frame);
    expected.DrawSpriteAdds(spr, 1.0f, 220.0f / 196.0f, 100, 60);
    expected.DrawSpriteAdds(spr, 46.0f / 220.0f, 46.0f / 196.0f, 300, 200);
    EXPECT_EQ(FirstDifference(frame, expected), -1);
}

// The same seed gives the same frames: nothing but the shared generator is random.
TEST(Bouboule, RunsFromOneSeedAreTheSame) {
    auto run = [] {
        RandomSetSeed(99);
        wBouboule f, a;
        f.InitFontaine(200, 4, vector(256, 0, 128), vector(1, 2, 0), RandomPicture(7, 7, 5), 1, 0.2f, 0.6f);
        a.InitAttraction(100, vector(256, 128, 0), vector(), 40, 0.5f, 50, RandomPicture(6, 6, 6));
        wSurface32 frame(512, 256);
        for (int i = 0; i < 30; ++i) {
            frame.Clear(wPixel32(0, 0, 0));
            f.RunFontaine(frame, vector(256, 0, 128), i * 0.3f, 25, vector(1, 2, 0), 1);
            a.RunAttraction(frame, vector(256 + 50 * std::sin(i * 0.2f), 128, 20), 40, i * 0.3f, 1);
        }
        return frame;
    };
    const wSurface32 first = run(), second = run();
    EXPECT_EQ(FirstDifference(first, second), -1);
}

}  // namespace
