// --start and --loop end to end. The oracle of a run that starts anywhere is the run from
// the start: at every music position the two reach, their frames are the same, for a
// script whose objects keep nothing from one frame to the next.
//
// The runs are made at 50 frames a second on a module of speed 6 at tempo 125: a frame is
// one tick, so every row starts on a frame. A run from the start makes a part current at
// the first frame at or past its start position and times the part from that frame; a
// start elsewhere (like every seek) times it from the start position itself. The two agree
// where a frame falls on the part's start, as here; at other frame rates the run from the
// start is up to a frame later in every part.
//
// What objects do keep from frame to frame (and so may draw otherwise after a start
// elsewhere, a loop's wrap, a reload or an edit-position move): the particle systems
// (ParticulesFontaine, ParticulesAttraction: particles and clock), Voxel (its heading is
// its travel since the last frame), Numbers read from a spline file (one frame late),
// every Number whose window is closed (others still read its last value), the process-wide
// random generator ("rnd" in expressions, Trash), and any picture not redrawn whole every
// frame, the frame included (so tirelum, RadialBlur, Layer, Texte and the 3D scene draw on
// what earlier frames left unless something covers the frame first), with the old1..old3
// pictures of Layer mode 12. The Number switches on an Event are re-armed by every jump.
// Everything in the script below is drawn from its time alone over a frame covered whole
// first.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "LooseProduction.h"
#include "driver/Player.h"
#include "gfx2d/Surface32.h"

namespace {

const char* kScript =
    "; part 0: a rotozoom of the logo with words over it\n"
    "partie(posrow(0;0))\n"
    "[posrow(0;0) | posrow(1;0)] Surface32 logo { val = file(|gfx\\tex\\logo.jpg) }\n"
    "[posrow(0;0) | posrow(1;0)] Grille roto { val = roto, Phase = equ(t 0.25 *), Etir = equ(t 0.1 * sin 0.5 * 1.5 +), tx = equ(t 2 *), ty = 0 }\n"
    "[posrow(0;0) | posrow(1;0)] EffetGrille intro { Texture = logo, Grille = roto }\n"
    "[posrow(0;0) | posrow(1;0)] Texte title { Dest = default, text = start anywhere, x = equ(t 4 *), y = 20 }\n"
    "; part 1, orders 1 and 2: a tunnel that speeds up at 2:32, light trails, a radial blur\n"
    "partie(posrow(1;0))\n"
    "[posrow(0;0) | posrow(2;0)] Surface32 plasma { val = file(|gfx\\tex\\plasma.jpg) }\n"
    "[posrow(0;0) | posrow(2;0)] Event drop { val = posrow(2;32) }\n"
    "[posrow(0;0) | posrow(2;0)] Number fast { val = equ(t 40 *) }\n"
    "[posrow(0;0) | posrow(2;0)] Number depth { val = equ(t 4 *), event = drop, num = fast }\n"
    "[posrow(0;0) | posrow(2;0)] Tunnel tube { Texture = plasma, TailleGrid = 8, Fov = 128, anglex = 0, angley = 0, anglez = equ(t 2 *), translationz = depth }\n"
    "[posrow(0;0) | posrow(2;0)] tirelum trails { type = 1, power = 16 }\n"
    "[posrow(1;0) | posrow(2;0)] RadialBlur blur { Mvtx = 256, Mvty = 128, Distx = 0.5, Disty = 0.5, Power = 1, ajout = 0.2, Type = 0 }\n"
    "; part 2, order 3: a turning cube over a plain background, the logo added over it\n"
    "partie(posrow(3;0))\n"
    "[posrow(0;0) | posrow(1;0)] Color bg { val = rgb(20;30;60) }\n"
    "[posrow(0;0) | posrow(1;0)] setcolor clear { color = bg }\n"
    "[posrow(0;0) | posrow(1;0)] Mvt cam { rx = 0, ry = 0, rz = 0, tx = 0, ty = 0, tz = equ(150 neg), sx = 1, sy = 1, sz = 1 }\n"
    "[posrow(0;0) | posrow(1;0)] Mvt place { rx = equ(t 0.1 *), ry = equ(t 0.07 *), rz = 0, tx = 0, ty = 0, tz = 0, sx = 1, sy = 1, sz = 1 }\n"
    "[posrow(0;0) | posrow(1;0)] rendu look { type = poly, typerendu = flat, color = rgb(200;120;40) }\n"
    "[posrow(0;0) | posrow(1;0)] Object3d box { Mvt = place, type = Cube, r0 = look, taillex = 40, tailley = 40, taillez = 40, posx = 0, posy = 0, posz = 0 }\n"
    "[posrow(0;0) | posrow(1;0)] Scene3d scene { Mvt = cam, Zoom = 200, obj = box, tri = 1 }\n"
    "[posrow(0;0) | posrow(1;0)] Surface32 stamp { val = file(|gfx\\tex\\logo.tga) }\n"
    "[posrow(0;0) | posrow(1;0)] Layer over { Mode = 1, x = equ(t 2 *), y = 0, Source = stamp }\n";

struct Shown {
    float posrow;
    std::uint64_t hash;
};
std::vector<Shown> gShown;

std::uint64_t Hash(const wSurface32& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s.height; ++y) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(s.Row(y));
        for (int i = 0; i < s.width * 4; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    }
    return h;
}

void Observe(long, const wSurface32& frame, float posrow) { gShown.push_back({posrow, Hash(frame)}); }

class Start : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A folder of this process's own: ctest runs the tests of the suite side by side.
        production_ = new LooseProduction("start_" + std::to_string(::getpid()));
        production_->Make(kScript, {5, 6, 125});
        // The run from the start, up to the end of part 2's objects.
        wPlayerOptions o = Options();
        o.until = 255.0f;
        fromStart_ = new std::vector<Shown>(Run(o));
    }
    static void TearDownTestSuite() {
        delete fromStart_;
        std::error_code ec;
        std::filesystem::remove_all(production_->Dir(), ec);
        delete production_;
    }
    static wPlayerOptions Options() {
        wPlayerOptions o = production_->Options();
        o.fps = 50;
        return o;
    }
    static std::vector<Shown> Run(wPlayerOptions o) {
        gShown.clear();
        o.frameObserver = &Observe;
        EXPECT_EQ(RunPlayer(o), 3);
        return gShown;
    }
    // The frame of the run from the start at each position it showed. Every frame at one
    // position is the same frame: nothing here depends on the frames before.
    static std::map<float, std::uint64_t> ByPosition(const std::vector<Shown>& run) {
        std::map<float, std::uint64_t> at;
        for (const Shown& s : run) {
            auto [it, fresh] = at.emplace(s.posrow, s.hash);
            EXPECT_EQ(it->second, s.hash) << "two frames at " << s.posrow << " differ";
        }
        return at;
    }
    // How many frames of run show a position of the run from the start; each must be its
    // frame.
    static int Compare(const std::vector<Shown>& run) {
        const std::map<float, std::uint64_t> reference = ByPosition(*fromStart_);
        int compared = 0;
        for (const Shown& s : run) {
            auto it = reference.find(s.posrow);
            if (it == reference.end()) continue;
            ++compared;
            EXPECT_EQ(s.hash, it->second) << "at " << s.posrow;
        }
        return compared;
    }

    static LooseProduction* production_;
    static std::vector<Shown>* fromStart_;
};
LooseProduction* Start::production_ = nullptr;
std::vector<Shown>* Start::fromStart_ = nullptr;

// Three starts: a part's first order, an order inside a part (before the Number switch of
// 2:32, which the run then passes), and the last part.
TEST_F(Start, FramesEqualThoseOfTheRunFromTheStart) {
    ASSERT_GT(fromStart_->size(), 1000u);
    struct Case {
        float start;
        long frames;
        float first;
    } cases[] = {{64, 100, 64}, {150, 280, 128}, {200, 100, 192}};
    for (const Case& c : cases) {
        wPlayerOptions o = Options();
        o.start = c.start;
        o.frames = c.frames;
        const std::vector<Shown> run = Run(o);
        ASSERT_EQ(run.size(), static_cast<size_t>(c.frames));
        // The music starts at row 0 of the order holding the position, and so does the
        // script.
        EXPECT_EQ(run[0].posrow, c.first) << c.start;
        ASSERT_TRUE(ByPosition(*fromStart_).count(c.first)) << c.first;
        EXPECT_EQ(run[0].hash, ByPosition(*fromStart_).at(c.first)) << "the frame at " << c.first;
        EXPECT_GT(Compare(run), c.frames / 3) << c.start;
        if (c.start == 150) {
            EXPECT_GT(run.back().posrow, 165.0f) << "the run passes the switch";
        }
    }
}

// A start elsewhere is as deterministic as one from the start: the same frames and the
// same sound every time.
TEST_F(Start, IsDeterministic) {
    std::vector<Shown> runs[2];
    std::string sounds[2];
    for (int i = 0; i < 2; ++i) {
        wPlayerOptions o = Options();
        o.start = 150;
        o.frames = 90;
        o.wavPath = (production_->Dir() / ("start" + std::to_string(i) + ".wav")).string();
        runs[i] = Run(o);
        sounds[i] = production_->ReadFile("start" + std::to_string(i) + ".wav");
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t k = 0; k < runs[0].size(); ++k) {
        EXPECT_EQ(runs[0][k].posrow, runs[1][k].posrow) << k;
        EXPECT_EQ(runs[0][k].hash, runs[1][k].hash) << k;
    }
    EXPECT_GT(sounds[0].size(), 44u);
    EXPECT_EQ(sounds[0], sounds[1]);
}

// Headless, a loop plays its section once and ends; with --frames it goes round until the
// frames are spent, every round showing the frames of the first.
TEST_F(Start, LoopsASection) {
    wPlayerOptions once = Options();
    once.loopFrom = 64;
    once.loopTo = 127;  // order 1 alone
    const std::vector<Shown> one = Run(once);
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(one.front().posrow, 64.0f);
    for (size_t k = 1; k < one.size(); ++k) ASSERT_GT(one[k].posrow, one[k - 1].posrow) << k;
    EXPECT_LT(one[one.size() - 2].posrow, 128.0f);
    EXPECT_GE(one.back().posrow, 128.0f);  // the frame that ends the run, as at the production's end
    EXPECT_LT(one.back().posrow, 129.0f);

    // A round is the section's frames, without the one past it that ended the single run.
    const size_t section = one.size() - 1;
    wPlayerOptions round = once;
    round.frames = static_cast<long>(section) * 3;
    const std::vector<Shown> three = Run(round);
    ASSERT_EQ(three.size(), section * 3);
    int wraps = 0;
    for (size_t k = 1; k < three.size(); ++k) {
        if (three[k].posrow < three[k - 1].posrow) {
            ++wraps;
            EXPECT_EQ(three[k].posrow, 64.0f);
            EXPECT_EQ(k % section, 0u) << k;
        }
    }
    EXPECT_EQ(wraps, 2);
    std::map<float, std::uint64_t> first;
    for (const Shown& s : one) first.emplace(s.posrow, s.hash);
    int compared = 0;
    for (const Shown& s : three) {
        auto it = first.find(s.posrow);
        if (it == first.end()) continue;
        ++compared;
        EXPECT_EQ(s.hash, it->second) << s.posrow;
    }
    EXPECT_EQ(compared, static_cast<int>(three.size()));
    EXPECT_GT(Compare(one), static_cast<int>(one.size()) / 3);
}

// A start or a loop the module never reaches is refused when the run starts.
TEST_F(Start, PositionsPastTheModuleAreRefused) {
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--start 320", "--start: order 5 is past the module's last order (it has 5)"},
        {"--loop 400 500", "--loop: order 6 is past the module's last order (it has 5)"},
    };
    for (const Case& c : cases) {
        const std::string run = "cd " + Quote(production_->Dir().string()) + " && " + QM_BINARY_DIR +
                                "/quillmarsh --headless --frames 3 " + c.args + " > out.txt 2> err.txt";
        EXPECT_EQ(RunCommand(run), 255) << c.args;
        EXPECT_NE(production_->ReadFile("erreur.txt").find(c.message), std::string::npos) << production_->ReadFile("erreur.txt");
    }
}

}  // namespace
