#pragma once
// A text parameter (kind 6): a copy of its "val". Made only on the fly, for parameters that
// are plain text.

#include <string>

#include "script/DemoObject.h"

class wTextObject : public wDemoParam {
public:
    void Init(wListParam& list) override;
    void Run() override {}
    TypeParam GetType() const override { return TypeParamText; }

    std::string text;
};
