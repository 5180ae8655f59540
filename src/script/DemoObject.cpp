/*
 * Holds what every script object shares: time Number, optional destination picture, activity
 * window and name. The constructor takes the current script's t; MakeDemoObject then sets the
 * defaults, gives the window and name, and runs Init.
 */
#include "script/DemoObject.h"

#include "script/DemoScript.h"
#include "script/EditorSpline.h"
#include "script/ListParam.h"
#include "script/NumberObject.h"
#include "script/objects/Surface32Object.h"

wDemoObject::wDemoObject() {
    if (wDemoScript* script = GetCurrentScript()) time = script->T();
}

wDemoObject::~wDemoObject() = default;

void wDemoObject::Init(wListParam& list) {
    // An absent parameter leaves the default already in place; a present one replaces it.
    if (list.GetValue("dest")) dest = list.GetOptionalAs<wSurface32Object>(TypeParamSurface32, "dest");
    if (list.GetValue("time")) time = list.GetOptionalAs<wNumberObject>(TypeParamNumber, "time");
}

void wDemoObject::InitDemoObject(std::unique_ptr<wDemoEvent> start, std::unique_ptr<wDemoEvent> end,
                                 std::string objectName) {
    debut = std::move(start);
    fin = std::move(end);
    starttime = debut ? debut->value : 0.0f;
    name = std::move(objectName);
}

float wDemoObject::TimeValue() const { return time ? time->value : 0.0f; }

std::unique_ptr<wEditorSpline> wDemoParam::MakeEditorSpline() { return nullptr; }
