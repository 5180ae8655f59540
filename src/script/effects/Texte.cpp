/*
 * Reads the text, position Numbers and font folder once at Init, keeping the words with trailing
 * blanks removed and loading the font there; each Run draws the stored words at the current x and
 * y.
 */
#include "script/effects/Texte.h"

#include "script/ListParam.h"
#include "script/effects/EffectArgs.h"
#include "script/objects/Surface32Object.h"
#include "script/objects/SurfaceValue.h"
#include "script/objects/TextObject.h"

void wTexte::Init(wListParam& list) {
    wDemoObject::Init(list);
    // "Dest" is the common "dest" (names ignore case), already taken by the common part;
    // here it is required.
    if (!list.GetValue("Dest")) list.Get(TypeParamSurface32, "Dest");
    text = list.GetOptionalAs<wTextObject>(TypeParamText, "text");
    // Without text, x, y and the font are never read, so Run returns at once.
    if (!text) return;
    words = FileNameOf(text->text.c_str());
    x = list.GetOptionalAs<wNumberObject>(TypeParamNumber, "x");
    y = list.GetOptionalAs<wNumberObject>(TypeParamNumber, "y");
    const wTextObject* folder = list.GetOptionalAs<wTextObject>(TypeParamText, "font");
    font.Load(folder ? FileNameOf(folder->text.c_str()).c_str() : kDefaultFont);
}

void wTexte::Run() {
    if (!dest || !text) return;
    font.TextOut(dest->picture, words.c_str(), IntArg(x), IntArg(y));
}
