/*
 * Draws the turtle tree. DrawTurtleTree bounds a copy of the tree by the leaf's pixel count, then
 * Draw starts the recursion in Branch. Branch moves the turtle out and back for each fork and adds
 * the leaf picture at every depth-0 position.
 */
#include "effects/TurtleTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gfx2d/Surface32.h"

namespace {

int TruncToInt(float v) {
    if (!(v > -2147483649.0f && v < 2147483648.0f)) return v > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<int>(v);
}

}  // namespace

void wTurtle::Forward(float d) {
    x += std::cos(h) * d;
    y += std::sin(h) * d;
}

void wTurtle::Back(float d) {
    x -= std::cos(h) * d;
    y -= std::sin(h) * d;
}

void wTurtleTree::Bound(long leafPixels) {
    branches = std::clamp(branches, 0, kMaxBranches);
    depth = std::clamp(depth, 0, kMaxDepth);
    // Example: a 16 x 16 leaf has 256 pixels, and 4194304 / 256 = 16384, so most = min(8192,
    // 16384) = 8192. With 10 branches, the depth is lowered to 3, which gives 1000 leaves.
    const long most = std::min<long>(kMaxLeaves, std::max<long>(1, kMaxLeafPixels / std::max<long>(1, leafPixels)));
    while (depth > 0 && Leaves() > most) --depth;
}

long wTurtleTree::Leaves() const {
    long n = 1;
    // Multiplication stops once n passes kMaxLeaves, so n never exceeds 8192 * 64.
    for (int k = 0; k < depth && n <= kMaxLeaves; ++k) n *= branches;
    return n;
}

void wTurtleTree::Draw(wSurface32& dest, const wSurface32& leaf, const wTurtle& start, float length,
                       float angle) const {
    Branch(dest, leaf, start, depth, length, angle);
}

void wTurtleTree::Branch(wSurface32& dest, const wSurface32& leaf, wTurtle turtle, int level, float length,
                         float angle) const {
    if (level <= 0) {
        dest.CopyAdds(leaf, TruncToInt(turtle.x), TruncToInt(turtle.y));
        return;
    }
    if (branches <= 0) return;
    const float d1 = length * prec, d2 = length * prec2;
    const float around = static_cast<float>(6.28312 / branches);
    for (int k = 0; k < branches; ++k) {
        turtle.Forward(d1);
        turtle.Turn(angle);
        Branch(dest, leaf, turtle, level - 1, d2, -angle);
        turtle.TurnBack(angle * 1.2f);
        turtle.Back(d1);
        turtle.Turn(around);
    }
}

void DrawTurtleTree(wSurface32& dest, const wSurface32& leaf, wTurtleTree tree, float x, float y, float zoom, float t) {
    tree.Bound(long(leaf.width) * leaf.height);
    const float a = -t / 10.0f;
    wTurtle start;
    start.x = x;
    start.y = y;
    start.h = a / 2.0f;
    tree.Draw(dest, leaf, start, zoom * 140.0f, a);
}
