/*
 * Checks that setcolor fills its destination each frame with its colour: the frame by default, or
 * a named picture through dest. It also checks that a setcolor with no colour fails to load.
 */
#include <gtest/gtest.h>

#include "EffectScriptSupport.h"
#include "ScriptTestSupport.h"
#include "script/objects/Surface32Object.h"

using Script = scripttest::OnePartScript;

namespace {

TEST(EffectSetcolor, ClearsTheDestinationEveryFrame) {
    Script s({"Surface32 pic { val = taille(7;5) }", "setcolor fond { color = rgb(1;2;300) }",
              "setcolor box { dest = pic, color = rgb(9;8;7) }"});
    s.frame.Clear(wPixel32(50, 50, 50, 50));
    s.Frame(1);
    // The blue of rgb(1;2;300) is expected as 300 & 255 = 44, with alpha 0, on a grid sampled
    // every 13 columns and 15 rows.
    for (int y = 0; y < 256; y += 15)
        for (int x = 0; x < 512; x += 13) ASSERT_EQ(s.frame.At(x, y), wPixel32(1, 2, 300 & 255, 0));
    const wSurface32& pic = s.Param<wSurface32Object>("pic")->picture;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) EXPECT_EQ(pic.At(x, y), wPixel32(9, 8, 7));
    EXPECT_EQ(scripttest::LoadFails({"setcolor fond { }"}).caption, "Le param\xe8tre manque");
}

}  // namespace
