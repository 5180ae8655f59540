#pragma once
// An entry of the editor's list of editable splines: the script object's name, its start
// time and the keyed spline it holds (not owned). The script makes the entries
// (wDemoScript::ScanObjects) through the objects themselves; the editor owns them. Derived
// classes carry the spline pointer of their dimension.

#include <string>

class wEditorSpline {
public:
    virtual ~wEditorSpline() = default;
    // 1: one component, 2: two components, 3: nine components; 0: none.
    virtual int GetKind() const { return 0; }

    std::string name;
    float starttime = 0.0f;
};
