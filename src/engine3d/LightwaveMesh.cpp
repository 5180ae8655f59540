/*
 * Parses an LWOB file held in memory into a LightwaveMesh. ReadLightwave clears the mesh and runs
 * a LightwaveReader. Its Read checks the FORM header, walks the chunks up to the end of the FORM,
 * fills points and triangles from the single PNTS and POLS chunks, and then checks every triangle
 * index against the point count. Any fault ends the read through Fault, which is marked not to
 * return.
 */
#include "engine3d/LightwaveMesh.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "shell/Error.h"

namespace {

constexpr size_t kHeaderSize = 12;  // "FORM", FORM size, "LWOB"
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kPointSize = 12;
constexpr size_t kPolygonSize = 10;

// Big-endian: the bytes 00 00 01 2C give 300.
uint32_t Be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

unsigned Be16(const unsigned char* p) { return unsigned(p[0]) << 8 | unsigned(p[1]); }

bool TagIs(const unsigned char* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// A four-byte tag for a message: printable bytes as they are, others as '?'.
std::string TagText(const unsigned char* p) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += (p[i] >= 32 && p[i] < 127) ? char(p[i]) : '?';
    return s;
}

// Reads one file: the bytes, the name for messages and the mesh being filled.
class LightwaveReader {
public:
    LightwaveReader(const unsigned char* data, size_t size, const char* name, LightwaveMesh& mesh)
        : data_(data), size_(size), name_(name ? name : "(null)"), mesh_(mesh) {}

    void Read() {
        const size_t end = ReadHeader();
        size_t pos = kHeaderSize;
        while (pos < end) pos = ReadChunk(pos, end);
        CheckIndices();
    }

private:
    [[noreturn]] void Fault(const std::string& fault) const { Error(name_, "LightWave object: " + fault); }

    // Checks the FORM header and returns the offset where the FORM ends.
    size_t ReadHeader() const {
        if (!data_ || size_ < kHeaderSize) {
            Fault("file of " + std::to_string(size_) + " bytes, too short for a FORM header");
        }
        if (!TagIs(data_, "FORM")) Fault("no \"FORM\" tag at the start of the file");
        const uint32_t formSize = Be32(data_ + 4);
        if (!TagIs(data_ + 8, "LWOB")) Fault("FORM of type \"" + TagText(data_ + 8) + "\", not \"LWOB\"");
        if (formSize < 4) Fault("FORM size " + std::to_string(formSize) + " smaller than its type tag");
        // size_ is at least 12 here, so size_ - 8 cannot wrap. The test keeps 8 + formSize inside
        // the file, so every later read stays inside data_.
        if (formSize > size_ - 8) {
            Fault("FORM size " + std::to_string(formSize) + " runs past the end of the file (" +
                  std::to_string(size_) + " bytes)");
        }
        return 8 + size_t(formSize);
    }

    // Reads or passes over the chunk at pos; returns the offset of the next one.
    size_t ReadChunk(size_t pos, size_t end) {
        // pos is below end here. Comparing chunkSize with the room left, rather than adding it to
        // pos, keeps a huge size from wrapping past the check.
        if (end - pos < kChunkHeaderSize) {
            Fault("chunk header at offset " + std::to_string(pos) + " cut by the end of the FORM");
        }
        const unsigned char* header = data_ + pos;
        const uint32_t chunkSize = Be32(header + 4);
        if (chunkSize > end - pos - kChunkHeaderSize) {
            Fault("chunk \"" + TagText(header) + "\" at offset " + std::to_string(pos) + " of size " +
                  std::to_string(chunkSize) + " runs past the end of the FORM");
        }
        const unsigned char* body = header + kChunkHeaderSize;
        if (TagIs(header, "PNTS")) ReadPoints(body, chunkSize);
        if (TagIs(header, "POLS")) ReadPolygons(body, chunkSize);
        return pos + kChunkHeaderSize + chunkSize;
    }

    void ReadPoints(const unsigned char* p, size_t bytes) {
        if (seenPoints_) Fault("a second \"PNTS\" chunk");
        seenPoints_ = true;
        // Bytes past the last whole 12-byte point are ignored: a 30-byte chunk gives 2 points.
        const size_t count = bytes / kPointSize;
        mesh_.nbpoints = static_cast<int>(count);
        mesh_.points.resize(count * 3);
        for (size_t i = 0; i < count * 3; ++i, p += 4) {
            // The four bytes are joined big-endian and reinterpreted as an IEEE float. Infinities
            // and not-a-number are refused.
            const float f = std::bit_cast<float>(Be32(p));
            if (!std::isfinite(f)) {
                Fault("point " + std::to_string(i / 3) + " has a coordinate that is not a finite number");
            }
            mesh_.points[i] = f;
        }
    }

    void ReadPolygons(const unsigned char* p, size_t bytes) {
        if (seenPolygons_) Fault("a second \"POLS\" chunk");
        seenPolygons_ = true;
        const size_t count = bytes / kPolygonSize;
        mesh_.nbpolys = static_cast<int>(count);
        mesh_.polys.resize(count * 3);
        for (size_t i = 0; i < count; ++i, p += kPolygonSize) {
            // Each record is 10 bytes. The surface number at its end is skipped only through the
            // stride.
            const unsigned corners = Be16(p);
            if (corners != 3) {
                Fault("polygon " + std::to_string(i) + " has " + std::to_string(corners) +
                      " corners: only triangles are read");
            }
            // The indices are unsigned 16-bit values in 0..65535, so CheckIndices only needs to
            // test the upper bound.
            for (int k = 0; k < 3; ++k) mesh_.polys[i * 3 + k] = static_cast<int>(Be16(p + 2 + 2 * k));
        }
    }

    // Done once every chunk is read, since "POLS" may come before "PNTS".
    void CheckIndices() const {
        // Without a PNTS chunk nbpoints stays 0, so any triangle fails here. A file with neither
        // chunk gives an empty mesh.
        for (size_t i = 0; i < mesh_.polys.size(); ++i) {
            if (mesh_.polys[i] >= mesh_.nbpoints) {
                Fault("triangle " + std::to_string(i / 3) + " names point " + std::to_string(mesh_.polys[i]) +
                      ", the object has " + std::to_string(mesh_.nbpoints) + " points");
            }
        }
    }

    const unsigned char* data_;
    size_t size_;
    std::string name_;
    LightwaveMesh& mesh_;
    bool seenPoints_ = false;
    bool seenPolygons_ = false;
};

}  // namespace

void ReadLightwave(const unsigned char* data, size_t size, const char* name, LightwaveMesh& mesh) {
    // The reset keeps nothing from a mesh read before.
    mesh = LightwaveMesh{};
    LightwaveReader(data, size, name, mesh).Read();
}
