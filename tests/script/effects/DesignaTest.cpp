/*
 * Checks the designa effect in both directions against a wDiscRows set from the same parameters
 * and drawn over a copy of the cleared frame.
 */
#include <gtest/gtest.h>

#include "EffectScriptSupport.h"
#include "ScriptTestSupport.h"
#include "effects/DiscRows.h"

using Script = scripttest::OnePartScript;

namespace {

TEST(EffectDesigna, DrawsItsBreathingSegments) {
    for (int dir : {0, 1}) {
        Script s({"designa d { Dir = " + std::to_string(dir) +
                  ", X = 30.7, Y = 20, nb = 8, Taille = 24, Rayon = 16, color = rgb(30;60;90) }"});
        s.Frame(0);
        for (float time : {0.0f, 2.5f, 77.0f}) {
            s.frame.Clear(wPixel32(5, 5, 5));
            wSurface32 expected = effectscript::Clone(s.frame);
            s.Frame(time);
            wDiscRows rows;
            // The test expects X = 30.7 in the script to draw exactly as x = 30 here.
            rows.dir = dir, rows.x = 30, rows.y = 20, rows.nb = 8, rows.taille = 24, rows.rayon = 16;
            rows.colour = wPixel32(30, 60, 90);
            rows.Draw(expected, time);
            EXPECT_EQ(effectscript::FirstDifference(s.frame, expected), "") << dir << " " << time;
            // The place (30, 20) must always differ from the clear colour, so something is drawn
            // there at every time tested.
            EXPECT_FALSE(s.frame.At(30, 20) == wPixel32(5, 5, 5));
        }
    }
}

}  // namespace
