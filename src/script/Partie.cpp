#include "script/Partie.h"

#include "script/DemoObject.h"
#include "script/NumberObject.h"
#include "script/ScriptText.h"

partie::partie(std::unique_ptr<wDemoEvent> start, wNumberObject* t) : debut(std::move(start)), t_(t) {}

void partie::Run(wSurface32* /*dest*/, float time) {
    // Objects draw into their own dest object; the frame reaches them through "default".
    const float rel = time - starttime;
    for (wDemoObject* o : objects) {
        if (o->debut->value <= rel && rel < o->fin->value) {
            t_->value = rel - o->starttime;
            o->Run();
        }
    }
}

void partie::PushBack(wDemoObject* object) {
    objects.push_back(object);
    if (object->IsParam()) {
        // A later object of the same name is never the first match.
        firstParam_.try_emplace(FoldedCopy(object->name), static_cast<wDemoParam*>(object));
    }
}

void partie::PushFront(wDemoObject* object) {
    objects.push_front(object);
    if (object->IsParam()) {
        // At the head it is the first match of its name from now on.
        firstParam_[FoldedCopy(object->name)] = static_cast<wDemoParam*>(object);
    }
}

wDemoParam* partie::FindParam(const std::string& name) const {
    auto it = firstParam_.find(FoldedCopy(name));
    return it == firstParam_.end() ? nullptr : it->second;
}

wDemoParam* partie::FindParamByWalk(const std::string& name) const {
    for (wDemoObject* o : objects) {
        if (o->IsParam() && EqualsNoCase(o->name, name)) return static_cast<wDemoParam*>(o);
    }
    return nullptr;
}
