/*
 * Builds an 8-bit picture from "val": a new black picture of a parsed size, or one loaded from a
 * file; any other value is a fatal script error.
 */
#include "script/objects/Surface8Object.h"

#include <string>

#include "script/ListParam.h"
#include "script/ScriptLocation.h"
#include "script/ScriptText.h"
#include "script/objects/SurfaceValue.h"

void wSurface8Object::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* val = list.GetValue("val");
    if (!val) ScriptError("valeur du parametre non specifie");
    if (StartsWithNoCase(val, "taille(")) {
        int w = 0, h = 0;
        // The caption differs from the Surface32 one, but the parsing rules are the same.
        ParseTaille(val, val + 7, "point attendu", w, h);
        picture.resize(w, h);
        picture.setcolor(0);  // made pictures start black
    } else if (StartsWithNoCase(val, "file(")) {
        picture.Load(ParseFilePath(val + 5).c_str());
    } else {
        ScriptError(val, "ceci n'est pas un parametre de surface32");
    }
}
