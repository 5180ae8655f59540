// The turtle tree: leaves of one fork placed by hand, the leaf count N^depth, and the
// bounds that keep an absurd tree from stalling a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "EffectsTestSupport.h"
#include "effects/TurtleTree.h"

namespace {

const wPixel32 kBlack(0, 0, 0);
const wSurface32 kDot = SolidPicture(1, 1, wPixel32(1, 0, 0));

// Leaves on the surface, counted by the red the dots added.
long Leaves(const wSurface32& s) {
    long n = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) n += s.At(x, y).r;
    return n;
}

std::set<std::pair<int, int>> Lit(const wSurface32& s) {
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.At(x, y).r) lit.insert({x, y});
    return lit;
}

TEST(TurtleTree, TurtleMovesAndTurns) {
    wTurtle t;
    t.x = 10, t.y = 20, t.h = 0;
    t.Forward(5);
    EXPECT_FLOAT_EQ(t.x, 15);
    t.Turn(float(M_PI / 2));  // h -= a: heading -pi/2, up the screen
    t.Forward(4);
    EXPECT_NEAR(t.y, 16, 1e-5);
    t.TurnBack(float(M_PI));  // h += a
    t.Back(3);
    EXPECT_NEAR(t.y, 13, 1e-5);
    EXPECT_NEAR(t.x, 15, 1e-5);
}

// Depth 0 is one leaf at the start, truncated toward zero.
TEST(TurtleTree, DepthZeroIsOneLeafAtTheStart) {
    wSurface32 s = SolidPicture(64, 64, kBlack);
    wTurtleTree tree;
    tree.branches = 5, tree.depth = 0;
    wTurtle start;
    start.x = 12.9f, start.y = 7.2f;
    tree.Draw(s, kDot, start, 10, 0.3f);
    EXPECT_EQ(Lit(s), (std::set<std::pair<int, int>>{{12, 7}}));
}

// One fork of four with no turn: each pass walks d1 = length * prec along the heading,
// and the heading then turns by 2pi / 4 (h -= a, so clockwise on the screen is negative):
// leaves at (120, 100), (100, 80), (80, 100), (100, 120) from (100.5, 100.5).
TEST(TurtleTree, OneForkByHand) {
    wSurface32 s = SolidPicture(200, 200, kBlack);
    wTurtleTree tree;
    tree.branches = 4, tree.depth = 1, tree.prec = 2.0f, tree.prec2 = 0.5f;
    wTurtle start;
    start.x = 100.5f, start.y = 100.5f;
    tree.Draw(s, kDot, start, 10, 0.0f);
    EXPECT_EQ(Lit(s), (std::set<std::pair<int, int>>{{120, 100}, {100, 80}, {80, 100}, {100, 120}}));
}

// N^depth leaves, whatever the turn; and each child works on its own copy of the turtle,
// so a walk of length 0 leaves every leaf on the root.
TEST(TurtleTree, TreesHaveNToTheDepthLeaves) {
    for (auto [n, depth] : {std::pair{2, 3}, {3, 4}, {5, 2}, {1, 6}, {0, 3}}) {
        wSurface32 s = SolidPicture(1024, 1024, kBlack);
        wTurtleTree tree;
        tree.branches = n, tree.depth = depth, tree.prec = 0.5f, tree.prec2 = 0.6f;
        wTurtle start;
        start.x = 512, start.y = 512;
        tree.Draw(s, kDot, start, 100, 0.4f);
        EXPECT_EQ(Leaves(s), std::lround(std::pow(n, depth))) << n << " " << depth;
    }
    // The walk out and back: a tree whose first length is 0 puts every leaf on the root.
    wSurface32 s = SolidPicture(16, 16, kBlack);
    wTurtleTree tree;
    tree.branches = 3, tree.depth = 3, tree.prec = 1, tree.prec2 = 1;
    wTurtle start;
    start.x = 5.5f, start.y = 5.5f;
    tree.Draw(s, kDot, start, 0, 0.7f);
    EXPECT_EQ(s.At(5, 5).r, 27);
}

// Branch counts and depths a script may ask for, and what the tree is bounded to.
TEST(TurtleTree, BranchesAndDepthAreBounded) {
    struct Case {
        int branches, depth;
        long leafPixels;
        int boundedBranches, boundedDepth;
    } cases[] = {
        {3, 4, 1, 3, 4},                 // 81 leaves: as asked
        {10, 10, 256, 10, 3},            // 10^3 <= 8192 < 10^4
        {2, 13, 1, 2, 13},               // 8192 exactly
        {2, 40, 1, 2, 13},
        {1, 1000000, 1, 1, 16},          // a chain: the depth limit alone
        {1000000000, 2, 1, 64, 2},       // 64^2 = 4096
        {7, -3, 1, 7, 0},                // no negative depth: one leaf
        {-5, 4, 1, 0, 4},                // no branches: nothing below the root
        {2, 10, 512 * 256, 2, 5},        // whole-frame leaves: 32 of them at most
        {4, 4, 1 << 30, 4, 0},           // a leaf bigger than the budget: one leaf
    };
    for (const Case& c : cases) {
        wTurtleTree tree;
        tree.branches = c.branches, tree.depth = c.depth;
        tree.Bound(c.leafPixels);
        EXPECT_EQ(tree.branches, c.boundedBranches) << c.branches << " " << c.depth;
        EXPECT_EQ(tree.depth, c.boundedDepth) << c.branches << " " << c.depth;
    }
}

// The whole effect asked for a tree of a billion leaves draws the bounded one, at once.
TEST(TurtleTree, AbsurdTreesAreDrawnBounded) {
    wSurface32 s = SolidPicture(512, 256, kBlack);
    wTurtleTree tree;
    tree.branches = 1000, tree.depth = 1000, tree.prec = 0.3f, tree.prec2 = 0.7f;
    DrawTurtleTree(s, kDot, tree, 256, 128, 0.2f, 5.0f);
    EXPECT_LE(Leaves(s), wTurtleTree::kMaxLeaves);
    EXPECT_GT(Leaves(s), 0);
    // NaN and infinite positions draw nothing and end.
    const wSurface32 before = Clone(s);
    DrawTurtleTree(s, kDot, tree, NAN, INFINITY, NAN, NAN);
    EXPECT_TRUE(SamePixels(s, before));
}

}  // namespace
