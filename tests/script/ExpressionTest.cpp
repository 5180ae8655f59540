/*
 * Exercises the postfix compiler and evaluator eq: Compile turns blank-separated tokens into byte
 * codes plus a separate constant table, and calculeasm runs them with one float input. A compile
 * error prints to standard output and returns a negative code, but the code read before the fault
 * is kept, so tests that may fail capture stdout. A program with wrong stack use still compiles,
 * but IsWellFormed reports it and it evaluates to eq::kMalformedValue.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FatalCatcher.h"
#include "script/Expression.h"
#include "shell/Random.h"

namespace {

struct EvalCase {
    const char* text;
    float var;
    float expected;
};

class ExpressionValue : public testing::TestWithParam<EvalCase> {};

TEST_P(ExpressionValue, Evaluates) {
    const EvalCase& c = GetParam();
    eq e;
    testing::internal::CaptureStdout();
    EXPECT_EQ(e.Compile(c.text), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FLOAT_EQ(e.calculeasm(c.var), c.expected) << c.text;
}

// "x time + t +" with input 2 reads the input three times, giving 2 + 2 + 2 = 6. "  1.5   .5+"
// shows that leading blanks are skipped, that a number may start with a dot, and that an operator
// may follow a number directly.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpressionValue,
    testing::Values(EvalCase{"2 3 -", 0, -1}, EvalCase{"6 3 /", 0, 2}, EvalCase{"t", 7.5f, 7.5f},
                    EvalCase{"x time + t +", 2, 6}, EvalCase{"t 2 *", 3, 6},
                    EvalCase{"3 neg", 0, -3}, EvalCase{"t abs", 2.7f, 2},
                    EvalCase{"t abs", -2.7f, 2}, EvalCase{"t sin 100 *", 1, float(std::sin(1.0) * 100)},
                    EvalCase{"t cos", 0, 1}, EvalCase{"1 exp", 0, float(std::exp(1.0))},
                    EvalCase{"1 ln", 0, 0}, EvalCase{"t 64 /", 128, 2},
                    EvalCase{"  1.5   .5+", 0, 2}, EvalCase{"1.2.3", 0, 1.2f},
                    EvalCase{"2 3 4 * +", 0, 14}));

TEST(Expression, CompilesCodesAndConstantsInOrder) {
    eq e;
    ASSERT_EQ(e.Compile("1.5 t + 2 * sin cos exp ln neg abs rnd - /"), 0);
    // Each constant gives code 1 and its value goes to constants in order. t gives 10, + gives 2,
    // * gives 5, sin through ln give 6 to 9, neg 11, abs 12, rnd 13, - 3 and / 4.
    const std::vector<uint8_t> expected = {1, 10, 2, 1, 5, 6, 7, 8, 9, 11, 12, 13, 3, 4};
    EXPECT_EQ(e.code, expected);
    EXPECT_EQ(e.count, 14);
    EXPECT_EQ(e.constants, (std::vector<float>{1.5f, 2.0f}));
}

struct CompileErrorCase {
    const char* text;
    int result;
    const char* printed;
    int instructionsKept;
};

class ExpressionCompileError : public testing::TestWithParam<CompileErrorCase> {};

TEST_P(ExpressionCompileError, PrintsAndKeepsWhatCameBefore) {
    const CompileErrorCase& c = GetParam();
    eq e;
    testing::internal::CaptureStdout();
    EXPECT_EQ(e.Compile(c.text), c.result);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    EXPECT_TRUE(e.IsCompiled());
    EXPECT_EQ(e.count, c.instructionsKept);
}

// Words are case-sensitive and a tab is not a separator. A result of -1 prints the bad character's
// index in brackets, -2 prints the unknown word, and "2 Sin" keeps the constant 2.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpressionCompileError,
    testing::Values(CompileErrorCase{"sin(t", -1, "caractere inconnu: [3] (\n", 1},
                    CompileErrorCase{"T 2 *", -1, "caractere inconnu: [0] T\n", 0},
                    CompileErrorCase{"t foo *", -2, "id inconnu: foo\n", 1},
                    CompileErrorCase{"t\t2 *", -1, "caractere inconnu: [1] \t\n", 1},
                    CompileErrorCase{"2 Sin", -1, "caractere inconnu: [2] S\n", 1}));

// Compilation stops at foo and keeps t 3 +, so input 1 gives 1 + 3 = 4.
TEST(Expression, ShortenedExpressionStillEvaluates) {
    eq e;
    testing::internal::CaptureStdout();
    e.Compile("t 3 + foo");
    testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(e.calculeasm(1), 4);
}

TEST(Expression, RecompileDiscardsEarlierCode) {
    eq e;
    ASSERT_EQ(e.Compile("1 2 3 + +"), 0);
    ASSERT_EQ(e.Compile("5"), 0);
    EXPECT_EQ(e.count, 1);
    EXPECT_EQ(e.constants.size(), 1u);
    EXPECT_FLOAT_EQ(e.calculeasm(0), 5);
}

TEST(Expression, MalformedStackGivesDefinedValue) {
    const std::string deep = [] {
        std::string s;
        for (int i = 0; i < eq::kStackSize + 1; ++i) s += "1 ";
        return s;
    }();
    std::string exactlyFull;
    // kStackSize pushes followed by kStackSize - 1 additions fill the stack exactly and leave one
    // sum equal to kStackSize.
    for (int i = 0; i < eq::kStackSize; ++i) exactlyFull += "1 ";
    for (int i = 0; i < eq::kStackSize - 1; ++i) exactlyFull += "+ ";

    // Underflow, no tokens at all, and one push too many each compile with result 0 yet evaluate
    // to kMalformedValue whatever the input.
    for (const std::string& text : {std::string("+"), std::string("1 +"), std::string("sin"),
                                    std::string(""), std::string("   "), deep}) {
        eq e;
        EXPECT_EQ(e.Compile(text.c_str()), 0);
        EXPECT_FALSE(e.IsWellFormed()) << text;
        EXPECT_EQ(e.calculeasm(3), eq::kMalformedValue) << text;
    }
    eq full;
    ASSERT_EQ(full.Compile(exactlyFull.c_str()), 0);
    EXPECT_TRUE(full.IsWellFormed());
    EXPECT_FLOAT_EQ(full.calculeasm(0), float(eq::kStackSize));
}

TEST(Expression, TooManyInstructionsStopsCompiling) {
    std::string text;
    for (int i = 0; i < eq::kMaxCode + 10; ++i) text += "t ";
    eq e;
    testing::internal::CaptureStdout();
    EXPECT_EQ(e.Compile(text.c_str()), -3);
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(e.count, eq::kMaxCode);
    EXPECT_FALSE(e.IsWellFormed());  // 500 pushes overflow the 100-entry stack
    EXPECT_EQ(e.calculeasm(1), eq::kMalformedValue);
}

TEST(Expression, RandomFollowsTheProcessWideGenerator) {
    RandomSetSeed(1);
    eq e;
    ASSERT_EQ(e.Compile("rnd"), 0);
    // seed 1 -> 1*214013+2531011 = 2745024 -> r = 41; the next seeds follow the same rule.
    EXPECT_FLOAT_EQ(e.calculeasm(0), 41.0f / 32768.0f);
    // Replays the generator with unsigned 32-bit wraparound. Bits 16 to 30 divided by 32768 keep
    // each value in [0, 1).
    uint32_t seed = 2745024u;
    for (int i = 0; i < 1000; ++i) {
        seed = seed * 214013u + 2531011u;
        const float v = e.calculeasm(0);
        ASSERT_EQ(v, float((seed >> 16) & 32767) / 32768.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

TEST(Expression, EvaluatingUncompiledIsFatal) {
    eq e;
    const wFatalReport r = CatchFatal([&] { e.calculeasm(0); });
    EXPECT_NE(r.text.find("calculeasm"), std::string::npos);
}

TEST(Expression, AbsOfHugeValuesStaysDefined) {
    eq e;
    ASSERT_EQ(e.Compile("t abs"), 0);
    EXPECT_FLOAT_EQ(e.calculeasm(-1e20f), 1e20f);
    EXPECT_TRUE(std::isinf(e.calculeasm(-INFINITY)));
}

}  // namespace
