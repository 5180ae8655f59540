/*
 * Turns an `LwoObject` into LightWave bytes. Separate functions build the PNTS, SRFS and POLS
 * bodies, checking every limit and calling `Refuse` on anything the format cannot hold. `PutChunk`
 * frames each body with its tag and big-endian size. `WriteLwo` joins the chunks inside an LWOB
 * FORM, and `SaveLwo` passes the bytes to `WriteFileAtomically`.
 */
#include "lwowriter/LwoWriter.h"

#include <bit>
#include <limits>

#include "shell/AtomicFile.h"
#include "shell/Error.h"

namespace {

// Point indices are written in 16 bits, so 65536 points, numbered 0 to 65535, is the most that can
// be named.
constexpr size_t kMaxPoints = 65536;
constexpr size_t kMaxCorners = 1023;  // the corner count's low ten bits; the others are flags

// Big-endian, high byte first; bits above 16 are dropped, so callers check ranges first.
void Put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// 0x01020304 becomes the bytes 01 02 03 04.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

[[noreturn]] void Refuse(const std::string& fault) { Error(fault, std::string("lwowriter: object not writable")); }

// A chunk: tag, size, body (its size is the body's, any padding being part of the body).
void PutChunk(std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& body) {
    // Keeps the body size at least 12 below the 32-bit maximum before it is written as a 32-bit
    // size.
    if (body.size() > std::numeric_limits<uint32_t>::max() - 12) Refuse(std::string(tag) + " chunk too large");
    PutTag(out, tag);
    Put32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

std::vector<uint8_t> PointsChunk(const LwoObject& object) {
    if (object.points.size() > kMaxPoints) {
        Refuse(std::to_string(object.points.size()) + " points, more than 16-bit indices reach");
    }
    std::vector<uint8_t> body;
    body.reserve(object.points.size() * 12);
    for (const auto& p : object.points)
        for (float f : p) Put32(body, std::bit_cast<uint32_t>(f));
    return body;
}

std::vector<uint8_t> SurfacesChunk(const LwoObject& object) {
    std::vector<uint8_t> body;
    for (const std::string& name : object.surfaces) {
        body.insert(body.end(), name.begin(), name.end());
        body.push_back(0);
        // "Pomu" plus its zero is 5 bytes, so one more zero makes 6. Each name starts on an even
        // offset, so checking the running size is enough.
        if (body.size() % 2) body.push_back(0);
    }
    return body;
}

std::vector<uint8_t> PolygonsChunk(const LwoObject& object) {
    std::vector<uint8_t> body;
    for (size_t i = 0; i < object.polygons.size(); ++i) {
        const LwoPolygon& poly = object.polygons[i];
        const std::string which = "polygon " + std::to_string(i);
        if (poly.points.empty() || poly.points.size() > kMaxCorners) {
            Refuse(which + " has " + std::to_string(poly.points.size()) + " corners");
        }
        if (poly.surface < 1 || size_t(poly.surface) > object.surfaces.size()) {
            Refuse(which + " has surface " + std::to_string(poly.surface));
        }
        Put16(body, unsigned(poly.points.size()));
        for (int p : poly.points) {
            // Refusing is fatal, so no partial body is ever returned.
            if (p < 0 || size_t(p) >= object.points.size()) Refuse(which + " names point " + std::to_string(p));
            Put16(body, unsigned(p));
        }
        Put16(body, unsigned(poly.surface));
    }
    return body;
}

}  // namespace

std::vector<uint8_t> WriteLwo(const LwoObject& object) {
    std::vector<uint8_t> chunks;
    PutChunk(chunks, "PNTS", PointsChunk(object));
    PutChunk(chunks, "SRFS", SurfacesChunk(object));
    PutChunk(chunks, "POLS", PolygonsChunk(object));
    // The FORM size counts the 4-byte LWOB type as well as the chunks, so the chunks need 4 bytes
    // to spare.
    if (chunks.size() > std::numeric_limits<uint32_t>::max() - 4) Refuse("object too large for one FORM");
    std::vector<uint8_t> out;
    out.reserve(chunks.size() + 12);
    PutTag(out, "FORM");
    Put32(out, uint32_t(chunks.size() + 4));
    PutTag(out, "LWOB");
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

void SaveLwo(const LwoObject& object, const std::string& path) {
    const std::vector<uint8_t> bytes = WriteLwo(object);
    std::string why;
    // The reason from `WriteFileAtomically` becomes the fault named by the fatal error.
    if (!WriteFileAtomically(path, bytes.data(), bytes.size(), why)) Error(why, std::string("lwowriter: file not written"));
}
