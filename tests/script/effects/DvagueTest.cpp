#include <gtest/gtest.h>

#include "EffectScriptSupport.h"
#include "ScriptTestSupport.h"
#include "effects/LitGrid.h"
#include "script/objects/Surface32Object.h"

using Script = scripttest::OnePartScript;

namespace {

// The ripple at phase time * 0.4 drawn from the image, and a fourth byte of 0 everywhere.
TEST(EffectDvague, DrawsTheRippleOfItsTime) {
    Script s({"Surface32 img { val = taille(256;256) }", "Dvague vague { image = img }"});
    wSurface32& img = s.Param<wSurface32Object>("img")->picture;
    effectscript::FillRandom(img, 9);
    for (float time : {0.0f, 3.0f, 40.5f}) {
        s.Frame(time);
        wLitGrid g;
        g.Ripple(time * 0.4f);
        wSurface32 expected(512, 256);
        g.Draw(expected, img);
        EXPECT_EQ(effectscript::FirstDifference(s.frame, expected), "") << time;
        EXPECT_EQ(s.frame.At(100, 100).a, 0);
    }
}

// Dvague reads 256 x 256 of its image: a smaller one is refused at Init, naming the object.
TEST(EffectDvague, RefusesPicturesSmallerThanItReads) {
    for (const char* size : {"255;256", "256;100", "1;1"}) {
        const wFatalReport r = scripttest::LoadFails(
            {std::string("Surface32 img { val = taille(") + size + ") }", "Dvague vague { image = img }"});
        EXPECT_NE(r.text.find("Dvague vague"), std::string::npos) << r.text;
        EXPECT_NE(r.text.find("256 x 256"), std::string::npos) << r.text;
    }
    const wFatalReport d = scripttest::LoadFails({"Surface32 img { val = taille(256;256) }",
                                                  "Surface32 out { val = taille(512;200) }",
                                                  "Dvague vague { dest = out, image = img }"});
    EXPECT_NE(d.text.find("Dvague vague"), std::string::npos) << d.text;
    // A window gets its size only while running: too small on a frame, nothing is drawn.
    Script s({"Surface32 img { val = window, mere = default, x1 = 0, y1 = 0, x2 = 100, y2 = 100 }",
              "Dvague vague { image = img }"});
    s.frame.Clear(wPixel32(1, 2, 3));
    s.Frame(1);
    EXPECT_EQ(s.frame.At(300, 200), wPixel32(1, 2, 3));
}

}  // namespace
