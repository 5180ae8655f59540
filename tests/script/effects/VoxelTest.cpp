#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "ScriptTestSupport.h"
#include "effects/Voxel.h"
#include "script/effects/Voxel.h"

using scripttest::LoadFails;
using Script = scripttest::OnePartScript;

namespace {

// Picture files of the test's own, written in the working folder and removed afterwards.
// Their names carry the test's name: the tests of a program run side by side in one folder.
struct VoxelMapFiles {
    VoxelMapFiles() {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        kColour = "voxel_" + test + "_colour.tga";
        kHeight = "voxel_" + test + "_height.tga";
        kSky = "voxel_" + test + "_sky.tga";
        wSurface32 colour(512, 512), height(512, 512), sky(512, 512);
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                colour.At(x, y) = wPixel32((x * 5) & 255, (y * 3) & 255, (x + y) & 255);
                const int h = static_cast<int>(120 + 70 * std::sin(x * 0.05) * std::cos(y * 0.03));
                height.At(x, y) = wPixel32(h, h, h);
                sky.At(x, y) = wPixel32(40, (x ^ y) & 255, 200);
            }
        }
        colour.SaveTga(kColour.c_str());
        height.SaveTga(kHeight.c_str());
        sky.SaveTga(kSky.c_str());
    }
    ~VoxelMapFiles() {
        for (const std::string& n : {kColour, kHeight, kSky}) std::remove(n.c_str());
    }
    std::string kColour, kHeight, kSky;
};

// The frame is the landscape of the Numbers' values, with the ceiling and the fog read once
// at load time (hauteursky is an expression: it is run then to get its value).
TEST(VoxelObject, DrawsTheLandscapeOfTheCurrentNumbers) {
    const VoxelMapFiles files;
    Script s({std::string("Surface32 col { val = file(") + files.kColour + ") }",
              std::string("Surface32 hgt { val = file(") + files.kHeight + ") }",
              std::string("Surface32 sky { val = file(") + files.kSky + ") }", "Number hs { val = equ(230) }",
              "Number px { val = equ(t 65536 * 3 *) }", "Number py { val = equ(t 65536 * 1000000 +) }",
              "Voxel v { mapcoul = col, maphaut = hgt, mapsky = sky, hauteursky = hs, fog = rgb(90;100;110), "
              "hauteur = 11796480, posx = px, posy = py, angle = 1.5, fov = 0.7 }"});
    auto* v = static_cast<wVoxelEffect*>(s.Object("v"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->voxel.ceiling, 230 * 65536);

    wSurface32 colour, height, sky;
    colour.Load(files.kColour.c_str());
    height.Load(files.kHeight.c_str());
    sky.Load(files.kSky.c_str());
    wVoxel model;
    model.Init(colour, sky, height, 230, wPixel32(90, 100, 110));
    wSurface32 expected(512, 256);
    model.Run(expected, 11796480, 0, 1000000, 0, 0.7f);  // the first frame, at time 0
    for (float time : {2.0f, 5.0f}) {
        s.Frame(time);
        model.Run(expected, 11796480, static_cast<int32_t>(time * 65536 * 3),
                  static_cast<int32_t>(time * 65536 + 1000000), 0, 0.7f);
        EXPECT_TRUE(SamePixels(s.frame, expected)) << time;
    }
    EXPECT_EQ(v->voxel.heading, model.heading);
}

TEST(VoxelObject, RefusesMapsSmallerThan512) {
    const VoxelMapFiles files;
    const wFatalReport r = LoadFails({"Surface32 small { val = taille(512;300) }",
                                      std::string("Surface32 hgt { val = file(") + files.kHeight + ") }",
                                      "Voxel v { mapcoul = hgt, maphaut = hgt, mapsky = small, hauteursky = 200, "
                                      "fog = rgb(0;0;0), hauteur = 0, posx = 0, posy = 0, angle = 0, fov = 0.7 }"});
    EXPECT_NE(r.text.find("Voxel v"), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("mapsky de 512 x 300"), std::string::npos) << r.text;
}

}  // namespace
