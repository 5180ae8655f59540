#pragma once
// The sources a Number takes its value from, chosen by the keyword its "val" begins with:
//
//   (none)      constant: the leading word of the value, converted like atof
//   "equ("      postfix expression of the time
//   "mousex"    mouse x / y in screen pixels (the time is ignored)
//   "mousey"
//   "bezierx("  x / y of the Bezier path of a file at the time
//   "beziery("
//   "splinex("  current x / y of a "Spline2d" object of the part (the time is ignored)
//   "spliney("
//   "spline("   one-component keyed spline of a file, one evaluation late
//
// Keywords are case-insensitive prefixes; a parenthesised argument runs up to the first ')'
// or the end of the value.

#include <memory>
#include <string>

#include "script/Expression.h"
#include "script/Spline.h"
#include "script/SplineBezier.h"

class wSpline2dObject;

class wNumberSource {
public:
    virtual ~wNumberSource() = default;
    // Takes the text that follows the keyword.
    virtual void Init(const char* text) = 0;
    virtual float Get(float time) = 0;
    // True only for the keyed spline source, which the editor can edit.
    virtual bool IsSpline() const { return false; }
};

class wConstantNumber : public wNumberSource {
public:
    wConstantNumber() = default;
    explicit wConstantNumber(float v) : value(v) {}
    void Init(const char* text) override;
    float Get(float) override { return value; }
    float value = 0.0f;
};

class wExpressionNumber : public wNumberSource {
public:
    void Init(const char* text) override;
    float Get(float time) override { return expression.calculeasm(time); }
    eq expression;
};

class wMouseNumber : public wNumberSource {
public:
    explicit wMouseNumber(bool y) : y_(y) {}
    void Init(const char*) override {}
    float Get(float) override;

private:
    bool y_;
};

class wBezierNumber : public wNumberSource {
public:
    explicit wBezierNumber(bool y) : y_(y) {}
    void Init(const char* file) override { path.Load(file); }
    float Get(float time) override;
    wSplineBezier path;

private:
    bool y_;
};

// The current point of a "Spline2d" object found by name in the current part.
class wSplinexNumber : public wNumberSource {
public:
    void Init(const char* spline) override;
    float Get(float) override;
    wSpline2dObject* object = nullptr;
};

class wSplineyNumber : public wNumberSource {
public:
    void Init(const char* spline) override;
    float Get(float) override;
    wSpline2dObject* object = nullptr;
};

// A one-component keyed spline. Get evaluates at the time and returns the value of the
// previous call (0 the first time): the Number follows the spline one call late.
class wSplineNumber : public wNumberSource {
public:
    void Init(const char* file) override { spline.Load(file); }
    float Get(float time) override;
    bool IsSpline() const override { return true; }
    wSpline1d spline;

private:
    float kept_ = 0.0f;
};

// The source for a Number value text: the keyword chooses it, and it is initialised with the
// keyword's argument (or the whole text for a constant).
std::unique_ptr<wNumberSource> MakeNumberSource(const char* val);
