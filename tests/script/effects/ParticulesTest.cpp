#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScriptTestSupport.h"
#include "effects/Bouboule.h"
#include "script/effects/Particules.h"
#include "script/objects/Surface32Object.h"
#include "shell/Random.h"

using scripttest::LoadFails;
using Script = scripttest::OnePartScript;

namespace {

wSurface32 Solid(int w, int h, wPixel32 p) {
    wSurface32 s(w, h);
    s.Clear(p);
    return s;
}

const char* kFountain =
    "ParticulesFontaine f { image = spr, posx = px, posy = 0, posz = 120, velx = 0, vely = 3, velz = 0.5, "
    "duree = 8, nbpart = 300, fric = 1, mas = 0.5, Elas = 0.6, flux = 30, nbImg = 2, vitesse = 1, image1 = spr2 }";

// The frames of the object are those of a fountain made and run from the same numbers
// (the same draws of the shared generator, from the same seed): the emitter follows its
// Numbers, time is the object's.
TEST(ParticulesObject, FountainRunsFromItsNumbers) {
    RandomSetSeed(321);
    Script s({"Surface32 spr { val = taille(6;6) }", "Surface32 spr2 { val = taille(16;16) }",
              "Number px { val = equ(t 10 * 100 +) }", kFountain});
    auto* f = static_cast<wParticulesFontaine*>(s.Object("f"));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->systeme.images.size(), 2u);
    EXPECT_EQ(f->systeme.images[1].width, 16);
    // The sprites share the pictures' pixels: colour them now.
    s.Param<wSurface32Object>("spr")->picture.Clear(wPixel32(40, 80, 120));
    s.Param<wSurface32Object>("spr2")->picture.Clear(wPixel32(30, 20, 10));
    std::vector<wSurface32> frames;
    for (float time : {0.0f, 0.5f, 1.0f, 3.0f, 6.5f}) {
        s.frame.Clear(wPixel32(0, 0, 0));
        s.Frame(time);
        frames.emplace_back(512, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 512; ++x) frames.back().At(x, y) = s.frame.At(x, y);
    }

    RandomSetSeed(321);
    wBouboule model;
    // px is an expression: 0 at Init, before it first runs.
    model.InitFontaine(300, 8, vector(0, 0, 120), vector(0, 3, 0.5f), Solid(6, 6, wPixel32(40, 80, 120)), 1, 0.5f,
                       0.6f);
    model.addImg(Solid(16, 16, wPixel32(30, 20, 10)));
    wSurface32 frame(512, 256);
    int k = 0;
    // The script runs a frame at 0 before the first asked for, which is also at 0.
    model.RunFontaine(frame, vector(100, 0, 120), 0, 30, vector(0, 3, 0.5f), 1);
    for (float time : {0.0f, 0.5f, 1.0f, 3.0f, 6.5f}) {
        frame.Clear(wPixel32(0, 0, 0));
        model.RunFontaine(frame, vector(100 + 10 * time, 0, 120), time, 30, vector(0, 3, 0.5f), 1);
        EXPECT_TRUE(SamePixels(frames[static_cast<size_t>(k++)], frame)) << time;
    }
    int alive = 0, aliveModel = 0;
    for (size_t i = 0; i < model.particules.size(); ++i) {
        alive += f->systeme.particules[i].vivant;
        aliveModel += model.particules[i].vivant;
        EXPECT_EQ(f->systeme.particules[i].position.x, model.particules[i].position.x) << i;
    }
    EXPECT_EQ(alive, aliveModel);
    EXPECT_GT(alive, 100);
    EXPECT_NE(frames.back().At(static_cast<int>(model.particules[0].position.x),
                               static_cast<int>(model.particules[0].position.z)),
              wPixel32(0, 0, 0));
}

TEST(ParticulesObject, FountainWithoutFluxDrawsNothing) {
    Script s({"Surface32 spr { val = taille(4;4) }",
              "ParticulesFontaine f { image = spr, posx = 100, posy = 0, posz = 100, velx = 0, vely = 0, velz = 0, "
              "duree = 8, nbpart = 50, fric = 1, mas = 1, Elas = 1, flux = 0, nbImg = 1, vitesse = 1 }"});
    s.Param<wSurface32Object>("spr")->picture.Clear(wPixel32(200, 200, 200));
    s.frame.Clear(wPixel32(0, 0, 0));
    for (float t : {1.0f, 2.0f, 5.0f}) s.Frame(t);
    EXPECT_EQ(s.frame.At(100, 100), wPixel32(0, 0, 0));
    for (const wParticule& p : static_cast<wParticulesFontaine*>(s.Object("f"))->systeme.particules)
        EXPECT_EQ(p.vivant, 0);
}

TEST(ParticulesObject, AttractionPullsTowardItsTarget) {
    Script s({"Surface32 spr { val = taille(4;4) }", "Surface32 spr2 { val = taille(2;2) }",
              "Surface32 spr3 { val = taille(3;3) }",
              "ParticulesAttraction a { image = spr, posx = 200, posy = 100, posz = 0, borne = 30, nbpart = 200, "
              "mas = 50, Elas = 0.5, vitesse = 1, nbImg = 3, image1 = spr2, image2 = spr3 }"});
    auto* a = static_cast<wParticulesAttraction*>(s.Object("a"));
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->systeme.images.size(), 3u);
    int seen[3] = {};
    for (const wParticule& p : a->systeme.particules) {
        ++seen[p.image];
        EXPECT_LE(std::fabs(p.position.x - 200), 30.0f);
    }
    for (int n : seen) EXPECT_GT(n, 20);
    // Pulled toward (200, 100, 0) from all around it. The particles start at rest and the
    // frame at 0 only starts the clock, so after the frame at 1 each has moved by its
    // acceleration alone, a positive multiple of (target - start): straight toward the
    // target (positive dot product, cross product zero but for rounding).
    std::vector<vector> start;
    for (const wParticule& p : a->systeme.particules) start.push_back(p.position);
    s.Frame(1.0f);
    const vector target(200, 100, 0);
    for (size_t i = 0; i < start.size(); ++i) {
        SCOPED_TRACE(i);
        const vector moved = a->systeme.particules[i].position - start[i];
        const vector toward = target - start[i];
        const float sizes = std::sqrt(dot(moved, moved) * dot(toward, toward));
        ASSERT_GT(sizes, 0.0f);
        EXPECT_GT(dot(moved, toward), 0.999f * sizes);
        const vector c = cross(moved, toward);
        EXPECT_LE(std::sqrt(dot(c, c)), 1e-3f * sizes);
    }
    for (float t : {2.0f, 3.0f}) s.Frame(t);
    EXPECT_NE(a->systeme.particules[0].position.x, start[0].x);
}

TEST(ParticulesObject, PicturesAskedForByNbImgAreRequired) {
    const wFatalReport r = LoadFails(
        {"Surface32 spr { val = taille(4;4) }",
         "ParticulesAttraction a { image = spr, posx = 0, posy = 0, posz = 0, borne = 30, nbpart = 10, mas = 5, "
         "Elas = 0.5, vitesse = 1, nbImg = 3, image1 = spr }"});
    EXPECT_EQ(r.caption, "Le param\xe8tre manque");
    EXPECT_NE(r.text.find("image2"), std::string::npos) << r.text;
}

TEST(ParticulesObject, TooManyParticlesAreRefused) {
    const wFatalReport r = LoadFails(
        {"ParticulesFontaine f { posx = 0, posy = 0, posz = 0, velx = 0, vely = 0, velz = 0, duree = 8, "
         "nbpart = 5000000, fric = 1, mas = 1, Elas = 1, flux = 0, nbImg = 1, vitesse = 1 }"});
    EXPECT_NE(r.text.find("ParticulesFontaine f: nbpart 5000000"), std::string::npos) << r.text;
}

}  // namespace
