/*
 * Checks the DBouboule effect against a wLitGrid built here, whose Bubbles at each time are drawn
 * from a random 256 x 256 image into a 512 x 256 frame, and that a smaller image is refused.
 */
#include <gtest/gtest.h>

#include "EffectScriptSupport.h"
#include "ScriptTestSupport.h"
#include "effects/LitGrid.h"
#include "script/objects/Surface32Object.h"

using Script = scripttest::OnePartScript;

namespace {

TEST(EffectDBouboule, DrawsTheBubblesOfItsTime) {
    Script s({"Surface32 img { val = taille(256;256) }", "DBouboule bulles { image = img }"});
    wSurface32& img = s.Param<wSurface32Object>("img")->picture;
    effectscript::FillRandom(img, 19);
    for (float time : {0.0f, 7.0f, 123.0f}) {
        s.Frame(time);
        wLitGrid g;
        g.Bubbles(time);
        wSurface32 expected(512, 256);
        g.Draw(expected, img);
        EXPECT_EQ(effectscript::FirstDifference(s.frame, expected), "") << time;
    }
}

TEST(EffectDBouboule, RefusesPicturesSmallerThanItReads) {
    // A 128 x 128 image is refused at load, and the report names the object.
    const wFatalReport r =
        scripttest::LoadFails({"Surface32 img { val = taille(128;128) }", "DBouboule bulles { image = img }"});
    EXPECT_NE(r.text.find("DBouboule bulles"), std::string::npos) << r.text;
}

}  // namespace
