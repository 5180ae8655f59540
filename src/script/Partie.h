#pragma once
// One part of the script: a start event, the script time at which it became current, and
// its objects in run order. The objects are owned by the script; a part lists them.

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "script/DemoEvent.h"

class wDemoObject;
class wDemoParam;
class wNumberObject;
class wSurface32;

class partie {
public:
    using ObjectList = std::deque<wDemoObject*>;

    // t is the script's built-in time Number, written before each object runs.
    partie(std::unique_ptr<wDemoEvent> start, wNumberObject* t);

    // Runs, in list order, every object whose window [debut, fin) holds the rows since the
    // part became current, with "t" set to the rows since the object's window opened.
    void Run(wSurface32* dest, float time);

    // Appends an object (declared objects, in script order).
    void PushBack(wDemoObject* object);
    // Inserts an object at the head (objects made on the fly).
    void PushFront(wDemoObject* object);

    // The first object of the list, from the head, whose name equals name
    // (case-insensitively) and which is a parameter object; nullptr if none. Effects are
    // passed over. Answered from an index that keeps the first-match order of the list.
    wDemoParam* FindParam(const std::string& name) const;
    // The same answer by walking the list (the reference the index is held to).
    wDemoParam* FindParamByWalk(const std::string& name) const;

    const ObjectList& Objects() const { return objects; }

    std::unique_ptr<wDemoEvent> debut;
    float starttime = -1.0f;
    ObjectList objects;

private:
    wNumberObject* t_;
    // Folded name -> first parameter object of that name in list order.
    std::unordered_map<std::string, wDemoParam*> firstParam_;
};
