/*
 * Makes the picture from the "val" parameter, which must read "taille(W;H)", and refuses any other
 * form as a script error.
 */
#include "script/Surface32Object.h"

#include <string>

#include "script/ListParam.h"
#include "script/ScriptLocation.h"
#include "script/ScriptText.h"

void wSurface32Object::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* val = list.GetValue("val");
    if (!val) ScriptError("", "valeur du parametre non specifie");
    if (!StartsWithNoCase(val, "taille(")) ScriptError(val, "ceci n'est pas un parametre de surface32");
    // 7 is the length of "taille(".
    const char* p = val + 7;
    std::string w(p, WordLength(p));
    p += w.size();
    SkipBlanks(p);
    if (*p != ';') ScriptError(p, "point virgule (;) attendu");
    ++p;
    SkipBlanks(p);
    std::string h(p, WordLength(p));
    // Words may hold '.', and atoi-style conversion stops there, so "12.5" gives 12.
    // "taille(320;200)" allocates 320 by 200.
    picture.Allocate(ToIntLikeAtoi(w.c_str()), ToIntLikeAtoi(h.c_str()));
}
