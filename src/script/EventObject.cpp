/*
 * Reads the Event object's val parameter into its own position event; val must have the
 * posrow(P;R) form, and any other form is a fatal script error.
 */
#include "script/EventObject.h"

#include "script/ListParam.h"
#include "script/ScriptLocation.h"
#include "script/ScriptText.h"

void wEventObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* val = list.GetValue("val");
    if (!val) ScriptError("valeur du parametre non specifie");
    if (StartsWithNoCase(val, "zik(")) ScriptError("type d'evenement 'zik' non reconnu");
    if (StartsWithNoCase(val, "posrow(")) {
        const char* p = val + 7;
        // A fault is reported together with the whole parameter text; on success, event.value
        // holds P * 64 + R.
        if (const char* fault = ParsePosRowFields(p, event.value)) ScriptError(std::string(fault) + ": " + val);
        return;
    }
    if (StartsWithNoCase(val, "time(")) ScriptError("type d'evenement 'time' non reconnu");
    ScriptError("Evenement non trouv\xe9", "script error");
}
