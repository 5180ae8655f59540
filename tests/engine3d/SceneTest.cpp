// The scene graph, the depth queue and whole frames: the walk order, world matrices of
// children, the radix sort, painting order with and without sorting, the lock, and the
// "Test" square drawn at a known camera, checked against its corners projected by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Engine3dTestSupport.h"
#include "FatalCatcher.h"
#include "engine3d/ObjectPolyTest.h"
#include "engine3d/RenderContext.h"
#include "engine3d/RenduListPoly.h"
#include "engine3d/Scene.h"

namespace {

using e3dtest::kPx;

// A node that records its visits and the world matrix it was given.
struct Recorder : w3dObject {
    Recorder(std::string n, std::vector<std::string>* log) : name(std::move(n)), log_(log) {}
    void Init() override { log_->push_back("init " + name); }
    void Run() override {
        log_->push_back(name);
        seen = *RenderContext().objectMatrix;
    }
    std::string name;
    matrix seen;
    std::vector<std::string>* log_;
};

TEST(Scene, WalksDepthFirstInitsOnceAndGivesChildrenParentTimesLocal) {
    std::vector<std::string> log;
    Recorder root("root", &log), a("a", &log), a1("a1", &log), a2("a2", &log), b("b", &log);
    root.AttachChild(&a);
    root.AttachChild(&b);
    a.AttachChild(&a1);
    a.AttachChild(&a2);
    RotationTranslationScale(a.local, vector(0, 0, 1.0f), vector(1, 2, 3), vector(2, 2, 2), a.localNormal);
    RotationTranslationScale(a1.local, vector(0.5f, 0, 0), vector(0, 1, 0), vector(1, 1, 1), a1.localNormal);
    scene s;
    s.root = &root;
    s.Init();
    s.Init();  // a second time: nothing is built again
    EXPECT_EQ(log, (std::vector<std::string>{"init root", "init a", "init a1", "init a2", "init b"}));
    log.clear();
    RotationTranslationScale(root.world, vector(0.2f, 0.3f, 0), vector(0, 0, 10), vector(1, 1, 1), root.worldNormal);
    wSurface32 dest(16, 16);
    s.Run(dest, 0.0f, 100.0f, 8, 8);
    EXPECT_EQ(log, (std::vector<std::string>{"root", "a", "a1", "a2", "b"}));
    const vector p(0.3f, -0.7f, 2.0f);
    const vector want = root.world.Transform(a.local.Transform(a1.local.Transform(p)));
    const vector got = a1.seen.Transform(p);
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
    EXPECT_NEAR(a1.worldNormal.Rotate(p).y, root.worldNormal.Rotate(a.localNormal.Rotate(a1.localNormal.Rotate(p))).y, 1e-5f);
}

// Every link of the chain counts its visits and checks that the one before it came just
// before.
struct Link : w3dObject {
    struct Tally {
        int inits = 0, runs = 0, last = -1, outOfOrder = 0;
    };
    Link(int i, Tally* t) : index(i), tally(t) {}
    void Init() override { ++tally->inits; }
    void Run() override {
        if (tally->runs > 0 && tally->last != index - 1) ++tally->outOfOrder;
        tally->last = index;
        ++tally->runs;
    }
    int index;
    Tally* tally;
};

TEST(Scene, ADeepChainIsWalkedWithoutRecursion) {
    constexpr int kLength = 200000;
    Link::Tally tally;
    std::vector<std::unique_ptr<Link>> chain;
    chain.push_back(std::make_unique<Link>(0, &tally));
    for (int i = 1; i < kLength; ++i) {
        chain.push_back(std::make_unique<Link>(i, &tally));
        chain[i - 1]->AttachChild(chain[i].get());
    }
    scene s;
    s.root = chain[0].get();
    s.Init();
    EXPECT_EQ(tally.inits, kLength);
    wSurface32 dest(4, 4);
    s.Run(dest, 0, 1, 2, 2);
    EXPECT_EQ(tally.runs, kLength);
    EXPECT_EQ(tally.last, kLength - 1);
    EXPECT_EQ(tally.outOfOrder, 0);
    // A subtree drawn as a root ignores the nodes above it.
    tally = Link::Tally{};
    s.root = chain[100].get();
    s.Run(dest, 0, 1, 2, 2);
    EXPECT_EQ(tally.runs, kLength - 100);
    EXPECT_EQ(tally.last, kLength - 1);
    EXPECT_EQ(tally.outOfOrder, 0);
}

TEST(ItemSortList, RadixSortIsAscendingStableAndReadsTheLow24Bits) {
    w3dItemSortList list;
    std::mt19937 rng(5);
    std::vector<w3dpolygon> polys(5000);
    for (size_t i = 0; i < polys.size(); ++i) {
        const int32_t key = (i % 3 == 0) ? int32_t(rng() % 50) : int32_t(rng() & 0x7FFFFFFF);
        polys[i].key = key;
        list.AddItem(&polys[i]);
    }
    std::vector<std::pair<int32_t, size_t>> want;
    for (size_t i = 0; i < polys.size(); ++i) want.emplace_back(polys[i].key & 0xFFFFFF, i);
    std::stable_sort(want.begin(), want.end(), [](auto& a, auto& b) { return a.first < b.first; });
    list.Sort();
    ASSERT_TRUE(list.sorted);
    for (size_t i = 0; i < polys.size(); ++i) {
        EXPECT_EQ(list.Pairs()[i].item, &polys[want[i].second]) << i;
        EXPECT_EQ(list.Pairs()[i].key, polys[want[i].second].key);
    }
}

TEST(ItemSortList, AHundredThousandItemsAndNoMore) {
    w3dItemSortList list;
    w3dpolygon p;
    for (int i = 0; i < w3dItemSortList::kCapacity; ++i) list.AddItem(&p);
    const wFatalReport r = CatchFatal([&] { list.AddItem(&p); });
    EXPECT_EQ(r.text, "void w3dItemSortList::AddItem(w3dItem *item)");
    EXPECT_EQ(list.count, w3dItemSortList::kCapacity);
}

// Two overlapping flat squares, one behind the other, as two Test objects side by side in
// one scene: the near one projects to [15, 25] x [15, 25], the far one to [10, 30] x [10, 30].
// Object "near" is visited first.
struct TwoSquares {
    w3dRenduListPoly nearList, farList;
    w3dObject root;
    w3dObjectPolyTest nearSquare{&nearList}, farSquare{&farList};
    scene s;
    wSurface32 dest{40, 40};
    TwoSquares() {
        for (w3dRenduListPoly* l : {&nearList, &farList}) {
            l->typerendu = w3dRenduListPoly::kFlat;
            l->uniformColour = true;
        }
        nearList.colour = wPixel32(255, 0, 0);
        farList.colour = wPixel32(0, 0, 255);
        root.AttachChild(&nearSquare);
        root.AttachChild(&farSquare);
        // Both squares cover the centre of the picture, one at depth 4, the other at 8.
        RotationTranslationScale(nearSquare.local, vector(), vector(-0.5f, -0.5f, 4), vector(1, 1, 1), nearSquare.localNormal);
        RotationTranslationScale(farSquare.local, vector(), vector(-2, -2, 8), vector(4, 4, 4), farSquare.localNormal);
        s.root = &root;
        s.Init();
    }
    wPixel32 Centre(bool sorted) {
        dest.Clear(wPixel32(0, 0, 0));
        s.sortEnabled = sorted;
        s.Run(dest, 0, 40, 20, 20);
        return dest.At(20, 20);
    }
};

TEST(Scene, PaintingOrderWithAndWithoutSorting) {
    TwoSquares t;
    // Sorted: the farthest is painted first, the near square ends on top.
    EXPECT_EQ(t.Centre(true), wPixel32(255, 0, 0));
    // Unsorted: the last queued is painted first, so the first object visited ends on top.
    EXPECT_EQ(t.Centre(false), wPixel32(255, 0, 0));
    // A third square on the near one's place, visited last: unsorted it is painted first,
    // underneath everything; sorted, it is painted in its depth order.
    w3dRenduListPoly lastList;
    lastList.typerendu = w3dRenduListPoly::kFlat;
    lastList.uniformColour = true;
    lastList.colour = wPixel32(0, 255, 0);
    w3dObjectPolyTest last(&lastList);
    last.local = t.nearSquare.local;
    last.localNormal = t.nearSquare.localNormal;
    last.InitOnce();
    t.root.AttachChild(&last);
    EXPECT_EQ(t.Centre(false), wPixel32(255, 0, 0));
    t.nearSquare.local.m[2][3] = 5;  // the near square moves behind the new one, before the far one
    EXPECT_EQ(t.Centre(false), wPixel32(255, 0, 0));
    EXPECT_EQ(t.Centre(true), wPixel32(0, 255, 0));
}

TEST(Scene, ClippedTrianglesArePaintedOverFartherOnes) {
    TwoSquares t;
    // The near square, 20 wide, leans back steeply (1.3 about x: a corner at local height v
    // sits at y = 20 cos 1.3 v - 0.139 = 5.35 v - 0.139, z = 20 sin 1.3 v + 1.8 =
    // 19.27 v + 1.8), so it crosses the near plane (z = 2) close to the camera and reaches
    // z = 21.07. The ray through the middle of the picture meets it at v = 0.026, z = 2.3.
    // The far square faces the camera at z = 3, behind that point: its key is
    // trunc(3 + 3 + 3) = 9. The near square's triangles keyed by their corners would be
    // trunc(1.8 + 1.8 + 21.07) = 24 and more, and their clipped parts by theirs at least
    // trunc(2 + 2 + 21.07) = 25: either way painted before the far square, under it. Only
    // the key of the near plane, 2, paints the clipped parts last, on top.
    RotationTranslationScale(t.nearSquare.local, vector(1.3f, 0, 0), vector(-10, -0.139f, 1.8f), vector(20, 20, 20),
                             t.nearSquare.localNormal);
    RotationTranslationScale(t.farSquare.local, vector(), vector(-2, -2, 3), vector(4, 4, 4), t.farSquare.localNormal);
    t.nearList.faceVisible = 2;
    EXPECT_EQ(t.Centre(true), wPixel32(255, 0, 0));
    EXPECT_GT(RenderContext().clipPool->nbpoly, 0);
    // Where the near square is not, the far one shows: the top row lies above the near
    // plane's edge of the near square (at y = 20 - 0.08 / 2 * 40 = 18.3).
    EXPECT_EQ(t.dest.At(20, 2), wPixel32(0, 0, 255));
}

TEST(Scene, ASceneDrawnFromInsideAnotherIsRefusedAndTheLockIsReleased) {
    struct Nested : w3dObject {
        scene* inner = nullptr;
        wSurface32 dest{4, 4};
        void Run() override { inner->Run(dest, 0, 1, 2, 2); }
    };
    Nested n;
    scene inner, outer;
    n.inner = &inner;
    outer.root = &n;
    wSurface32 dest(4, 4);
    EXPECT_FATAL(outer.Run(dest, 0, 1, 2, 2), "impossible de locker la liste");
    EXPECT_FALSE(RenderContext().sortList.locked);
    inner.Run(dest, 0, 1, 2, 2);  // works again
}

TEST(Scene, WireOverlayDrawsTheEdgesRightAfterTheirTriangle) {
    TwoSquares t;
    // The far square fills nothing (no render type) and draws its edges only.
    t.farList.typerendu = 0;
    t.farList.wireOverlay = true;
    t.farList.Init();
    t.Centre(true);
    const wPixel32 blue(0, 0, 255), red(255, 0, 0), black(0, 0, 0);
    EXPECT_EQ(t.dest.At(10, 17), blue);   // its left edge, x = 10
    EXPECT_EQ(t.dest.At(20, 10), blue);   // its top edge
    EXPECT_EQ(t.dest.At(12, 17), black);  // inside: not filled
    EXPECT_EQ(t.dest.At(20, 20), red);    // its diagonal, under the near square painted after it
    EXPECT_EQ(t.dest.At(27, 13), blue);   // the diagonal outside the near square
}

// The "Test" square, flat, seen from a camera at (0.5, 0.5, -4) with zoom 100 and the centre
// at (64, 32): its corners (0, 0), (1, 0), (0, 1), (1, 1) sit at camera (-+0.5, -+0.5, 4) and
// project to x = 64 -+ 12.5, y = 32 -+ 12.5, that is (51.5, 19.5) to (76.5, 44.5). By the
// row rule and the truncated span ends the square covers rows 20 to 44 and columns 51 to 75;
// its first triangle (0, 1, 2) the part above the diagonal from (76.5, 19.5) to (51.5, 44.5).
TEST(Scene, TheTestSquareCoversItsCornersProjectedByHand) {
    w3dRenduListPoly list;
    list.typerendu = w3dRenduListPoly::kFlat;
    w3dObjectPolyTest square(&list);
    scene s;
    s.root = &square;
    s.Init();
    RotationTranslationScale(s.camera.local, vector(), vector(0.5f, 0.5f, -4), vector(1, 1, 1), s.camera.localNormal);
    s.camera.local.inverse(s.camera.world);
    s.camera.localNormal.inverse(s.camera.worldNormal);
    square.world = s.camera.world * square.local;
    square.worldNormal = s.camera.worldNormal * square.localNormal;
    e3dtest::Framed f(128, 64);
    s.Run(f.view, 0, 100, 64, 32);

    const wPixel32 first(0, 50, 100), second(128, 128, 128), none(0, 0, 0, 0);
    int firstCount = 0, secondCount = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            const wPixel32 p = f.view.At(x, y);
            const bool inside = y >= 20 && y <= 44 && x >= 51 && x <= 75;
            if (!inside) {
                EXPECT_EQ(p, none) << x << "," << y;
                continue;
            }
            EXPECT_TRUE(p == first || p == second) << x << "," << y;
            // Distance from the diagonal x + y = 96 (the corners' sum): well inside a half,
            // the colour is that half's.
            const double side = (x + 0.5) + (y - 0.5) - 96.0;
            if (side < -1.5) {
                EXPECT_EQ(p, first) << x << "," << y;
            }
            if (side > 1.5) {
                EXPECT_EQ(p, second) << x << "," << y;
            }
            firstCount += p == first;
            secondCount += p == second;
        }
    }
    EXPECT_EQ(firstCount + secondCount, 25 * 25);
    EXPECT_NEAR(firstCount, secondCount, 25);
    EXPECT_EQ(ChangedInMargin(f.backing, 3, none), 0) << "nothing written around the window";
}

}  // namespace
