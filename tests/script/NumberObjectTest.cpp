/*
 * Checks the script's Number object, whose val picks its source: a constant, an equ(...)
 * expression over time, a mouse coordinate, a Bezier or keyed spline file, or the x or y of a
 * Spline2d object. Each case builds a one-part script, runs frames at chosen music positions and
 * reads the Number's value afterwards. An event can switch the Number once onto the value of
 * another Number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FatalCatcher.h"
#include "ScriptTestSupport.h"
#include "script/NumberObject.h"
#include "script/SplineEditorEntry.h"
#include "script/objects/Spline2dObject.h"
#include "shell/Input.h"

using scripttest::LoadFails;
using scripttest::LoadScriptText;
using scripttest::WriteFile;
using Script = scripttest::OnePartScript;

namespace {

// Builds a script holding only Number n, runs one frame at time and returns n's value.
float NumberValue(const std::string& val, float time = 0.0f) {
    Script s({"Number n { val = " + val + " }"});
    s.Frame(time);
    return s.Param<wNumberObject>("n")->value;
}

TEST(DataObjectNumber, ConstantsAndExpressions) {
    struct {
        const char* val;
        float time;
        float expected;
    } cases[] = {{"1.5", 0, 1.5f},        {"1e3", 0, 1000},          {"-2", 0, 0},
                 {"equ(2 3 -)", 0, -1},   {"equ(6 3 /)", 0, 2},      {"equ(t)", 7, 7},
                 {"EQU(t abs)", 2.7f, 2}, {"equ(t 2 *", 3, 6},       {"equ(2 neg) junk", 0, -2}};
    // The equ keyword ignores case, a missing closing parenthesis still compiles, and text after
    // the closing parenthesis is ignored.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(NumberValue(c.val, c.time), c.expected) << c.val;

    testing::internal::CaptureStdout();
    EXPECT_FLOAT_EQ(NumberValue("equ(sin(t))"), eq::kMalformedValue);  // "sin" alone has no operand
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "caractere inconnu: [3] (\n");
    testing::internal::CaptureStdout();
    NumberValue("equ(t foo *)");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "id inconnu: foo\n");
}

TEST(DataObjectNumber, ConstantValueIsThereBeforeTheFirstRun) {
    Script s({"Number n { val = 2.5 }"});
    EXPECT_FLOAT_EQ(s.Param<wNumberObject>("n")->value, 2.5f);
}

TEST(DataObjectNumber, MouseSources) {
    Input().mouse.x = 123;
    Input().mouse.y = 45;
    EXPECT_FLOAT_EQ(NumberValue("MOUSEX"), 123);
    // The source is matched by its prefix, so "mousexyz" still reads the x coordinate, and the
    // frame time plays no part.
    EXPECT_FLOAT_EQ(NumberValue("mousexyz"), 123);
    EXPECT_FLOAT_EQ(NumberValue("mousey", 50), 45);
    // Resets the shared mouse state so later tests do not see these coordinates.
    Input().mouse = wMouseState();
}

TEST(DataObjectNumber, BezierAndKeyedSplineSources) {
    WriteFile("dobj_path.txt", "0:0:0:0:0:0:0:\n64:100:50:100:50:100:50:\nKalo\n");
    EXPECT_FLOAT_EQ(NumberValue("bezierx(dobj_path.txt)", 32), 53.75f);
    EXPECT_FLOAT_EQ(NumberValue("beziery(dobj_path.txt) ignored", 64), 50);

    WriteFile("dobj_single.txt", "SplineSingle\n2 0 64\n0 0 0 0 0\n0\n64 0 0 0 0\n1\n");
    Script s({"Number n { val = spline(dobj_single.txt) }"});
    wNumberObject* n = s.Param<wNumberObject>("n");
    s.Frame(32);  // the first call gives 0
    EXPECT_FLOAT_EQ(n->value, 0);
    // At 48 the value is the spline at 32, halfway from 0 to 1. At 50 it is the value at 48, which
    // is 0.75.
    s.Frame(48);  // then the value of the call before
    EXPECT_FLOAT_EQ(n->value, 0.5f);
    s.Frame(50);
    EXPECT_FLOAT_EQ(n->value, 0.75f);

    std::vector<std::unique_ptr<wEditorSpline>> entries;
    // The keyed spline is listed once for the editor, as a one-component entry named after the
    // Number.
    s.script.ScanObjects(entries, 10);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->GetKind(), 1);
    EXPECT_EQ(entries[0]->name, "n");
    EXPECT_EQ(static_cast<wEditorSpline1d*>(entries[0].get())->spline->KeyCount(), 2);
}

TEST(DataObjectNumber, SplinexAndSplineyFollowASpline2d) {
    WriteFile("dobj_2d.txt", "Spline2d\n2 0 64\n0 0 0 0 0\n0 100\n64 0 0 0 0\n64 -100\n");
    Script s({"Spline2d path { val = dobj_2d.txt }", "Number px { val = splinex(PATH) }",
              "Number py { val = spliney(path) }"});
    // Two smooth keys give a straight piece, so at 32 x is halfway from 0 to 64 (32) and y is
    // halfway from 100 to -100 (0).
    s.Frame(32);
    EXPECT_FLOAT_EQ(s.Param<wSpline2dObject>("path")->x, 32);
    EXPECT_FLOAT_EQ(s.Param<wNumberObject>("px")->value, 32);
    EXPECT_FLOAT_EQ(s.Param<wNumberObject>("py")->value, 0);

    EXPECT_EQ(LoadFails({"Number px { val = splinex(nothere) }"}).text, "test.txt(2): l'objet spline x n'existe pas");
    EXPECT_EQ(LoadFails({"Number a { val = 1 }", "Number py { val = spliney(a) }"}).text,
              "test.txt(3): l'objet spline y n'est pas du bon type");
}

// posrow(1;0) is row 64. Before it, n follows its own equ(t); from then on it takes fast's value
// each frame, so at 70 it is 70 + 100 = 170.
TEST(DataObjectNumber, SwitchesOnceOnItsEvent) {
    Script s({"Event top { val = posrow(1;0) }", "Number fast { val = equ(t 100 +) }",
              "Number n { val = equ(t), event = top, num = fast }"});
    wNumberObject* n = s.Param<wNumberObject>("n");
    s.Frame(10);
    EXPECT_FLOAT_EQ(n->value, 10);
    s.Frame(64);  // the event fires: the value of fast, as it stands (fast ran before n)
    EXPECT_FLOAT_EQ(n->value, 164);
    EXPECT_TRUE(n->switched);
    s.Frame(70);
    EXPECT_FLOAT_EQ(n->value, 170);

    // An event given without num is fatal, and so is a Number with no val at all.
    const wFatalReport r = LoadFails({"Event top { val = posrow(1;0) }", "Number n { val = 1, event = top }"});
    EXPECT_EQ(r.caption, "Le param\xe8tre manque");
    EXPECT_EQ(LoadFails({"Number n { }"}).text, "test.txt(2): valeur du parametre non specifie");
}

}  // namespace
