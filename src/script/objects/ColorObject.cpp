#include "script/objects/ColorObject.h"

#include <string>

#include "script/ListParam.h"
#include "script/ScriptLocation.h"
#include "script/ScriptText.h"

namespace {
// The field at p up to stop (or the end of the value), converted like atoi; p moves past
// the stop character when there is one.
int ReadChannel(const char*& p, char stop) {
    const char* q = p;
    while (*q && *q != stop) ++q;
    int v = ToIntLikeAtoi(std::string(p, q).c_str());
    p = *q ? q + 1 : q;
    return v;
}
}  // namespace

void wColorObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* val = list.GetValue("val");
    if (!val) ScriptError("valeur du parametre non specifie");
    if (!StartsWithNoCase(val, "rgb(")) ScriptError(val, "Ceci n'est pas une valeur rgb");
    const char* p = val + 4;
    int r = ReadChannel(p, ';');
    SkipBlanks(p);
    int g = ReadChannel(p, ';');
    SkipBlanks(p);
    int b = ReadChannel(p, ')');
    color = wPixel32(r, g, b);  // each channel kept in one byte, alpha 0
}
