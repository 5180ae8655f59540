#pragma once
// The "Event" object: one position event, named so that Numbers can switch on it.

#include "script/DemoObject.h"

class wEventObject : public wDemoParam {
public:
    void Init(wListParam& list) override;
    void Run() override {}
    TypeParam GetType() const override { return TypeParamEvent; }

    wPosRawEvent event;
};
