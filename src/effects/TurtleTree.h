#pragma once
// A recursive tree drawn with a turtle ("Tortue"): a pen with a position and a heading
// (radians) that moves forward and back and turns. Every fork sends out N branches, each a
// smaller copy of the tree turned the other way; the leaves are copies of a picture added
// onto the destination.
//
// Branch(turtle, depth, length, angle): at depth 0 the picture is added (CopyAdds) with its
// top-left at (trunc x, trunc y). Otherwise, with d1 = length * prec and d2 = length *
// prec2, N times: forward d1; turn angle; Branch(copy of the turtle, depth - 1, d2,
// -angle); turn back angle * 1.2; back d1; turn 6.28312 / N. A turn by a is h -= a, a turn
// back h += a.
//
// The tree has N^depth leaves, so its size is bounded: N is kept within 0 ... kMaxBranches,
// the depth within 0 ... kMaxDepth, and the depth is lowered further until N^depth is at
// most kMaxLeaves and N^depth leaves of the picture add at most kMaxLeafPixels pixels (so
// a script asking for 10 branches 10 deep with a 16 x 16 leaf draws 10^3 leaves: the
// coarse shape of the tree without its finest forks, instead of stopping the player for
// minutes). A negative depth counts as 0: one leaf at the start.

class wSurface32;

struct wTurtle {
    float x = 0, y = 0, h = 0;

    void Forward(float d);
    void Back(float d);
    void Turn(float a) { h -= a; }
    void TurnBack(float a) { h += a; }
};

struct wTurtleTree {
    static constexpr int kMaxBranches = 64;
    static constexpr int kMaxDepth = 16;
    static constexpr int kMaxLeaves = 8192;
    static constexpr long kMaxLeafPixels = 1L << 22;

    int branches = 0;  // N
    int depth = 0;
    float prec = 0, prec2 = 0;

    // branches and depth brought within the limits above for a leaf of leafPixels pixels.
    void Bound(long leafPixels);
    long Leaves() const;  // N^depth, or a number above kMaxLeaves when it is larger

    // Draws the tree from the turtle (its heading the first branch's) with the first
    // length and angle; call Bound first.
    void Draw(wSurface32& dest, const wSurface32& leaf, const wTurtle& start, float length, float angle) const;

private:
    void Branch(wSurface32& dest, const wSurface32& leaf, wTurtle turtle, int level, float length, float angle) const;
};

// The whole effect for time t: the turtle starts at (x, y) with heading a / 2, a = -t / 10,
// the first length is zoom * 140 and the first angle a.
void DrawTurtleTree(wSurface32& dest, const wSurface32& leaf, wTurtleTree tree, float x, float y, float zoom, float t);
