#pragma once
// Reading the current values of an effect's parameter objects inside its Run: Numbers as
// floats or truncated toward zero, levels as bytes, colours. An absent optional parameter
// (nullptr) reads as 0 or black. And the size check of the pictures an effect reads.

#include <cstdint>
#include <string>

#include "gfx2d/Pixel32.h"
#include "gfx2d/Surface32.h"
#include "script/NumberObject.h"
#include "script/ScriptLocation.h"
#include "script/objects/ColorObject.h"

// The Number's value; 0 without one.
inline float FloatArg(const wNumberObject* n) { return n ? n->value : 0.0f; }

// Truncation toward zero, defined for every value: NaN and values out of the int range give
// INT32_MIN, as the processor's conversion does.
inline int IntArg(const wNumberObject* n) {
    if (!n) return 0;
    const double v = n->value;
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
    return static_cast<int>(v);
}

// The low byte of IntArg: levels and fades taken modulo 256.
inline uint8_t ByteArg(const wNumberObject* n) { return static_cast<uint8_t>(IntArg(n) & 255); }

inline wPixel32 ColorArg(const wColorObject* c) { return c ? c->color : wPixel32(0, 0, 0); }

// Refuses, at Init, a picture that is already known to be smaller than width x height:
// the fatal error names the object ("Dvague vague: image plus petite que 256 x 256"). A
// picture without pixels yet (the frame before the first frame, a window) is passed over;
// the effect then checks on every frame and draws nothing while it does not fit.
inline void RefuseSmallPicture(const wSurface32& s, int width, int height, const std::string& object,
                               const char* role) {
    if (s.Empty() || (s.width >= width && s.height >= height)) return;
    ScriptError(object + ": " + role + " plus petite que " + std::to_string(width) + " x " + std::to_string(height),
                "Taille d'image insuffisante");
}
