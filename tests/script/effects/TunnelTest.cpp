/*
 * Checks the Tunnel effect. The frame it draws must equal a wTunnel set up with the same texture
 * and grid, then run with Fov / 128 as the zoom, the three angles and translationz at each time.
 * Loading must fail for a texture of 128 by 256 or a destination of 512 by 200, and the report
 * must name the object and the size.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptTestSupport.h"
#include "effects/Tunnel.h"
#include "script/effects/Tunnel.h"
#include "script/objects/Surface32Object.h"

using scripttest::LoadFails;
using Script = scripttest::OnePartScript;

namespace {

// The frame is the tunnel of the Numbers' values: Fov / 128 as the zoom, the angles and
// the place along the axis as they are, the grid of TailleGrid.
TEST(TunnelObject, DrawsTheTunnelOfTheCurrentNumbers) {
    // A constant value is a word: negative values are expressions.
    Script s({"Surface32 tex { val = taille(256;256) }", "Number z { val = equ(t 30 *) }",
              "Number ay { val = equ(2 neg) }",
              "Tunnel tu { Texture = tex, TailleGrid = 8, Fov = 100, anglex = 3, angley = ay, anglez = 40, "
              "translationz = z }"});
    // The texture is filled after loading, and the model is set up from this same picture at each
    // time, so both read the same texels.
    wSurface32& tex = s.Param<wSurface32Object>("tex")->picture;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) tex.At(x, y) = wPixel32(x, y, x ^ y);
    auto* tu = static_cast<wTunnelEffect*>(s.Object("tu"));
    ASSERT_NE(tu, nullptr);
    // TailleGrid = 8 becomes the grid's step pas.
    EXPECT_EQ(tu->tunnel.grid.pas, 8);
    for (float time : {0.0f, 4.0f, 21.5f}) {
        s.Frame(time);
        wTunnel model;
        model.Init(tex, 8);
        wSurface32 expected(512, 256);
        // For example, at time 4 the zoom is 100 / 128 = 0.78125, angley is -2 from its expression
        // and translationz is 4 * 30 = 120.
        model.Run(expected, 100.0f / 128.0f, 3, -2, 40, time * 30);
        EXPECT_TRUE(SamePixels(s.frame, expected)) << time;
        // The centre pixel (256, 128) must be zero in all four lanes at every time.
        EXPECT_EQ(s.frame.At(256, 128), wPixel32(0, 0, 0, 0));  // the axis
    }
}

TEST(TunnelObject, RefusesPicturesTooSmallForTheTunnel) {
    // A texture only 128 wide is refused, and the text gives its size as "128 x 256".
    const wFatalReport tex = LoadFails({"Surface32 tex { val = taille(128;256) }",
                                        "Tunnel tu { Texture = tex, TailleGrid = 16, Fov = 128, anglex = 0, "
                                        "angley = 0, anglez = 0, translationz = 0 }"});
    EXPECT_NE(tex.text.find("Tunnel tu"), std::string::npos) << tex.text;
    EXPECT_NE(tex.text.find("128 x 256"), std::string::npos) << tex.text;
    // A 256 by 256 texture passes here, so the refusal comes from the 512 by 200 destination given
    // through dest.
    const wFatalReport out = LoadFails({"Surface32 tex { val = taille(256;256) }", "Surface32 out { val = taille(512;200) }",
                                        "Tunnel tu { dest = out, Texture = tex, TailleGrid = 16, Fov = 128, "
                                        "anglex = 0, angley = 0, anglez = 0, translationz = 0 }"});
    EXPECT_NE(out.text.find("Tunnel tu"), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("512 x 200"), std::string::npos) << out.text;
}

}  // namespace
