/*
 * Turns a preset's moving blobs into marching-cubes triangles on an N x N x N grid. Init sizes the
 * grid arrays and queue once, and Run moves the blobs and then polygonises. Polygonise marches
 * outward from each blob until it meets a cube the surface crosses, then follows the surface
 * breadth-first through the queue. Each reached cube is evaluated once, sharing corner values with
 * evaluated neighbours, and a list of touched cubes lets the next frame reset only those states.
 */
#include "engine3d/Metaball.h"

#include <cmath>
#include <string>

#include "engine3d/MarchingCubesTables.h"
#include "engine3d/MeshPoly.h"
#include "shell/Error.h"

namespace {

using Tables = wMarchingCubesTables;

// A corner at iso +- this is the surface point itself.
constexpr float kSnap = 0.05f;
// Round-blob falloff: a blob of strength 10 adds 10 - 0.39 d², which reaches zero at d² of about
// 25.6, a radius of just over 5 grid units.
constexpr float kBouleFactor = 0.39f;

// One row of kPresets per mode, copied into the object by SetPreset; boules holds nbBoules used
// entries, and cubeSpeed matters only when cubeSize is positive.
struct Preset {
    int N;
    int nbBoules;
    float strength;
    float cubeSize;  // 0: no box blob
    float iso;
    float motion;    // amplitude / N
    struct Boule {
        int angle[3];
        int speed[3];
        wPixel32 colour;
    } boules[w3DMetaball::kMaxBoules];
    int cubeSpeed[3];
};

// clang-format off
const Preset kPresets[w3DMetaball::kModes] = {
    {25, 4, 10.0f, 0.0f, 5.0f, 0.11f,
     {{{0, 90, 0}, {2, 1, 5}, wPixel32(10, 55, 110)},
      {{0, 0, 270}, {3, 2, 3}, wPixel32(39, 70, 108)},
      {{180, 0, 0}, {5, 3, 2}, wPixel32(200, 200, 255)},
      {{0, 180, 0}, {5, 5, 3}, wPixel32(54, 139, 178)}},
     {0, 0, 0}},
    {22, 5, 7.5f, 0.0f, 4.4f, 0.25f,
     {{{0, 0, 0}, {1, 2, 3}, wPixel32(220, 90, 40)},
      {{90, 0, 0}, {2, 3, 1}, wPixel32(240, 200, 60)},
      {{0, 90, 0}, {3, 1, 2}, wPixel32(120, 40, 160)},
      {{0, 0, 90}, {2, 2, 3}, wPixel32(40, 160, 120)},
      {{180, 90, 0}, {1, 3, 3}, wPixel32(250, 250, 250)}},
     {0, 0, 0}},
    {30, 3, 5.5f, 13.0f, 4.0f, 0.1f,
     {{{0, 0, 0}, {4, 3, 2}, wPixel32(200, 60, 60)},
      {{120, 0, 0}, {3, 5, 4}, wPixel32(60, 200, 60)},
      {{240, 0, 0}, {2, 4, 5}, wPixel32(60, 60, 200)}},
     {1, 2, 1}},
    {30, 5, 5.75f, 8.0f, 5.0f, 0.12f,
     {{{0, 0, 0}, {3, 2, 4}, wPixel32(255, 128, 0)},
      {{72, 0, 0}, {2, 4, 3}, wPixel32(255, 200, 0)},
      {{144, 0, 0}, {4, 3, 2}, wPixel32(255, 64, 64)},
      {{216, 0, 0}, {3, 5, 2}, wPixel32(200, 0, 100)},
      {{288, 0, 0}, {5, 2, 3}, wPixel32(255, 255, 128)}},
     {1, 1, 2}},
    {30, 3, 4.5f, 7.0f, 3.0f, 0.12f,
     {{{0, 90, 180}, {3, 4, 2}, wPixel32(0, 128, 255)},
      {{90, 180, 0}, {4, 2, 3}, wPixel32(0, 255, 200)},
      {{180, 0, 90}, {2, 3, 4}, wPixel32(128, 0, 255)}},
     {2, 1, 1}},
};
// clang-format on

// The neighbour across each face (-x, +x, -y, +y, -z, +z): its axis and side, and the
// four corners of this cube on that face with the corner of the neighbour each one is.
struct Face {
    int axis, side;
    int ours[4];
    int theirs[4];
};

// Lists the four corners lying on the face of the given axis and side (side > 0 means offset 1 on
// that axis), each paired with the corner of the neighbouring cube that has the other offset on
// that axis and the same offsets on the other two, which is the same grid point.
Face MakeFace(int axis, int side) {
    Face f{axis, side, {}, {}};
    int n = 0;
    for (int c = 0; c < 8; ++c) {
        if (Tables::kCornerOffset[c][axis] != (side > 0 ? 1 : 0)) continue;
        int o[3] = {Tables::kCornerOffset[c][0], Tables::kCornerOffset[c][1], Tables::kCornerOffset[c][2]};
        o[axis] = 1 - o[axis];
        for (int t = 0; t < 8; ++t)
            if (Tables::kCornerOffset[t][0] == o[0] && Tables::kCornerOffset[t][1] == o[1] &&
                Tables::kCornerOffset[t][2] == o[2]) {
                f.ours[n] = c;
                f.theirs[n] = t;
            }
        ++n;
    }
    return f;
}

// Ordered -x, +x, -y, +y, -z, +z; Evaluate and Recherche move to the neighbour at cube + side *
// stride of the face's axis.
const Face kFacesOfCube[6] = {MakeFace(0, -1), MakeFace(0, 1), MakeFace(1, -1),
                              MakeFace(1, 1),  MakeFace(2, -1), MakeFace(2, 1)};

// Truncation that saturates, then the angle in 0 .. 359.
int DegreesOf(float v) {
    // NaN (v != v) and magnitudes of 9e15 or more give 0; otherwise the value is truncated and
    // folded into 0..359, for instance -30.7 gives -30 and then 330.
    long long d = 0;
    if (v == v) d = v >= 9.0e15f ? 0 : (v <= -9.0e15f ? 0 : static_cast<long long>(v));
    const int r = static_cast<int>(d % 360);
    return r < 0 ? r + 360 : r;
}

int Trunc(float v) { return static_cast<int>(v); }  // |v| well inside the int range

// A corner colour whose word is zero counts as having no colour, so the other end is taken whole
// instead of blending towards black.
wPixel32 Mix(wPixel32 a, wPixel32 b, float mu) {
    if (a.Word() == 0) return b;
    if (b.Word() == 0) return a;
    return wPixel32(Trunc(a.r + mu * (b.r - a.r)), Trunc(a.g + mu * (b.g - a.g)), Trunc(a.b + mu * (b.b - a.b)), 0);
}

}  // namespace

// Only state_ needs zeros, since kUntouched is 0; touched_ is written before it is read, so it is
// left unset.
void w3DMetaball::Init(int m) {
    if (m < 0 || m >= kModes) {
        Error("w3DMetaball: mode " + std::to_string(m) + " inconnu (0 a " + std::to_string(kModes - 1) + ")");
    }
    SetPreset(m);
    MarchingCubesTables();  // built now rather than in the first frame
    // 361 entries cover indices 0..360, while DegreesOf only yields 0..359.
    for (int i = 0; i <= 360; ++i) cosTable[i] = std::cos(i * 3.14156f / 180.0f);
    nbCubesGrid = N * N * N;
    grid_.reset(new CUBE[static_cast<size_t>(nbCubesGrid)]());
    state_.reset(new unsigned char[static_cast<size_t>(nbCubesGrid)]());
    caseIndex_.reset(new unsigned char[static_cast<size_t>(nbCubesGrid)]());
    touched_.reset(new int[static_cast<size_t>(nbCubesGrid)]);
    nbTouched_ = 0;
    queue_.Init(nbCubesGrid);
    // Places the blobs at their t = 0 positions so the first Polygonise has a valid field.
    Mouvement(0.0f);
}

// Every round blob gets the preset's shared strength as r, and the single box blob gets cubeSize
// as r. Modes without a box leave nbCubes at 0, so Mouvement, Champ and Polygonise skip cubes[0].
void w3DMetaball::SetPreset(int m) {
    const Preset& p = kPresets[m];
    mode = m;
    N = p.N;
    invN = 1.0f / float(N);
    strength = p.strength;
    iso = p.iso;
    amplitude = float(N) * p.motion;
    nbBoules = p.nbBoules;
    for (int b = 0; b < nbBoules; ++b) {
        const Preset::Boule& s = p.boules[b];
        boules[b].initpos(vector(0, 0, 0), strength);
        boules[b].initangle(s.angle[0], s.angle[1], s.angle[2], s.speed[0], s.speed[1], s.speed[2]);
        boules[b].initcouleur(&s.colour);
    }
    cubeSize = p.cubeSize;
    nbCubes = p.cubeSize > 0.0f ? 1 : 0;
    if (nbCubes) {
        cubes[0].initpos(vector(0, 0, 0), cubeSize);
        cubes[0].initangle(0, 0, 0, p.cubeSpeed[0], p.cubeSpeed[1], p.cubeSpeed[2]);
        const wPixel32 white(255, 255, 255);
        cubes[0].initcouleur(&white);
    }
}

// Each axis swings independently about the grid centre: in mode 0 (N = 25, amplitude 2.75), speed
// 2 at t = 10 gives angle 40 and coordinate 2.75 cos 40° + 12.5.
void w3DMetaball::Mouvement(float t) {
    const float centre = 0.5f * float(N);
    auto move = [&](w3DMetaBoule& b) {
        float c[3];
        for (int axis = 0; axis < 3; ++axis) {
            b.angle[axis] = DegreesOf(float(b.vitesse[axis]) * 2.0f * t);
            c[axis] = amplitude * cosTable[b.angle[axis]] + centre;
        }
        b.position = vector(c[0], c[1], c[2]);
    };
    for (int b = 0; b < nbBoules; ++b) move(boules[b]);
    for (int b = 0; b < nbCubes; ++b) move(cubes[b]);
}

// Colour is accumulated per channel as the sum of blob colour times that blob's positive term, so
// nearer and stronger blobs dominate. Box blobs add to the value but never to the colour.
float w3DMetaball::Champ(const vector& p, wPixel32* couleur) const {
    float v = 0.0f;
    int acc[3] = {0, 0, 0};  // b, g, r
    for (int b = 0; b < nbBoules; ++b) {
        const vector d = p - boules[b].position;
        const float term = boules[b].r - kBouleFactor * dot(d, d);
        if (term <= 0.0f) continue;
        v += term;
        if (couleur) {
            const wPixel32 k = boules[b].couleur;
            acc[0] = Trunc(float(acc[0]) + float(k.b) * term);
            acc[1] = Trunc(float(acc[1]) + float(k.g) * term);
            acc[2] = Trunc(float(acc[2]) + float(k.r) * term);
        }
    }
    for (int b = 0; b < nbCubes; ++b) {
        const vector& c = cubes[b].position;
        const float S = cubes[b].r;
        const float ex = S - std::fabs(p.x - c.x), ey = S - std::fabs(p.y - c.y), ez = S - std::fabs(p.z - c.z);
        if (ex <= 0.0f || ey <= 0.0f || ez <= 0.0f) continue;
        // The box term depends on mode, so a mode other than 2, 3 or 4 with a box would contribute
        // nothing.
        if (mode == 2) v += 0.335f * std::pow(ex * ex + ey * ey + ez * ez, 0.425f);
        if (mode == 3) {
            const float e = std::fmin(ex, std::fmin(ey, ez));
            v += 0.2f * e * e;
        }
        if (mode == 4) v += 0.02f * ex * ey * ez;
    }
    if (couleur) *couleur = wPixel32(acc[2] & 255, acc[1] & 255, acc[0] & 255, 0);
    return v;
}

// --- Surface following --------------------------------------------------------------------

void w3DMetaball::ResetTouched() {
    // Resetting only the cubes listed in touched_ keeps the per-frame cost proportional to the
    // cubes reached, not to N³.
    for (int i = 0; i < nbTouched_; ++i) state_[static_cast<size_t>(touched_[i])] = kUntouched;
    nbTouched_ = 0;
    queue_.Vider();
}

// Clears last frame's states, then seeds the search per mode. Modes 0, 1 and 4 march +x from each
// round blob, and mode 2 from the box alone. Mode 3 marches six ways from every blob, and mode 4
// also six ways from the box. Counters start at zero, so the mesh is filled from index 0.
void w3DMetaball::Polygonise(w3dMeshPoly& mesh, int& nbpoly, int& nbpt) {
    ResetTouched();
    mesh_ = &mesh;
    nbpoly_ = nbpt_ = clipped_ = evaluated_ = 0;
    const bool boulesMarch = mode == 0 || mode == 1 || mode == 4;
    const bool cubesMarch = mode == 2;
    for (int b = 0; b < nbBoules; ++b) {
        if (boulesMarch) March(StartCube(boules[b].position), 1);
        if (mode == 3) Recherche_cote(boules[b].position);
    }
    for (int b = 0; b < nbCubes; ++b) {
        if (cubesMarch) March(StartCube(cubes[b].position), 1);
        if (mode == 3 || mode == 4) Recherche_cote(cubes[b].position);
    }
    mesh_ = nullptr;
    nbpoly = nbpoly_;
    nbpt = nbpt_;
}

void w3DMetaball::Run(w3dMeshPoly& mesh, int& nbpoly, int& nbpt, float t) {
    Mouvement(t);
    Polygonise(mesh, nbpoly, nbpt);
}

// Returns -1 when the centre lies outside [0, N) on any axis, which March ignores. For example, N
// = 25 with centre (12.5, 12.5, 12.5) gives 12 + 25 (12 + 25·12) = 7812.
int w3DMetaball::StartCube(const vector& c) const {
    const float n = float(N);
    if (!(c.x >= 0.0f && c.x < n && c.y >= 0.0f && c.y < n && c.z >= 0.0f && c.z < n)) return -1;
    return Trunc(c.x) + N * (Trunc(c.y) + N * Trunc(c.z));
}

void w3DMetaball::Recherche_cote(const vector& centre) {
    const int start = StartCube(centre);
    // Steps of ±1, ±N and ±N² walk along x, y and z in both directions from the blob's cube.
    for (int step : {1, -1, N, -N, N * N, -N * N}) March(start, step);
}

// From start, steps through the cube indices until a cube the surface crosses is found
// (then the surface is followed from it) or the index leaves the grid.
void w3DMetaball::March(int start, int step) {
    if (start < 0) return;
    // The first cube examined is start + step, so the blob's own cube is only reached later
    // through surface following.
    for (int cube = start + step; cube >= 0 && cube < nbCubesGrid; cube += step) {
        if (state_[static_cast<size_t>(cube)] == kEvaluated) {
            // Reached a surface already followed: nothing more to find this way.
            if (MarchingCubesTables().edgeTable[caseIndex_[static_cast<size_t>(cube)]] != 0) return;
            continue;
        }
        if (Recherche(cube)) {
            Follow();
            return;
        }
    }
}

void w3DMetaball::Follow() {
    // Drains the queue, whose removal yields a negative value when empty. Each Recherche may
    // enqueue further neighbours, so the loop runs until the connected surface is exhausted.
    for (int cube = queue_.Supprimer(); cube >= 0; cube = queue_.Supprimer()) Recherche(cube);
}

void w3DMetaball::Enqueue(int cube) {
    // A cube enters touched_ only on its first state change, so it is listed once however often it
    // moves between states.
    if (state_[static_cast<size_t>(cube)] == kUntouched) touched_[nbTouched_++] = cube;
    state_[static_cast<size_t>(cube)] = kQueued;
    queue_.Ajouter(cube);
}

void w3DMetaball::Evaluate(int cube) {
    const int x = cube % N, y = (cube / N) % N, z = cube / (N * N);
    const int at[3] = {x, y, z};
    CUBE& c = grid_[static_cast<size_t>(cube)];
    bool known[8] = {};
    // Corners shared with an already evaluated neighbour are copied rather than recomputed. Both
    // cubes then hold identical values, so the edge vertices on their common face match exactly.
    // Faces on the grid boundary are skipped by the range check.
    for (const Face& f : kFacesOfCube) {
        const int along = at[f.axis] + f.side;
        if (along < 0 || along >= N) continue;
        const int stride = f.axis == 0 ? 1 : (f.axis == 1 ? N : N * N);
        const int next = cube + f.side * stride;
        if (state_[static_cast<size_t>(next)] != kEvaluated) continue;
        const CUBE& other = grid_[static_cast<size_t>(next)];
        for (int k = 0; k < 4; ++k) {
            c.valeur[f.ours[k]] = other.valeur[f.theirs[k]];
            c.couleur[f.ours[k]] = other.couleur[f.theirs[k]];
            known[f.ours[k]] = true;
        }
    }
    for (int k = 0; k < 8; ++k) {
        if (known[k]) continue;
        const vector p(float(x + Tables::kCornerOffset[k][0]), float(y + Tables::kCornerOffset[k][1]),
                       float(z + Tables::kCornerOffset[k][2]));
        c.valeur[k] = Champ(p, mode == 0 ? &c.couleur[k] : nullptr);
        if (mode != 0) c.couleur[k] = wPixel32(0, 0, 0, 0);
    }
    // Bit k is set when corner k lies below iso; 0 or 255 means the surface does not cross the
    // cube.
    int index = 0;
    for (int k = 0; k < 8; ++k)
        if (c.valeur[k] < iso) index |= 1 << k;
    caseIndex_[static_cast<size_t>(cube)] = static_cast<unsigned char>(index);
    if (state_[static_cast<size_t>(cube)] == kUntouched) touched_[nbTouched_++] = cube;
    state_[static_cast<size_t>(cube)] = kEvaluated;
    ++evaluated_;
}

// Evaluates the cube, appends its triangles and queues its neighbours across the faces the
// surface crosses. False when the surface does not cross the cube.
bool w3DMetaball::Recherche(int cube) {
    // A cube already evaluated (for example reached by March earlier) reuses its stored case
    // index.
    if (state_[static_cast<size_t>(cube)] != kEvaluated) Evaluate(cube);
    const int index = caseIndex_[static_cast<size_t>(cube)];
    if (MarchingCubesTables().edgeTable[index] == 0) return false;
    AppendTriangles(cube, index);
    const int at[3] = {cube % N, (cube / N) % N, cube / (N * N)};
    for (const Face& f : kFacesOfCube) {
        int below = 0;
        // A face with all four corners on the same side of iso is not crossed, so the neighbour
        // behind it is not queued.
        for (int k = 0; k < 4; ++k) below += (index >> f.ours[k]) & 1;
        if (below == 0 || below == 4) continue;
        const int along = at[f.axis] + f.side;
        if (along < 0 || along >= N) continue;
        const int next = cube + f.side * (f.axis == 0 ? 1 : (f.axis == 1 ? N : N * N));
        // Only untouched neighbours are queued, so a cube is never queued twice and an evaluated
        // one is never revisited by the queue.
        if (state_[static_cast<size_t>(next)] == kUntouched) Enqueue(next);
    }
    return true;
}

void w3DMetaball::AppendTriangles(int cube, int index) {
    const Tables& tables = MarchingCubesTables();
    const CUBE& c = grid_[static_cast<size_t>(cube)];
    const int x = cube % N, y = (cube / N) % N, z = cube / (N * N);
    // Integer halving: N = 25 gives 12, so grid coordinates 0..25 map to -12..13.
    const float half = float(N / 2);
    w3dMeshPoly& mesh = *mesh_;
    for (const int* e = tables.triTable[index]; *e >= 0; e += 3) {
        // A triangle that does not fit is skipped but the loop continues, so clipped_ counts every
        // triangle left out, not just the first.
        if (nbpoly_ + 1 > mesh.nbpolymax || nbpt_ + 3 > mesh.nbptmax) {
            ++clipped_;
            continue;
        }
        int blue = 0, green = 0, red = 0;
        for (int k = 0; k < 3; ++k) {
            const int a = Tables::kEdgeCorners[e[k]][0], b = Tables::kEdgeCorners[e[k]][1];
            const float f1 = c.valeur[a], f2 = c.valeur[b];
            float mu;
            // Snapping places the vertex at the corner when that corner is within kSnap of iso, or
            // when the two ends are nearly equal. Otherwise it interpolates linearly: iso 5, f1 =
            // 3, f2 = 7 gives mu = 0.5, the edge midpoint.
            if (std::fabs(iso - f1) < kSnap) mu = 0.0f;
            else if (std::fabs(iso - f2) < kSnap) mu = 1.0f;
            else if (std::fabs(f1 - f2) < kSnap) mu = 0.0f;
            else mu = (iso - f1) / (f2 - f1);
            const vector pa(float(x + Tables::kCornerOffset[a][0]), float(y + Tables::kCornerOffset[a][1]),
                            float(z + Tables::kCornerOffset[a][2]));
            const vector pb(float(x + Tables::kCornerOffset[b][0]), float(y + Tables::kCornerOffset[b][1]),
                            float(z + Tables::kCornerOffset[b][2]));
            w3dVertex& v = mesh.vertices[nbpt_ + k];
            const vector p = pa + (pb - pa) * mu;
            v.pos = vector(p.x - half, p.y - half, p.z - half);
            if (mode == 0) {
                v.colour = v.baseColour = Mix(c.couleur[a], c.couleur[b], mu);
                blue += v.colour.b, green += v.colour.g, red += v.colour.r;
            }
        }
        mesh.SetCorners(nbpoly_, nbpt_, nbpt_ + 1, nbpt_ + 2);
        if (mode == 0) {
            w3dpolygon& poly = mesh.polygons[nbpoly_];
            // The face colour is the integer average of its three vertex colours, per channel.
            poly.colour = poly.baseColour = wPixel32(red / 3, green / 3, blue / 3, 0);
        }
        ++nbpoly_;
        nbpt_ += 3;
    }
}
