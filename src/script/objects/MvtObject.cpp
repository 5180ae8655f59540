/*
 * Either drives nine owned Numbers from the spline file named by "val", or binds the script's
 * Numbers rx to sz; with a spline every Run evaluates it at the object's time and writes the nine
 * results.
 */
#include "script/objects/MvtObject.h"

#include "script/ListParam.h"
#include "script/NumberObject.h"
#include "script/SplineEditorEntry.h"
#include "script/objects/SurfaceValue.h"

namespace {
const char* const kNames[9] = {"rx", "ry", "rz", "tx", "ty", "tz", "sx", "sy", "sz"};
}

void wMvtObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    if (const char* val = list.GetValue("val")) {
        for (size_t c = 0; c < 9; ++c) {
            own_[c] = std::make_unique<wNumberObject>();  // no source, in no part's list
            // Each owned Number is named after the object plus its component: an object "cam"
            // gives "camrx".
            own_[c]->name = name + kNames[c];
            numbers[c] = own_[c].get();
        }
        spline = std::make_unique<wSpline3d>();
        spline->Load(FileNameOf(val).c_str());
        return;
    }
    for (size_t c = 0; c < 9; ++c) numbers[c] = list.GetAs<wNumberObject>(TypeParamNumber, kNames[c]);
}

void wMvtObject::Run() {
    if (!spline) return;
    float v[9];
    spline->Evaluate(TimeValue(), v);
    for (size_t c = 0; c < 9; ++c) numbers[c]->value = v[c];
}

std::unique_ptr<wEditorSpline> wMvtObject::MakeEditorSpline() {
    // Only the spline form has anything for the editor to edit.
    if (!spline) return nullptr;
    auto entry = std::make_unique<wEditorSpline3d>();
    entry->name = name;
    entry->starttime = starttime;
    entry->spline = spline.get();
    return entry;
}
