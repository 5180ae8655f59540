/*
 * Keeps a copy of the required "val" text; a missing value is a fatal script error.
 */
#include "script/objects/TextObject.h"

#include "script/ListParam.h"
#include "script/ScriptLocation.h"

void wTextObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* val = list.GetValue("val");
    if (!val) ScriptError("valeur du parametre non specifie");
    text = val;
}
