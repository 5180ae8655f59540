#pragma once
// "Texte": words drawn with a bitmap font (wFont). "Dest" (a Surface32, required) becomes
// the destination. Without "text" the object draws nothing. With "text" (a text value:
// the words, up to the end of the value, trailing blanks left out) every Run writes the
// words with their top-left at ("x", "y") (optional Numbers, 0 when absent), glyphs added
// onto the destination with saturation. The font is the folder named by "font" (a text
// value; default "|font", the production's own font), loaded once at Init.
//
// Like every value made on the fly, the words must not be the name of another object of
// the part ("t", "default", a picture's name): such a value names that object instead.

#include <string>

#include "gfx2d/Font.h"
#include "script/DemoObject.h"

class wNumberObject;
class wTextObject;

class wTexte : public wDemoObject {
public:
    static constexpr const char* kDefaultFont = "|font";

    void Init(wListParam& list) override;
    void Run() override;

    wTextObject* text = nullptr;
    wNumberObject* x = nullptr;
    wNumberObject* y = nullptr;
    std::string words;
    wFont font;
};
