#pragma once
// "Trash": every row of the destination shifted sideways by a sine of the row times a
// random factor (effects/RowShift.h), the uncovered pixels taking the colour of "color".
// "type" 0 or 2 (one sine) or 1 (two sines multiplied), any other draws nothing; "power"
// scales the shift, "decalage" is added to it. Numbers read every Run; the random values
// come from the process-wide generator (the expressions' "rnd"), one per row.

#include "script/DemoObject.h"

class wColorObject;
class wNumberObject;

class wTrash : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wNumberObject* type = nullptr;
    wNumberObject* power = nullptr;
    wNumberObject* decalage = nullptr;
    wColorObject* color = nullptr;
};
