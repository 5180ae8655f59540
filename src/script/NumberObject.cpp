/*
 * Builds a Number's source from its "val" text in Init and refreshes value from that source in
 * each Run, until a fired event switches the Number to follow another one. MakeEditorSpline hands
 * a keyed-spline source to the editor, and SetConstant replaces whatever source was built.
 */
#include "script/NumberObject.h"

#include "script/EventObject.h"
#include "script/ListParam.h"
#include "script/ScriptLocation.h"
#include "script/SplineEditorEntry.h"

void wNumberObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* val = list.GetValue("val");
    if (!val) ScriptError("valeur du parametre non specifie");
    source = MakeNumberSource(val);
    // A constant's value is there at once, before the first Run.
    if (auto* constant = dynamic_cast<wConstantNumber*>(source.get())) value = constant->value;
    // The switch is set up only when an "event" pair exists, and then "num" is required: a missing
    // "num" is fatal.
    if (list.GetValue("event")) {
        event = list.GetOptionalAs<wEventObject>(TypeParamEvent, "event");
        num = list.GetAs<wNumberObject>(TypeParamNumber, "num");
    }
}

void wNumberObject::Run() {
    if (event) {
        // After the switch the value keeps copying num on every Run, so it follows num rather than
        // keeping num's value from the moment of the switch.
        if (switched) {
            value = num->value;
            return;
        }
        if (event->event.Detect()) {
            switched = true;
            value = num->value;
            return;
        }
    }
    if (source) value = source->Get(TimeValue());
}

std::unique_ptr<wEditorSpline> wNumberObject::MakeEditorSpline() {
    if (!source || !source->IsSpline()) return nullptr;
    auto entry = std::make_unique<wEditorSpline1d>();
    entry->name = name;
    entry->starttime = starttime;
    // Only wSplineNumber overrides IsSpline to return true, which is what this cast relies on. The
    // entry points into the source's own spline rather than a copy.
    entry->spline = &static_cast<wSplineNumber*>(source.get())->spline;
    return entry;
}

void wNumberObject::SetConstant(float v) {
    source = std::make_unique<wConstantNumber>(v);
    value = v;
}
