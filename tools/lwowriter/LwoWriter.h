#pragma once
// LightWave object writer: a plain "LWOB" FORM with a "PNTS" chunk (three big-endian
// floats per point), an "SRFS" chunk (surface names, each ended by a zero byte and padded
// to an even length) and a "POLS" chunk (per polygon: a 16-bit corner count, the 16-bit
// point indices and the 16-bit surface number, counted from 1). Polygons of any corner
// count from 1 to 1023 can be written, so tests can make files the player refuses.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct LwoPolygon {
    std::vector<int> points;  // point indices, 0 .. 65535
    int surface = 1;          // 1 .. number of surfaces
};

struct LwoObject {
    std::vector<std::array<float, 3>> points;
    std::vector<LwoPolygon> polygons;
    std::vector<std::string> surfaces = {"Default"};

    // A triangle on surface 1.
    void AddTriangle(int a, int b, int c) { polygons.push_back({{a, b, c}, 1}); }
};

// The file's bytes. An object the format cannot hold (more than 65536 points, an index
// beyond the points, a polygon of no corners or more than 1023, a surface number beyond
// the names, a chunk over 4 GB) is a fatal error naming the fault.
std::vector<uint8_t> WriteLwo(const LwoObject& object);

// Writes the object to path atomically (wAtomicFile: beside, flushed, synced, renamed), so
// a failure never leaves a half-written file. Fatal on failure.
void SaveLwo(const LwoObject& object, const std::string& path);
