/*
 * Checks the Filament effect against DrawStrands, with and without the barre picture, each time
 * drawn over a freshly randomised frame copied before the effect runs.
 */
#include <gtest/gtest.h>

#include "EffectScriptSupport.h"
#include "ScriptTestSupport.h"
#include "effects/Strands.h"
#include "script/objects/Surface32Object.h"

using Script = scripttest::OnePartScript;

namespace {

TEST(EffectFilament, DrawsTheStrandsWithAndWithoutBarre) {
    for (bool barre : {false, true}) {
        Script s({"Surface32 fil { val = taille(512;16) }", "Surface32 bar { val = taille(400;6) }",
                  std::string("Filament f { Filament = fil") + (barre ? ", barre = bar" : "") + " }"});
        // Frame 0 starts the part before the pictures and the frame are filled.
        s.Frame(0);
        const wSurface32 fil = s.Param<wSurface32Object>("fil")->picture;
        const wSurface32 bar = s.Param<wSurface32Object>("bar")->picture;
        effectscript::FillRandom(fil, 4);
        effectscript::FillRandom(bar, 5);
        for (float time : {0.0f, 9.0f, 100.0f}) {
            effectscript::FillRandom(s.frame, 6);
            wSurface32 expected = effectscript::Clone(s.frame);
            s.Frame(time);
            // A null barre pointer is the reference for the run whose script names no barre
            // picture.
            DrawStrands(expected, fil, barre ? &bar : nullptr, time);
            EXPECT_EQ(effectscript::FirstDifference(s.frame, expected), "") << barre << " " << time;
        }
    }
}

}  // namespace
