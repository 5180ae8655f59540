#pragma once
// The triangle mesh of a LightWave object file, in the "LWOB" form: the points of its
// "PNTS" chunk and the triangles of its "POLS" chunk.
//
// File layout (IFF, every number big-endian):
//   0  "FORM", 4  FORM size (bytes after this field), 8  "LWOB",
//   12 chunks: 4-byte id, 4-byte size, then size bytes of data (no padding byte is skipped).
//   "PNTS": size / 12 points, three 32-bit IEEE floats x, y, z each.
//   "POLS": size / 10 polygons: a 16-bit corner count that must be 3, three 16-bit point
//           indices and a 16-bit surface number, which is not read.
//   Any other chunk is passed over by its size.

#include <cstddef>
#include <vector>

struct LightwaveMesh {
    int nbpoints = 0;
    int nbpolys = 0;
    std::vector<float> points;  // x, y, z of each point, as in the file
    std::vector<int> polys;     // three point indices per triangle
};

// Reads a whole file held in memory. Every size, count and index is checked against the
// bytes before it is used: a damaged or unsupported file is a fatal error whose text is
// name and whose caption says the fault. Nothing is allocated beyond what the file's own
// bytes account for.
void ReadLightwave(const unsigned char* data, size_t size, const char* name, LightwaveMesh& mesh);
