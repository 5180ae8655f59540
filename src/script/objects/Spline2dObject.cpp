/*
 * Loads a two-component spline from the file in "val" at Init; every Run evaluates it at the
 * object's time into x and y, and the editor entry points at this same spline, so edits show on
 * the next Run.
 */
#include "script/objects/Spline2dObject.h"

#include "script/ListParam.h"
#include "script/ScriptLocation.h"
#include "script/SplineEditorEntry.h"
#include "script/objects/SurfaceValue.h"

void wSpline2dObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* val = list.GetValue("val");
    if (!val) ScriptError("valeur du parametre(nom fichier spline2d) non specifie");
    spline.Load(FileNameOf(val).c_str());
}

void wSpline2dObject::Run() {
    float v[2];
    spline.Evaluate(TimeValue(), v);
    x = v[0];
    y = v[1];
}

std::unique_ptr<wEditorSpline> wSpline2dObject::MakeEditorSpline() {
    auto entry = std::make_unique<wEditorSpline2d>();
    entry->name = name;
    entry->starttime = starttime;
    entry->spline = &spline;
    return entry;
}
