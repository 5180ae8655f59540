// Texte: words from a text value drawn with a font folder made in the test; the text kind
// made on the fly from a script value; the default font under the data path.
#include <gtest/gtest.h>

#include <filesystem>

#include "EffectScriptSupport.h"
#include "FatalCatcher.h"
#include "ScriptTestSupport.h"
#include "TestFiles.h"
#include "script/objects/TextObject.h"
#include "shell/FileBuf.h"

using Script = scripttest::OnePartScript;

namespace {

const wPixel32 kGround(20, 20, 20);

// Columns of the test font: digits 4 wide, letters 3 wide, specials 2 wide, all 6 high and
// white; a space moves by a digit's width.
TEST(EffectTexte, WritesTheWordsWithTheFontAtThePosition) {
    ScratchDir dir("qm_texte");
    effectscript::WriteFontFolder(dir.path() / "fnt");
    const std::string font = (dir.path() / "fnt").string();
    Script s({"Texte titre { Dest = default, text = Ab 1.c, x = 5, y = 7, font = " + font + " }"});
    s.Frame(0);
    s.frame.Clear(kGround);
    s.Frame(1);
    // a at 5..7, b at 8..10, space to 15, 1 at 15..18, . at 19..20, c at 21..23.
    const bool lit[26] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0};
    for (int x = 0; x < 26; ++x) {
        for (int y = 6; y < 14; ++y) {
            const bool in = lit[x] && y >= 7 && y < 13;
            const wPixel32 p = s.frame.At(x, y);
            if (in) {
                EXPECT_GE(p.r, 250) << x << "," << y;  // white added onto the ground
            } else {
                EXPECT_EQ(p, kGround) << x << "," << y;
            }
        }
    }
    // The words are a text object made on the fly from the value, named after the effect.
    auto* text = s.Param<wTextObject>("titretext");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetType(), TypeParamText);
}

// Without text the object draws nothing and needs no font; Dest is required.
TEST(EffectTexte, DrawsNothingWithoutTextAndNeedsDest) {
    Script s({"Texte rien { Dest = default }"});
    s.frame.Clear(kGround);
    s.Frame(1);
    for (int y = 0; y < 256; y += 9)
        for (int x = 0; x < 512; x += 9) ASSERT_EQ(s.frame.At(x, y), kGround);
    const wFatalReport r = scripttest::LoadFails({"Texte rien { text = hello }"});
    EXPECT_EQ(r.caption, "Le param\xe8tre manque");
    EXPECT_NE(r.text.find("Dest"), std::string::npos);
}

// Without "font" the words use the production's font, "|font" under the data path.
TEST(EffectTexte, DefaultFontIsTheFontFolderUnderTheDataPath) {
    ScratchDir dir("qm_texte");
    effectscript::WriteFontFolder(dir.path() / "font");
    const std::string previous = GetDataPath();
    SetDataPath((dir.path().string() + "/").c_str());
    Script s({"Texte t1 { Dest = default, text = 42, x = 100, y = 200 }"});
    SetDataPath(previous.c_str());
    s.Frame(0);
    s.frame.Clear(kGround);
    s.Frame(1);
    EXPECT_GE(s.frame.At(100, 200).r, 250);
    EXPECT_GE(s.frame.At(107, 205).r, 250);
    EXPECT_EQ(s.frame.At(108, 200), kGround);
    EXPECT_EQ(s.frame.At(100, 206), kGround);
}

// A value is a name first: words that name an object of another kind are refused.
TEST(EffectTexte, WordsNamingAnotherObjectAreRefused) {
    const wFatalReport r = scripttest::LoadFails({"Texte t1 { Dest = default, text = default }"});
    EXPECT_EQ(r.caption, "L'objet n'est pas du bon type");
}

}  // namespace
