#include "script/objects/Surface32Object.h"

#include <string>

#include "script/ListParam.h"
#include "script/NumberObject.h"
#include "script/ScriptLocation.h"
#include "script/ScriptText.h"
#include "script/objects/SurfaceValue.h"

void wSurface32Object::Init(wListParam& list) {
    wDemoObject::Init(list);
    if (list.GetValue("setcolor")) clear = true;
    const char* val = list.GetValue("val");
    if (!val) ScriptError("", "valeur du parametre non specifie");
    if (StartsWithNoCase(val, "taille(")) {
        int w = 0, h = 0;
        ParseTaille(val, val + 7, "point virgule (;) attendu", w, h);
        picture.Allocate(w, h);
        picture.Clear(wPixel32(0, 0, 0, 0));  // made pictures start black
    } else if (StartsWithNoCase(val, "file(")) {
        picture.Load(ParseFilePath(val + 5).c_str());
    } else if (StartsWithNoCase(val, "window")) {
        x1 = list.GetAs<wNumberObject>(TypeParamNumber, "x1");
        y1 = list.GetAs<wNumberObject>(TypeParamNumber, "y1");
        x2 = list.GetAs<wNumberObject>(TypeParamNumber, "x2");
        y2 = list.GetAs<wNumberObject>(TypeParamNumber, "y2");
        mere = list.GetAs<wSurface32Object>(TypeParamSurface32, "mere");
        for (wNumberObject* n : {x1, y1, x2, y2}) n->Run();
        window = true;
        FollowParent();
    } else {
        ScriptError(val, "ceci n'est pas un parametre de surface32");
    }
}

// The window from (x1, y1) to (x2, y2) of the parent's current picture, each value
// truncated toward zero; a rectangle that does not fit the parent gives the empty picture
// (nothing is drawn into it) instead of pixels outside the parent.
void wSurface32Object::FollowParent() {
    auto side = [](const wNumberObject* n) {
        const float v = n->value;
        if (!(v > -2147483648.0f && v < 2147483648.0f)) return -1;  // NaN or out of range: no window
        return static_cast<int>(v);
    };
    picture = wSurface32::Window(mere->picture, side(x1), side(y1), side(x2), side(y2));
}

void wSurface32Object::Run() {
    if (window) FollowParent();
    if (clear) picture.Clear(wPixel32(0, 0, 0, 0));
}
