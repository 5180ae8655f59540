/*
 * Implements the Number sources and MakeNumberSource, which picks a source by the keyword that
 * begins a value text, passes it the argument text, and returns it ready for Get. The constant,
 * expression, Bezier and keyed-spline sources read their argument once, in Init. The mouse and
 * Spline2d sources read live state on each Get; the Spline2d ones go through an object found by
 * name in the current part when Init runs.
 */
#include "script/NumberSource.h"

#include <cstring>
#include <string>

#include "script/DemoScript.h"
#include "script/Partie.h"
#include "script/ScriptLocation.h"
#include "script/ScriptText.h"
#include "script/objects/Spline2dObject.h"
#include "shell/Input.h"

void wConstantNumber::Init(const char* text) {
    // Only the leading word, as WordLength measures it, is converted, so any text after it is
    // ignored.
    const std::string word(text, WordLength(text));
    value = static_cast<float>(ToDoubleLikeAtof(word.c_str()));
}

void wExpressionNumber::Init(const char* text) {
    // A compile error is reported on standard output and leaves a shortened expression.
    expression.Compile(text);
}

float wMouseNumber::Get(float) {
    const wMouseState& m = Input().mouse;
    return static_cast<float>(y_ ? m.y : m.x);
}

float wBezierNumber::Get(float time) {
    const WVector2D p = path.CalculSplineBezier(time);
    return y_ ? p.y : p.x;
}

float wSplineNumber::Get(float time) {
    // Each call returns what the previous call evaluated. kept_ starts at 0, so calls at times 0
    // and then 1 return 0 and then the spline's value at 0.
    const float previous = kept_;
    float v[1];
    spline.Evaluate(time, v);
    kept_ = v[0];
    return previous;
}

namespace {

// The "Spline2d" object named name in the current part; never made on the fly.
wSpline2dObject* FindSpline2d(const char* name, const char* missing, const char* wrongType) {
    partie* part = GetCurrentPart();
    // Without a current part, outside script loading, the lookup finds nothing and fails with the
    // missing message.
    wDemoParam* found = part ? part->FindParam(name) : nullptr;
    if (!found) ScriptError(missing);
    if (found->GetType() != TypeParamSpline2d) ScriptError(wrongType);
    return static_cast<wSpline2dObject*>(found);
}

}  // namespace

void wSplinexNumber::Init(const char* spline) {
    object = FindSpline2d(spline, "l'objet spline x n'existe pas", "l'objet spline x n'est pas du bon type");
}
float wSplinexNumber::Get(float) { return object->x; }

void wSplineyNumber::Init(const char* spline) {
    object = FindSpline2d(spline, "l'objet spline y n'existe pas", "l'objet spline y n'est pas du bon type");
}
float wSplineyNumber::Get(float) { return object->y; }

std::unique_ptr<wNumberSource> MakeNumberSource(const char* val) {
    struct Keyword {
        const char* word;
        bool parenthesis;
        std::unique_ptr<wNumberSource> (*make)();
    };
    static const Keyword kKeywords[] = {
        {"equ(", true, [] { return std::unique_ptr<wNumberSource>(new wExpressionNumber); }},
        {"mousex", false, [] { return std::unique_ptr<wNumberSource>(new wMouseNumber(false)); }},
        {"mousey", false, [] { return std::unique_ptr<wNumberSource>(new wMouseNumber(true)); }},
        {"bezierx(", true, [] { return std::unique_ptr<wNumberSource>(new wBezierNumber(false)); }},
        {"beziery(", true, [] { return std::unique_ptr<wNumberSource>(new wBezierNumber(true)); }},
        {"splinex(", true, [] { return std::unique_ptr<wNumberSource>(new wSplinexNumber); }},
        {"spliney(", true, [] { return std::unique_ptr<wNumberSource>(new wSplineyNumber); }},
        {"spline(", true, [] { return std::unique_ptr<wNumberSource>(new wSplineNumber); }},
    };
    for (const Keyword& k : kKeywords) {
        if (!StartsWithNoCase(val, k.word)) continue;
        std::unique_ptr<wNumberSource> source = k.make();
        const char* rest = val + std::strlen(k.word);
        // The argument ends at the first ')' or at the end of the text. For example, "equ(t 2 *)"
        // gives "t 2 *", and "bezierx(a.spl" gives "a.spl".
        const char* close = std::strchr(rest, ')');
        const std::string argument = close ? std::string(rest, close) : std::string(rest);
        source->Init(argument.c_str());
        return source;
    }
    // Any text that matches no keyword becomes a constant, including "equ" written without its
    // "(".
    auto constant = std::make_unique<wConstantNumber>();
    constant->Init(val);
    return constant;
}
