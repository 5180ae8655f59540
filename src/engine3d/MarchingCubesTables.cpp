#include "engine3d/MarchingCubesTables.h"

#include <algorithm>
#include <vector>

#include "shell/Error.h"

namespace {

using Tables = wMarchingCubesTables;

// The six faces, each as its four corners in cyclic order.
constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};

int EdgeOf(int a, int b) {
    for (int e = 0; e < 12; ++e) {
        const int p = Tables::kEdgeCorners[e][0], q = Tables::kEdgeCorners[e][1];
        if ((p == a && q == b) || (p == b && q == a)) return e;
    }
    return -1;
}

bool OnOneFace(int e1, int e2) {
    for (const auto& face : kFaces) {
        int found = 0;
        for (int k = 0; k < 4; ++k) {
            const int e = EdgeOf(face[k], face[(k + 1) % 4]);
            found += (e == e1) + (e == e2);
        }
        if (found == 2) return true;
    }
    return false;
}

// Turns the loop so that a fan from its first edge draws no diagonal between two edges of
// one face: such a diagonal would lie in the face, where the cube beyond may draw one too.
void ChooseFanApex(std::vector<int>& loop) {
    const size_t n = loop.size();
    for (size_t a = 0; a < n; ++a) {
        bool clear = true;
        for (size_t k = 2; k + 1 < n && clear; ++k) clear = !OnOneFace(loop[a], loop[(a + k) % n]);
        if (clear) {
            std::rotate(loop.begin(), loop.begin() + std::ptrdiff_t(a), loop.end());
            return;
        }
    }
    Error("marching cubes: no fan for a polygon of " + std::to_string(n) + " edges");
}

struct Point {
    double x, y, z;
};

Point CornerPoint(int c) {
    return {double(Tables::kCornerOffset[c][0]), double(Tables::kCornerOffset[c][1]),
            double(Tables::kCornerOffset[c][2])};
}

Point EdgeMiddle(int e) {
    const Point a = CornerPoint(Tables::kEdgeCorners[e][0]), b = CornerPoint(Tables::kEdgeCorners[e][1]);
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

// One case: the crossed edges paired face by face, each edge with its two neighbours.
class CaseBuilder {
public:
    explicit CaseBuilder(int cubeIndex) : case_(cubeIndex) {
        for (const auto& face : kFaces) PairFace(face);
    }

    // Closed loops of edges.
    std::vector<std::vector<int>> Loops() const {
        std::vector<std::vector<int>> loops;
        bool seen[12] = {};
        for (int start = 0; start < 12; ++start) {
            if (count_[start] == 0 || seen[start]) continue;
            std::vector<int> loop = {start};
            seen[start] = true;
            int previous = start, current = next_[start][0];
            while (current != start) {
                loop.push_back(current);
                seen[current] = true;
                const int following = next_[current][0] == previous ? next_[current][1] : next_[current][0];
                previous = current;
                current = following;
            }
            loops.push_back(loop);
        }
        return loops;
    }

    bool Below(int corner) const { return (case_ >> corner) & 1; }

    // Winds the loop so that its normal points from the "below" corners to the "above" ones.
    void Orient(std::vector<int>& loop) const {
        Point n{0, 0, 0};  // Newell's normal of the loop through the edge middles
        for (size_t i = 0; i < loop.size(); ++i) {
            const Point a = EdgeMiddle(loop[i]), b = EdgeMiddle(loop[(i + 1) % loop.size()]);
            n.x += (a.y - b.y) * (a.z + b.z);
            n.y += (a.z - b.z) * (a.x + b.x);
            n.z += (a.x - b.x) * (a.y + b.y);
        }
        double side = 0;
        for (int e : loop) {
            int below = Tables::kEdgeCorners[e][0], above = Tables::kEdgeCorners[e][1];
            if (!Below(below)) std::swap(below, above);
            const Point p = CornerPoint(below), q = CornerPoint(above);
            side += n.x * (q.x - p.x) + n.y * (q.y - p.y) + n.z * (q.z - p.z);
        }
        if (side < 0) std::vector<int>(loop.rbegin(), loop.rend()).swap(loop);
    }

private:
    void Link(int a, int b) {
        next_[a][count_[a]++] = b;
        next_[b][count_[b]++] = a;
    }

    void PairFace(const int (&face)[4]) {
        int edges[4], crossed[4], n = 0;
        for (int k = 0; k < 4; ++k) {
            edges[k] = EdgeOf(face[k], face[(k + 1) % 4]);
            if (Below(face[k]) != Below(face[(k + 1) % 4])) crossed[n++] = k;
        }
        if (n == 2) Link(edges[crossed[0]], edges[crossed[1]]);
        if (n == 4) {
            // Each "below" corner is cut off by the segment between its two edges.
            for (int k = 0; k < 4; ++k)
                if (Below(face[k])) Link(edges[(k + 3) % 4], edges[k]);
        }
    }

    int case_;
    int next_[12][2] = {};
    int count_[12] = {};
};

Tables Build() {
    Tables t{};
    for (int c = 0; c < 256; ++c) {
        t.edgeTable[c] = 0;
        for (int e = 0; e < 12; ++e) {
            const int a = Tables::kEdgeCorners[e][0], b = Tables::kEdgeCorners[e][1];
            if (((c >> a) & 1) != ((c >> b) & 1)) t.edgeTable[c] |= 1 << e;
        }
        const CaseBuilder builder(c);
        int k = 0;
        for (std::vector<int> loop : builder.Loops()) {
            builder.Orient(loop);
            ChooseFanApex(loop);
            for (size_t i = 1; i + 1 < loop.size(); ++i) {
                if (k + 3 >= Tables::kRowSize) Error("marching cubes: too many triangles in case " + std::to_string(c));
                t.triTable[c][k++] = loop[0];
                t.triTable[c][k++] = loop[i];
                t.triTable[c][k++] = loop[i + 1];
            }
        }
        while (k < Tables::kRowSize) t.triTable[c][k++] = -1;
    }
    return t;
}

}  // namespace

const wMarchingCubesTables& MarchingCubesTables() {
    static const Tables tables = Build();
    return tables;
}
