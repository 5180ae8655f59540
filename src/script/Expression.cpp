#include "script/Expression.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/Error.h"
#include "shell/Random.h"

namespace {

// The evaluation stack, its depth and the expression being evaluated: one of each per
// process. Evaluation is not re-entrant.
float g_stack[eq::kStackSize];
int g_depth = 0;
const eq* g_current = nullptr;

bool IsDigitOrDot(char c) { return (c >= '0' && c <= '9') || c == '.'; }
// A name starts with a lower-case letter or one of _ ` { | } ~ (0x5f..0x7e) ...
bool IsNameStart(char c) { return c >= 0x5f && c <= 0x7e; }
// ... and goes on with those and digits.
bool IsNamePart(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

struct NamedCode {
    const char* name;
    eq::Code code;
};
constexpr NamedCode kNames[] = {
    {"x", eq::kVar},   {"t", eq::kVar},   {"time", eq::kVar}, {"sin", eq::kSin},
    {"cos", eq::kCos}, {"exp", eq::kExp}, {"ln", eq::kLn},    {"neg", eq::kNeg},
    {"abs", eq::kAbs}, {"rnd", eq::kRnd},
};

// Stack effect of each code: entries it needs on the stack, and the change of depth.
struct StackEffect {
    int needs;
    int delta;
};
constexpr StackEffect kEffect[eq::kCodeCount] = {
    {0, 0},                                    // nop
    {0, 1},                                    // const
    {2, -1}, {2, -1}, {2, -1}, {2, -1},        // + - / *
    {1, 0},  {1, 0},  {1, 0},  {1, 0},         // sin cos exp ln
    {0, 1},                                    // var
    {1, 0},  {1, 0},                           // neg abs
    {0, 1},                                    // rnd
};

}  // namespace


int eq::Compile(const char* text) {
    code.clear();
    constants.clear();
    count = 0;
    compiled = true;
    int result = 0;

    auto emit = [&](Code c) {
        if (count >= kMaxCode) return false;
        code.push_back(c);
        ++count;
        return true;
    };

    for (int i = 0; text[i] != 0 && result == 0;) {
        const char c = text[i];
        if (c == ' ') {
            ++i;
        } else if (IsDigitOrDot(c)) {
            int end = i;
            while (IsDigitOrDot(text[end])) ++end;
            const std::string run(text + i, text + end);
            if (!emit(kConst)) {
                result = -3;
                break;
            }
            constants.push_back(static_cast<float>(std::atof(run.c_str())));
            i = end;
        } else if (c == '+' || c == '-' || c == '*' || c == '/') {
            const Code op = c == '+' ? kAdd : c == '-' ? kSub : c == '*' ? kMul : kDiv;
            if (!emit(op)) {
                result = -3;
                break;
            }
            ++i;
        } else if (IsNameStart(c)) {
            int end = i;
            while (IsNamePart(text[end])) ++end;
            const std::string name(text + i, text + end);
            const NamedCode* found = nullptr;
            for (const NamedCode& n : kNames) {
                if (name == n.name) found = &n;
            }
            if (!found) {
                std::printf("id inconnu: %s\n", name.c_str());
                result = -2;
                break;
            }
            if (!emit(found->code)) {
                result = -3;
                break;
            }
            i = end;
        } else {
            std::printf("caractere inconnu: [%d] %c\n", i, c);
            result = -1;
        }
    }
    if (result == -3) std::printf("expression trop longue: %d instructions au plus\n", kMaxCode);
    code.shrink_to_fit();
    constants.shrink_to_fit();
    CheckStack();
    return result;
}

// The depth of the stack before each instruction does not depend on the values, so one walk
// over the code tells whether evaluation stays inside the stack and ends with a result.
void eq::CheckStack() {
    int depth = 0;
    wellFormed_ = false;
    for (int k = 0; k < count; ++k) {
        const StackEffect e = kEffect[code[k]];
        if (depth < e.needs) return;
        depth += e.delta;
        if (depth > kStackSize) return;
    }
    wellFormed_ = depth > 0;
}

float eq::calculeasm(float var) {
    if (!compiled) Error("eq::calculeasm: expression non compil\xe9" "e");
    variable = var;
    g_current = this;
    g_depth = 0;
    if (!wellFormed_) return kMalformedValue;

    // Depth is checked once at compile time (CheckStack), so the handlers need no bounds
    // test. Arithmetic is in double precision, stored back as float.
    float* sp = g_stack;  // next free entry; the top is sp[-1]
    const float* k = constants.data();
    const uint8_t* pc = code.data();
    const uint8_t* end = pc + count;
    for (; pc != end; ++pc) {
        switch (*pc) {
        case kNop: break;
        case kConst: *sp++ = *k++; break;
        case kAdd: sp[-2] = static_cast<float>(double(sp[-2]) + double(sp[-1])); --sp; break;
        case kSub: sp[-2] = static_cast<float>(double(sp[-2]) - double(sp[-1])); --sp; break;
        case kDiv: sp[-2] = static_cast<float>(double(sp[-2]) / double(sp[-1])); --sp; break;
        case kMul: sp[-2] = static_cast<float>(double(sp[-2]) * double(sp[-1])); --sp; break;
        case kSin: sp[-1] = static_cast<float>(std::sin(double(sp[-1]))); break;
        case kCos: sp[-1] = static_cast<float>(std::cos(double(sp[-1]))); break;
        case kExp: sp[-1] = static_cast<float>(std::exp(double(sp[-1]))); break;
        case kLn: sp[-1] = static_cast<float>(std::log(double(sp[-1]))); break;
        case kVar: *sp++ = variable; break;
        case kNeg: sp[-1] = -sp[-1]; break;
        // Absolute value truncated toward zero, kept in floating point so that values
        // beyond the int range stay defined.
        case kAbs: sp[-1] = static_cast<float>(std::trunc(std::fabs(double(sp[-1])))); break;
        case kRnd: *sp++ = static_cast<float>(RandomNext()) / 32768.0f; break;
        default: break;
        }
    }
    g_depth = static_cast<int>(sp - g_stack);
    return sp[-1];
}
