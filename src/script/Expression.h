#pragma once
// Postfix expressions of one variable (the time), as written in "equ(...)" number values:
// operands first, then the operation; "t 2 *" is twice the time, "3 neg" is -3.
//
// An expression is compiled once into byte codes and a constant table, then evaluated every
// frame over one process-wide stack of 100 floats: evaluation allocates nothing and is not
// re-entrant (one thread, one evaluation at a time).

#include <cstdint>
#include <vector>

class eq {
public:
    // Instruction codes, in the order of the evaluator's handler table.
    enum Code : uint8_t {
        kNop = 0,
        kConst = 1,     // push the next constant
        kAdd = 2,
        kSub = 3,
        kDiv = 4,
        kMul = 5,
        kSin = 6,
        kCos = 7,
        kExp = 8,
        kLn = 9,
        kVar = 10,      // push the variable
        kNeg = 11,
        kAbs = 12,
        kRnd = 13,
        kCodeCount = 14
    };

    static constexpr int kMaxCode = 500;   // instructions (and so constants) per expression
    static constexpr int kStackSize = 100; // entries of the evaluation stack

    // What a malformed expression evaluates to: one whose instructions pop more values
    // than were pushed before them, that needs more than kStackSize entries, or that has no
    // instruction at all (nothing is left on the stack). Such an expression runs no
    // instruction (so "rnd" draws nothing) and gives this value.
    static constexpr float kMalformedValue = 0.0f;

    // Compiles text, discarding any earlier code. 0 on success; -1 on a character that
    // starts no token, -2 on an unknown name, each with its line on standard output; -3
    // on an expression of more than kMaxCode instructions. After an error the instructions
    // compiled before it stay and the expression counts as compiled.
    int Compile(const char* text);

    // Evaluates with the variable set to var. Evaluating an expression that was never
    // compiled is a fatal error.
    float calculeasm(float var);

    bool IsCompiled() const { return compiled; }
    // False when evaluation would leave the stack (see kMalformedValue).
    bool IsWellFormed() const { return wellFormed_; }

    bool compiled = false;
    std::vector<uint8_t> code;     // instruction codes, count entries
    std::vector<float> constants;  // literals in order of appearance
    int count = 0;
    float variable = 0.0f;

private:
    void CheckStack();
    bool wellFormed_ = false;
};

