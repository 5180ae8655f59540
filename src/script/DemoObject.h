#pragma once
// The base classes of script objects. Every object of the script has an activity window
// (two events), a time Number, a destination picture and a name, and one life cycle: made
// by the factory, Init once while the script loads, Run in every frame in which its window
// holds the time of its part.
//
// Effect objects derive from wDemoObject; parameter objects (numbers, colours, pictures,
// splines, ...), which other objects name in their parameters, derive from wDemoParam.

#include <memory>
#include <string>

#include "script/DemoEvent.h"
#include "script/TypeParam.h"

class wListParam;
class wNumberObject;
class wSurface32Object;
class wEditorSpline;

class wDemoObject {
public:
    // time starts as the current script's "t" (when a script exists).
    wDemoObject();
    virtual ~wDemoObject();
    wDemoObject(const wDemoObject&) = delete;
    wDemoObject& operator=(const wDemoObject&) = delete;

    // Reads the parameters, once, while the script loads. Every override runs this common
    // part first: the optional parameters "dest" (a Surface32) and "time" (a Number).
    virtual void Init(wListParam& list);
    // The object's work for one frame.
    virtual void Run() = 0;
    // False for effects; true for parameter objects.
    virtual bool IsParam() const { return false; }

    // Takes the window events and the name; starttime becomes the start event's value.
    void InitDemoObject(std::unique_ptr<wDemoEvent> start, std::unique_ptr<wDemoEvent> end, std::string objectName);

    // Value of the time Number: the rows since the object's window opened while the part
    // loop runs it. 0 without a time Number.
    float TimeValue() const;

    std::unique_ptr<wDemoEvent> debut;  // start of the activity window
    std::unique_ptr<wDemoEvent> fin;    // end of the window
    wNumberObject* time = nullptr;      // by default the script's built-in "t"
    wSurface32Object* dest = nullptr;   // effects: by default the built-in "default"
    float starttime = 0.0f;             // the start event's value, in rows
    std::string name;
};

class wDemoParam : public wDemoObject {
public:
    bool IsParam() const override { return true; }
    // The object's kind.
    virtual TypeParam GetType() const = 0;
    // The editor entry for the keyed spline this object holds and the editor may change,
    // or nullptr (the default: nothing editable). Numbers read from a spline file,
    // Spline2d and Mvt objects with a spline answer with an entry.
    virtual std::unique_ptr<wEditorSpline> MakeEditorSpline();
};
