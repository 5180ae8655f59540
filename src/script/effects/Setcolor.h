#pragma once
// "setcolor": every Run clears the destination to the colour of "color" (a Color).

#include "script/DemoObject.h"

class wColorObject;

class wSetcolor : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wColorObject* color = nullptr;
};
