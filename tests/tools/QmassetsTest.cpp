// The picture generator of the bundled production, run as the build runs it: qmassets OUTDIR.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gfx2d/Surface32.h"

namespace fs = std::filesystem;

namespace {

struct ExpectedPicture {
    const char* path;  // under the output folder
    int width;
    int height;
    bool tiles;  // must join its opposite edges without a seam
};

// clang-format off
const ExpectedPicture kPictures[] = {
    {"gfx/tex/plasma.tga", 256, 256, true},   {"gfx/tex/plasma.jpg", 256, 256, false},
    {"gfx/tex/checker.tga", 256, 256, true},  {"gfx/tex/checker.jpg", 256, 256, false},
    {"gfx/tex/marble.tga", 256, 256, true},   {"gfx/tex/marble.jpg", 256, 256, false},
    {"gfx/tex/logo.tga", 256, 256, true},     {"gfx/tex/logo.jpg", 256, 256, false},
    {"gfx/tex/tech.jpg", 256, 256, true},     {"gfx/tex/chrome.jpg", 256, 256, true},
    {"gfx/tex/nebula.jpg", 256, 256, true},
    {"gfx/maps/bump.tga", 256, 256, true},
    {"gfx/maps/voxhaut.tga", 512, 512, true}, {"gfx/maps/voxcol.jpg", 512, 512, false},
    {"gfx/maps/voxsky.jpg", 512, 512, true},
    {"gfx/sprites/flare.tga", 32, 32, false}, {"gfx/sprites/ball.tga", 16, 16, false},
    {"gfx/sprites/spark.tga", 8, 8, false}, {"gfx/sprites/leaf.tga", 16, 16, false},
    {"gfx/sprites/filament.tga", 512, 32, false},
    {"gfx/fonds/mire.jpg", 512, 256, false},
    {"gfx/fonds/sky.jpg", 512, 256, false},
    {"gfx/fonds/sunset.jpg", 512, 256, false},
    {"cool/0.tga", 8, 8, false}, {"cool/1.tga", 8, 8, false}, {"cool/2.tga", 8, 8, false},
    {"cool/3.tga", 8, 8, false}, {"cool/4.tga", 8, 8, false}, {"cool/5.tga", 8, 8, false},
    {"cool/6.tga", 8, 8, false}, {"cool/7.tga", 8, 8, false}, {"cool/8.tga", 8, 8, false},
    {"cool/9.tga", 8, 8, false},
};
// clang-format on

// The font: 44 pictures of 8 x 12 in font/, named as the font loader asks for them.
std::vector<std::string> FontStems() {
    std::vector<std::string> stems;
    for (char c = '0'; c <= '9'; ++c) stems.emplace_back(1, c);
    for (char c = 'a'; c <= 'z'; ++c) stems.emplace_back(1, c);
    for (const char* s : {"point", "2point", "slach", "anti_slach", "plus", "moins", "under", "mult"}) stems.emplace_back(s);
    return stems;
}

std::vector<unsigned char> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files.insert(fs::relative(e.path(), root).generic_string());
    return files;
}

int Channel(const wPixel32& p, int c) {
    return c == 0 ? p.r : (c == 1 ? p.g : p.b);
}

int Difference(const wPixel32& a, const wPixel32& b) {
    int sum = 0;
    for (int c = 0; c < 3; ++c) sum += std::abs(Channel(a, c) - Channel(b, c));
    return sum;
}

int Luma(const wPixel32& p) {
    return (p.r * 2 + p.g * 5 + p.b) / 8;
}

class QmassetsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("qmassets_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        for (int run = 0; run < 2; ++run) {
            const fs::path out = root_ / (run == 0 ? "first" : "second");
            const std::string command =
                std::string("\"") + QM_BINARY_DIR + "/qmassets\" \"" + out.string() + "\" > /dev/null";
            status_[run] = std::system(command.c_str());
        }
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    static fs::path First() { return root_ / "first"; }
    static fs::path Second() { return root_ / "second"; }

    static wSurface32 Load(const std::string& path) {
        wSurface32 s;
        s.Load((First() / path).string().c_str());
        return s;
    }

    void SetUp() override {
        ASSERT_EQ(status_[0], 0) << "qmassets failed or is not built in " << QM_BINARY_DIR;
        ASSERT_EQ(status_[1], 0);
    }

    static fs::path root_;
    static int status_[2];
};

fs::path QmassetsTest::root_;
int QmassetsTest::status_[2] = {-1, -1};

TEST_F(QmassetsTest, WritesTheSameFilesAndBytesOnEveryRun) {
    const std::set<std::string> first = FilesUnder(First());
    EXPECT_EQ(first, FilesUnder(Second()));
    for (const std::string& name : first) {
        EXPECT_EQ(name.find(".part"), std::string::npos) << "temporary file left: " << name;
        EXPECT_EQ(ReadBytes(First() / name), ReadBytes(Second() / name)) << name;
    }
    for (const ExpectedPicture& p : kPictures) EXPECT_EQ(first.count(p.path), 1u) << p.path;
    for (const std::string& stem : FontStems()) {
        EXPECT_EQ(first.count("font/" + stem + ".jpg"), 1u) << stem;
        EXPECT_EQ(first.count("fontbig/" + stem + ".jpg"), 1u) << stem;
    }
}

TEST_F(QmassetsTest, PicturesHaveTheirSizesAndTgaFilesAre24Bit) {
    for (const ExpectedPicture& p : kPictures) {
        SCOPED_TRACE(p.path);
        const wSurface32 s = Load(p.path);
        EXPECT_EQ(s.width, p.width);
        EXPECT_EQ(s.height, p.height);
        const std::string path = p.path;
        if (path.substr(path.size() - 3) == "tga") {
            const std::vector<unsigned char> bytes = ReadBytes(First() / path);
            ASSERT_GE(bytes.size(), 18u);
            EXPECT_EQ(bytes[16], 24);
            EXPECT_EQ(bytes.size(), 18u + static_cast<size_t>(p.width) * p.height * 3);
        }
    }
}

// Across the seam (last column to first, last row to first) colours change no more than
// they do on average between neighbouring pixels inside the picture.
TEST_F(QmassetsTest, TexturesJoinTheirOppositeEdges) {
    for (const ExpectedPicture& p : kPictures) {
        if (!p.tiles) continue;
        SCOPED_TRACE(p.path);
        const wSurface32 s = Load(p.path);
        const int n = s.width;
        ASSERT_EQ(s.height, n);
        long insideX = 0, insideY = 0, seamX = 0, seamY = 0;
        for (int a = 0; a < n; ++a)
            for (int b = 0; b + 1 < n; ++b) {
                insideX += Difference(s.At(b, a), s.At(b + 1, a));
                insideY += Difference(s.At(a, b), s.At(a, b + 1));
            }
        for (int i = 0; i < n; ++i) {
            seamX += Difference(s.At(n - 1, i), s.At(0, i));
            seamY += Difference(s.At(i, n - 1), s.At(i, 0));
        }
        const double pairs = double(n - 1) * n;
        EXPECT_LE(seamX / double(n), 2 * insideX / pairs + 2) << "seam between the last and first column";
        EXPECT_LE(seamY / double(n), 2 * insideY / pairs + 2) << "seam between the last and first row";
    }
}

// Digits are added onto the frame: black ground, bright glyphs standing on row 6 like the
// dot of the 2 x 8 point picture, each digit distinct.
TEST_F(QmassetsTest, DigitsAreEightHighOnBlackWithTheBaselineOfThePoint) {
    std::set<std::vector<unsigned char>> seen;
    for (int d = 0; d <= 9; ++d) {
        SCOPED_TRACE(d);
        const std::string path = "cool/" + std::to_string(d) + ".tga";
        const wSurface32 s = Load(path);
        ASSERT_EQ(s.height, 8);
        ASSERT_EQ(s.width, 8);
        int top = 8, bottom = -1;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (Luma(s.At(x, y)) > 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_EQ(top, 0);
        EXPECT_EQ(bottom, 6);
        EXPECT_EQ(s.At(0, 7), wPixel32(0, 0, 0));
        EXPECT_EQ(s.At(7, 0), wPixel32(0, 0, 0));
        EXPECT_TRUE(seen.insert(ReadBytes(First() / path)).second);
    }
}

// A glyph picture as text, one string per row: 'X' where the picture is bright.
std::vector<std::string> GlyphMask(const wSurface32& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.height; ++y) {
        std::string row;
        for (int x = 0; x < s.width; ++x) row += Luma(s.At(x, y)) > 128 ? 'X' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> Mirrored(std::vector<std::string> rows) {
    for (std::string& r : rows) std::reverse(r.begin(), r.end());
    return rows;
}

// The font is legible at its size: every glyph is 8 x 12, bright strokes two pixels wide
// on black, clear of its picture's edges; a few glyphs are checked stroke by stroke, the
// others must all differ from one another.
TEST_F(QmassetsTest, FontGlyphsAreLegible) {
    std::map<std::string, std::vector<std::string>> masks;
    for (const std::string& stem : FontStems()) {
        SCOPED_TRACE(stem);
        const wSurface32 s = Load("font/" + stem + ".jpg");
        ASSERT_EQ(s.width, 8);
        ASSERT_EQ(s.height, 12);
        const std::vector<std::string> m = GlyphMask(s);
        // Rows 0, 1, 9 ... 11 and columns 0 and 7 stay dark: characters and lines never touch.
        for (int y : {0, 1, 9, 10, 11}) EXPECT_EQ(m[y], "........") << y;
        for (int y = 0; y < 12; ++y) EXPECT_TRUE(m[y][0] == '.' && m[y][7] == '.') << y;
        // Nothing in between: strokes bright (the palest, the baseline's pale blue
        // (176, 208, 255), has a luma of 205 before the compression), the rest near black.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 8; ++x) {
                const int luma = Luma(s.At(x, y));
                EXPECT_TRUE(m[y][x] == 'X' ? luma > 160 : luma < 48) << x << "," << y << ": " << luma;
            }
        masks[stem] = m;
    }
    const std::vector<std::string> h = {"........", "........", ".XX..XX.", ".XX..XX.", ".XX..XX.", ".XXXXXX.",
                                        ".XX..XX.", ".XX..XX.", ".XX..XX.", "........", "........", "........"};
    EXPECT_EQ(masks["h"], h);
    const std::vector<std::string> minus = {"........", "........", "........", "........", "........", "..XXXX..",
                                            "........", "........", "........", "........", "........", "........"};
    EXPECT_EQ(masks["moins"], minus);
    EXPECT_EQ(masks["under"][8], ".XXXXXX.");
    for (int y = 0; y < 12; ++y) {
        if (y != 8) {
            EXPECT_EQ(masks["under"][y], "........") << y;
        }
        if (y < 7) {
            EXPECT_EQ(masks["point"][y], "........") << y;
        }
    }
    EXPECT_EQ(masks["point"][8], "..XXX...");
    EXPECT_EQ(masks["plus"], Mirrored(masks["plus"]));
    EXPECT_EQ(masks["slach"], Mirrored(masks["anti_slach"]));
    EXPECT_NE(masks["slach"], masks["anti_slach"]);
    std::set<std::vector<std::string>> distinct;
    for (const auto& [stem, m] : masks) EXPECT_TRUE(distinct.insert(m).second) << stem << " looks like another glyph";
}

// The title font: 20 x 28 pictures on black with a dark margin (columns 0 and 19, the two
// top and bottom rows), each letter the small font's 5 x 7 letter at three pixels a font
// pixel from column 2 and row 3: the middle of every 3 x 3 block is bright exactly where
// the letter has a pixel (H and the three-pixel minus by hand), and no two glyphs look
// alike.
TEST_F(QmassetsTest, TitleFontGlyphsAreLegible) {
    std::map<std::string, std::vector<std::string>> masks;
    for (const std::string& stem : FontStems()) {
        SCOPED_TRACE(stem);
        const wSurface32 s = Load("fontbig/" + stem + ".jpg");
        ASSERT_EQ(s.width, 20);
        ASSERT_EQ(s.height, 28);
        for (int y = 0; y < 28; ++y) {
            EXPECT_LT(Luma(s.At(0, y)), 48) << y;
            EXPECT_LT(Luma(s.At(19, y)), 48) << y;
        }
        for (int x = 0; x < 20; ++x)
            for (int y : {0, 1, 26, 27}) EXPECT_LT(Luma(s.At(x, y)), 48) << x << "," << y;
        // The 5 x 7 letter read back from the middles of its blocks.
        std::vector<std::string> letter;
        for (int row = 0; row < 7; ++row) {
            std::string r;
            for (int col = 0; col < 5; ++col) r += Luma(s.At(2 + 3 * col + 1, 3 + 3 * row + 1)) > 64 ? 'X' : '.';
            letter.push_back(r);
        }
        masks[stem] = letter;
    }
    EXPECT_EQ(masks["h"], (std::vector<std::string>{"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}));
    EXPECT_EQ(masks["moins"], (std::vector<std::string>{".....", ".....", ".....", ".XXX.", ".....", ".....", "....."}));
    std::set<std::vector<std::string>> distinct;
    for (const auto& [stem, m] : masks) EXPECT_TRUE(distinct.insert(m).second) << stem << " looks like another glyph";
}

// The player fills x 183..325, y 201..217 with its bar: that slot is a dark trough framed
// by a light one-pixel border just outside it.
TEST_F(QmassetsTest, LoadingPictureShowsAnEmptyBarSlot) {
    const wSurface32 s = Load("gfx/fonds/mire.jpg");
    ASSERT_EQ(s.width, 512);
    long trough = 0, troughCount = 0, border = 0, borderCount = 0;
    for (int y = 203; y <= 215; ++y)
        for (int x = 185; x <= 323; ++x, ++troughCount) trough += Luma(s.At(x, y));
    for (int x = 182; x <= 326; ++x, borderCount += 2) border += Luma(s.At(x, 200)) + Luma(s.At(x, 218));
    for (int y = 201; y <= 217; ++y, borderCount += 2) border += Luma(s.At(182, y)) + Luma(s.At(326, y));
    EXPECT_LT(trough / troughCount, 40);
    EXPECT_GT(border / borderCount, trough / troughCount + 80);
}

TEST_F(QmassetsTest, BumpMapIsGreyOverTheWholeRange) {
    const wSurface32 s = Load("gfx/maps/bump.tga");
    int lo = 255, hi = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const wPixel32 p = s.At(x, y);
            ASSERT_TRUE(p.r == p.g && p.g == p.b) << x << "," << y;
            lo = std::min<int>(lo, p.r);
            hi = std::max<int>(hi, p.r);
        }
    EXPECT_LT(lo, 32);
    EXPECT_GT(hi, 224);
}

// No folder named, or a folder that cannot be made (a plain file stands in its place):
// the tool stops with a failure status instead of reporting success.
TEST_F(QmassetsTest, FailsWithoutAUsableOutputFolder) {
    const fs::path blocker = root_ / "blocker";
    std::ofstream(blocker) << "not a folder";
    const std::string tool = std::string("\"") + QM_BINARY_DIR + "/qmassets\"";
    const std::string commands[] = {tool, tool + " \"" + (blocker / "out").string() + "\""};
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        EXPECT_NE(std::system((command + " > /dev/null 2>&1").c_str()), 0);
    }
}

}  // namespace
