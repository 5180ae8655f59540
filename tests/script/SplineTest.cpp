/*
 * Checks the keyed splines and the Bezier path reader. A spline key holds a time, three extras, a
 * type and one value per component. PreCalc turns neighbouring keys into per-piece cubic
 * coefficients, and Evaluate moves a cursor to the piece that holds the time, wrapping around the
 * period when loop is set. Load reads a text file whose header gives the component count, Save
 * writes it back in the same layout, and faults in the file are fatal and name the file. The
 * Bezier reader builds nodes with in and out controls.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "FatalCatcher.h"
#include "script/Spline.h"
#include "script/SplineBezier.h"
#include "shell/FileBuf.h"

namespace {

// Files are written into the working directory (the test binary's folder).
std::string WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
    return name;
}

// A file that cannot be opened reads as "", so the check on the temporary file passes whether it
// is absent or empty.
std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A one-component spline from (time, value, type) triples, loop off, period = last time.
wSpline1d Make1d(std::initializer_list<std::tuple<float, float, int>> keys) {
    // Every key gets zero extras, and period follows the last key's time. PreCalc runs once, after
    // all keys are in, so each tangent sees both neighbours.
    wSpline1d s;
    s.dimension = 1;
    const float none[3] = {0, 0, 0};
    int i = 0;
    for (const auto& [t, v, type] : keys) {
        s.AppendKey(t, none, type);
        s.SetKeyValue(i++, 0, v);
        s.period = t;
    }
    s.PreCalc();
    return s;
}

float Eval1d(wSpline1d& s, float t) {
    float v[1];
    s.Evaluate(t, v);
    return v[0];
}

TEST(Spline, HermitePieceBetweenTwoSmoothKeys) {
    wSpline1d s = Make1d({{0, 0, 0}, {64, 1, 0}});
    // Both tangents are 64 * 1/64 = 1: the piece is u itself.
    EXPECT_FLOAT_EQ(Eval1d(s, 32), 0.5f);
    EXPECT_FLOAT_EQ(Eval1d(s, 16), 0.25f);
    EXPECT_FLOAT_EQ(Eval1d(s, 64), 1.0f);
    EXPECT_FLOAT_EQ(Eval1d(s, 1000), 1.0f);  // past the last key: its constant piece
}

TEST(Spline, HermiteUsesNeighboursForTangents) {
    wSpline1d s = Make1d({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}});
    // Piece 0: m0 = chord = 10, m1 = 10 * (0 - 0) / 20 = 0.
    EXPECT_FLOAT_EQ(s.keys[0].v[0].c, 10.0f);
    EXPECT_FLOAT_EQ(s.keys[0].v[0].b, 3 * 10.0f - 20.0f - 0.0f);
    EXPECT_FLOAT_EQ(s.keys[0].v[0].a, 10.0f - (10.0f + 0 + 10.0f));
    // Piece 1: m0 = 10 * (0 - 0) / 20 = 0, m1 = chord = -10.
    EXPECT_FLOAT_EQ(s.keys[1].v[0].c, 0.0f);
    // With these coefficients piece 0 ends at 0 + 10 + 10 - 10 = 10, which is the next key's
    // value.
    EXPECT_FLOAT_EQ(Eval1d(s, 10), 10.0f);
    // invduration is 1 over the piece length, here 1/10. The last key, which has no following key,
    // holds 1.
    EXPECT_FLOAT_EQ(s.keys[0].invduration, 0.1f);
    EXPECT_FLOAT_EQ(s.keys[2].invduration, 1.0f);
}

TEST(Spline, ConstantKeyHoldsUntilTheNext) {
    wSpline1d s = Make1d({{0, 5, kSTypeConstant}, {64, 9, 0}});
    // A constant key gives its own value up to, but not including, the next key's time.
    for (float t : {0.0f, 1.0f, 32.0f, 63.99f}) EXPECT_FLOAT_EQ(Eval1d(s, t), 5.0f) << t;
    for (float t : {64.0f, 65.0f, 500.0f}) EXPECT_FLOAT_EQ(Eval1d(s, t), 9.0f) << t;
    // Going back moves the cursor back.
    EXPECT_FLOAT_EQ(Eval1d(s, 3), 5.0f);
}

TEST(Spline, LoopWrapsAroundThePeriod) {
    wSpline1d s = Make1d({{0, 0, 0}, {64, 1, 0}, {128, 0, 0}});
    s.loop = 1;
    s.period = 128;
    s.invperiod = 1.0f / 128;
    const float v10 = Eval1d(s, 10);
    // 138 wraps to 138 - 128 = 10, and currenttime keeps the wrapped time. 266 is two periods past
    // 10.
    EXPECT_FLOAT_EQ(Eval1d(s, 138), v10);
    EXPECT_FLOAT_EQ(s.currenttime, 10.0f);
    EXPECT_FLOAT_EQ(Eval1d(s, 266), v10);
    EXPECT_FLOAT_EQ(Eval1d(s, 10), v10);
}

TEST(Spline, SingleKeyAndEmptySpline) {
    wSpline1d one = Make1d({{4, 7, 0}});
    for (float t : {4.0f, 5.0f, 1e6f}) EXPECT_FLOAT_EQ(Eval1d(one, t), 7.0f);
    // A single key defines nothing before its own time, so asking there is fatal, as it is before
    // the first key of any spline.
    EXPECT_FATAL(Eval1d(one, 3.9f), "annot set spline::currenttime before the first key");

    wSpline2d empty;
    float v[2] = {1, 1};
    // An empty spline writes zeros into the output, FindKey gives -1 and DeleteKey does nothing.
    empty.Evaluate(10, v);
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(v[1], 0.0f);
    EXPECT_EQ(empty.FindKey(), -1);
    empty.DeleteKey();  // nothing to delete
    EXPECT_EQ(empty.KeyCount(), 0);
}

TEST(Spline, BeforeFirstKeyIsFatal) {
    wSpline1d s = Make1d({{2, 1, 0}, {10, 3, 0}});
    EXPECT_FATAL(Eval1d(s, 0), "annot set spline::currenttime before the first key");
    s.currenttime = 1;
    EXPECT_FATAL(s.FindKey(), "annot set spline::currenttime before the first key");
}

TEST(Spline, FindDeleteAndInsertKeys) {
    wSpline1d s = Make1d({{0, 0, 0}, {10, 10, 0}, {20, 20, 0}});
    s.currenttime = 15;
    // FindKey returns the last key at or before currenttime, so 15 lies in the piece that starts
    // at key 1.
    EXPECT_EQ(s.FindKey(), 1);
    s.currenttime = 20;  // the last key: the search must not look past it
    EXPECT_EQ(s.FindKey(), 2);
    // Deleting the last key resets the cursor to 0 and sets the new last key's invduration to 1.
    s.DeleteKey();
    EXPECT_EQ(s.KeyCount(), 2);
    EXPECT_EQ(s.cursor, 0);
    EXPECT_FLOAT_EQ(s.keys[1].invduration, 1.0f);

    // Insert in the middle: the curve keeps its value there.
    const float at5 = Eval1d(s, 5);
    s.InsertKey(5);
    ASSERT_EQ(s.KeyCount(), 3);
    EXPECT_FLOAT_EQ(s.keys[1].time, 5);
    EXPECT_FLOAT_EQ(s.keys[1].v[0].value, at5);
    s.InsertKey(5);  // a key is already there
    EXPECT_EQ(s.KeyCount(), 3);
    // A new last key beyond the end raises the period.
    s.InsertKey(40);
    EXPECT_EQ(s.KeyCount(), 4);
    EXPECT_FLOAT_EQ(s.period, 40);
    // In front of the first key: the first key's value.
    wSpline1d late = Make1d({{8, 3, 0}, {16, 4, 0}});
    // A key inserted before the first one takes the first key's value, 3, and becomes key 0.
    late.InsertKey(2);
    ASSERT_EQ(late.KeyCount(), 3);
    EXPECT_FLOAT_EQ(late.keys[0].time, 2);
    EXPECT_FLOAT_EQ(late.keys[0].v[0].value, 3);
}

TEST(Spline, ComponentBeyondClassIsFatal) {
    wSpline1d s = Make1d({{0, 0, 0}});
    // wSpline1d has one component, so component index 1 is fatal.
    EXPECT_FATAL(s.SetKeyValue(0, 1, 2.0f), "index spline1d trash");
}

TEST(SplineFile, ReadThenSaveKeepsEveryColumn) {
    const std::string text2d =
        "Spline2d\n3 1 192.000000\n"
        "0.000000 1.500000 -2.250000 3.125000 0\n10.000000 20.000000\n"
        "64.000000 7.000000 8.000000 9.000000 1\n-5.500000 0.250000\n"
        "128.000000 0.000000 0.000000 42.000000 2\n100.000000 -100.000000\n";
    const std::string text9d =
        "SplineMvt\n1 0 0.000000\n"
        "2.000000 0.100000 0.200000 0.300000 0\n"
        "1.000000 2.000000 3.000000 4.000000 5.000000 6.000000 7.000000 8.000000 9.000000\n";
    const std::string text1d = "SplineSingle\n2 0 64.000000\n0.000000 0.000000 0.000000 0.000000 0\n"
                               "1.000000\n64.000000 0.000000 0.000000 0.000000 0\n2.000000\n";
    struct Case {
        const char* file;
        const std::string* text;
        int dimension;
    };
    for (const Case& c : {Case{"spl_rw_2d.txt", &text2d, 2}, Case{"spl_rw_9d.txt", &text9d, 9},
                          Case{"spl_rw_1d.txt", &text1d, 1}}) {
        WriteFile(c.file, *c.text);
        // The header gives one, two or nine components. The second line holds the key count, the
        // loop flag and the period, and each key has a line with its time, three extras and type,
        // followed by a line of component values.
        wSpline3d s;  // nine components hold any of the three files
        s.Load(c.file);
        EXPECT_EQ(s.dimension, c.dimension);
        s.Save();
        EXPECT_EQ(ReadFile(c.file), *c.text) << c.file;
        EXPECT_EQ(ReadFile(std::string(c.file) + ".tmp"), "");  // no file left beside it
    }
    wSpline2d two;
    two.Load("spl_rw_2d.txt");
    EXPECT_EQ(two.loop, 1);
    EXPECT_FLOAT_EQ(two.period, 192);
    EXPECT_FLOAT_EQ(two.keys[1].extra[2], 9.0f);
    float v[2];
    two.Evaluate(192 + 70, v);  // wraps to 70, inside the constant piece of key 1
    // Key 1 has type 1, so its values hold from 64 until key 2 at 128.
    EXPECT_FLOAT_EQ(v[0], -5.5f);
    EXPECT_FLOAT_EQ(v[1], 0.25f);
}

TEST(SplineFile, AcceptsCarriageReturnsAndHeaderCase) {
    // The header match ignores case and trailing text, and carriage returns before line ends are
    // accepted.
    WriteFile("spl_crlf.txt", "SPLINESINGLE v2\r\n1 0 0\r\n3 0 0 0 1\r\n4.5\r\n");
    wSpline1d s;
    s.Load("spl_crlf.txt");
    EXPECT_EQ(s.KeyCount(), 1);
    EXPECT_FLOAT_EQ(Eval1d(s, 3), 4.5f);
}

struct BadFileCase {
    const char* name;
    const char* text;
    const char* error;
};

class SplineFileError : public testing::TestWithParam<BadFileCase> {};

TEST_P(SplineFileError, IsFatal) {
    const BadFileCase& c = GetParam();
    const std::string file = std::string("spl_bad_") + c.name + ".txt";
    WriteFile(file, c.text);
    wSpline1d s;
    const wFatalReport r = CatchFatal([&] { s.Load(file.c_str()); });
    // Faults of the file name it before the text; a value for a component the spline
    // lacks is a fault of the script's choice of class, reported as it stands.
    const bool ofTheFile = std::string(c.error) != "index spline1d trash";
    EXPECT_EQ(r.text, ofTheFile ? file + ": " + c.error : std::string(c.error));
    EXPECT_EQ(r.caption, kDefaultErrorCaption);
}

// The rows cover a wrong or empty header, a missing or short second line, a negative key count, a
// looping spline with period 0, a key count larger than the file holds, short key or value lines,
// and two values for a one-component class.
INSTANTIATE_TEST_SUITE_P(
    Table, SplineFileError,
    testing::Values(
        BadFileCase{"header", "Spline3d\n0 0 0\n", "fichier de spline: entete incorrect"},
        BadFileCase{"empty", "", "fichier de spline: entete incorrect"},
        BadFileCase{"nosecond", "SplineSingle\n", "fichier de spline: entete incorrectt"},
        BadFileCase{"shortsecond", "SplineSingle\n1 0\n", "fichier de spline: entete incorrectt"},
        BadFileCase{"negative", "SplineSingle\n-1 0 0\n",
                    "fichier de spline: nombre de cl\xe9s n\xe9gatif"},
        BadFileCase{"period0", "SplineSingle\n1 1 0\n0 0 0 0 0\n1\n",
                    "fichier de spline: p\xe9riode nulle ou n\xe9gative pour une spline qui boucle"},
        BadFileCase{"hugecount", "SplineSingle\n2000000000 0 0\n0 0 0 0 0\n1\n",
                    "fichier de spline: format incorrect1"},
        BadFileCase{"missing2", "SplineSingle\n2 0 0\n0 0 0 0 0\n1\n5 0 0 0 0\n",
                    "fichier de spline: format incorrect2"},
        BadFileCase{"fewkey", "SplineSingle\n1 0 0\n0 0 0 0\n1\n", "fichier de spline: format incorrect1"},
        BadFileCase{"fewvalues", "Spline2d\n1 0 0\n0 0 0 0 0\n1\n", "fichier de spline: format incorrect2"},
        BadFileCase{"wrongclass", "Spline2d\n1 0 0\n0 0 0 0 0\n1 2\n", "index spline1d trash"}));

TEST(SplineFile, ZeroKeysIsAnEmptySpline) {
    WriteFile("spl_zero.txt", "SplineSingle\n0 0 0\n");
    wSpline1d s;
    s.Load("spl_zero.txt");
    EXPECT_EQ(s.KeyCount(), 0);
    // A file with zero keys loads as an empty spline that evaluates to 0.
    EXPECT_EQ(Eval1d(s, 5), 0.0f);
}

TEST(SplineFile, SaveRefusesUnknownDimensionAndUnwritablePath) {
    wSpline2d s;
    s.filename = "spl_dim.txt";
    s.dimension = 3;
    // Dimension 3 is refused on saving, while files of dimensions 1, 2 and 9 were written back
    // above.
    EXPECT_FATAL(s.Save(), "impossible de sauvegarder spline");
    s.dimension = 2;
    s.filename = "no_such_dir/x.txt";
    EXPECT_FATAL(s.Save(), "impossible d'ouvrir fichier spline");
}

TEST(SplineBezier, ExamplePathAndControlsMovedOffAnchors) {
    WriteFile("bez_example.txt", "; a path\nSC:1:2:3:4:\n0:0:0:0:0:0:0:\n64:100:50:100:50:100:50:\nKalo\n"
                                 "128:1:1:1:1:1:1:\n");
    wSplineBezier b;
    b.Load("bez_example.txt");
    ASSERT_EQ(b.Nodes().size(), 2u);
    // The controls are expected 5 units off their anchors: out (5, 5) after (0, 0), and in (105,
    // 55) before (100, 50). The node line after Kalo is not among the nodes.
    EXPECT_EQ(b.Nodes()[0].outx, 5);
    EXPECT_EQ(b.Nodes()[0].outy, 5);
    EXPECT_EQ(b.Nodes()[1].inx, 105);
    EXPECT_EQ(b.Nodes()[1].iny, 55);
    // At 32, halfway through the piece, the weights 1/8, 3/8, 3/8, 1/8 give x = 0.375 * 5 + 0.375
    // * 105 + 0.125 * 100 = 53.75 and y = 0.375 * 5 + 0.375 * 55 + 0.125 * 50 = 28.75. Times
    // outside the nodes give the end nodes.
    struct {
        float t, x, y;
    } expect[] = {{-1, 0, 0}, {0, 0, 0}, {32, 53.75f, 28.75f}, {64, 100, 50}, {1000, 100, 50}};
    for (const auto& e : expect) {
        const WVector2D p = b.CalculSplineBezier(e.t);
        EXPECT_FLOAT_EQ(p.x, e.x) << e.t;
        EXPECT_FLOAT_EQ(p.y, e.y) << e.t;
    }
}

TEST(SplineBezier, EmptyPathAndBadInput) {
    wSplineBezier empty;
    // An empty path evaluates to the origin.
    const WVector2D p = empty.CalculSplineBezier(3);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);

    wFileBuf notLoaded;
    // A buffer that was never loaded is fatal before any parsing.
    EXPECT_FATAL(empty.LoadSplineBezier(notLoaded), "wFileBuf mal initialis\xe9");

    WriteFile("bez_short.txt", "0:1:2:3:\n");
    wSplineBezier b;
    // A node line with too few fields is fatal, and the message names the file.
    EXPECT_FATAL(b.Load("bez_short.txt"), "bez_short.txt: fichier bezier: noeud incomplet");
}

}  // namespace
