/*
 * Checks the Tortue effect against DrawTurtleTree called directly with the same numbers: wnb
 * becomes branches, rec becomes depth, PrecFact and Prec2Fact become prec and prec2, and the frame
 * time passes through unchanged. A second test makes the depth grow with time and checks that the
 * drawn tree stays within wTurtleTree::kMaxLeaves.
 */
#include <gtest/gtest.h>

#include "EffectScriptSupport.h"
#include "ScriptTestSupport.h"
#include "effects/TurtleTree.h"
#include "script/objects/Surface32Object.h"

using Script = scripttest::OnePartScript;

namespace {

// Sums the red lane over every pixel; the test below bounds this sum by kMaxLeaves.
long RedSum(const wSurface32& s) {
    long n = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) n += s.At(x, y).r;
    return n;
}

TEST(EffectTortue, DrawsTheTreeOfItsTime) {
    Script s({"Surface32 leaf { val = taille(3;3) }",
              "Tortue tree { x = 256, y = 128, zoom = 0.4, wnb = 3, PrecFact = 0.5, Prec2Fact = 0.6, rec = 4, src = leaf }"});
    s.Frame(0);
    // The same leaf is handed to the model below, so both drawings read whatever pixels it holds.
    const wSurface32 leaf = s.Param<wSurface32Object>("leaf")->picture;
    effectscript::FillRandom(leaf, 8);
    for (float time : {0.0f, 5.0f, 50.0f}) {
        s.frame.Clear(wPixel32(0, 0, 0));
        wSurface32 expected = effectscript::Clone(s.frame);
        s.Frame(time);
        wTurtleTree tree;
        // This mirrors the script line: wnb 3, rec 4, PrecFact 0.5, Prec2Fact 0.6.
        tree.branches = 3, tree.depth = 4, tree.prec = 0.5f, tree.prec2 = 0.6f;
        DrawTurtleTree(expected, leaf, tree, 256, 128, 0.4f, time);
        EXPECT_EQ(effectscript::FirstDifference(s.frame, expected), "") << time;
    }
}

// A script asking for a tree of 100^100 leaves gets the bounded tree, drawn at once.
TEST(EffectTortue, HugeTreesAreBoundedInsteadOfHanging) {
    Script s({"Surface32 leaf { val = taille(1;1) }", "Number depth { val = equ(t 1000 *) }",
              "Tortue tree { x = 256, y = 128, zoom = 0.1, wnb = 100, PrecFact = 0.5, Prec2Fact = 0.6, rec = depth, src = leaf }"});
    s.Param<wSurface32Object>("leaf")->picture.At(0, 0) = wPixel32(1, 0, 0);
    s.frame.Clear(wPixel32(0, 0, 0));
    // At time 50 the rec Number gives depth 50000, with 100 branches at each level.
    s.Frame(50);
    EXPECT_GT(RedSum(s.frame), 0);
    EXPECT_LE(RedSum(s.frame), wTurtleTree::kMaxLeaves);
}

}  // namespace
