#pragma once
// A Number: a parameter object whose value is recomputed every frame from its source.
// This first version knows the constant source only; the value of the built-in "t" is
// written directly by the script.

#include "script/DemoObject.h"

class wNumberObject : public wDemoParam {
public:
    void Init(wListParam& list) override;
    void Run() override;
    TypeParam GetType() const override { return TypeParamNumber; }

    // A constant source: value and every Run give v.
    void SetConstant(float v);

    float value = 0.0f;  // what users of the Number read

private:
    float constant_ = 0.0f;
};
