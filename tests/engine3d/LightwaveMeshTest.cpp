// The LightWave reader: the reference files of other tools, files made by the writer, and
// damaged files, each refused with a message naming the file and the fault.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FatalCatcher.h"
#include "TestFiles.h"
#include "engine3d/LightwaveMesh.h"
#include "lwowriter/LwoWriter.h"

namespace {

// Reference files are read from the lwo subdirectory of the test data directory that the build
// passes in as QM_TEST_DATA.
const std::string kLwoDir = std::string(QM_TEST_DATA) + "/lwo/";

// Damaged input is reported through the fatal path, not by a return value, so tests that expect a
// refusal wrap this call in CatchFatal. The name is what the fatal report carries as its text.
LightwaveMesh Read(const Bytes& bytes, const char* name = "test.lwo") {
    LightwaveMesh mesh;
    ReadLightwave(bytes.data(), bytes.size(), name, mesh);
    return mesh;
}

// A hand-made file: the FORM header then the given chunks, FORM size counted.
struct Chunk {
    // Written verbatim as the chunk's tag, so a test can pass any four characters, including tags
    // the reader does not know.
    std::string tag;
    Bytes body;
};

// Big-endian, most significant byte first, as IFF files store numbers: 0x0000000C is written as 00
// 00 00 0C.
void Put32(Bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}
// Only the low 16 bits of v are written, high byte first.
void Put16(Bytes& b, unsigned v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}

// Each chunk is its tag, a four-byte size and its body, with no padding after an odd-sized body.
// The FORM size counts the "LWOB" type tag plus all chunk bytes, so it is always the file size
// minus 8. Example: PNTS of 36 bytes (44 with header) and POLS of 10 (18 with header) give a FORM
// size of 66 and a file of 74 bytes.
Bytes MakeFile(const std::vector<Chunk>& chunks) {
    Bytes body;
    for (const Chunk& c : chunks) {
        body.insert(body.end(), c.tag.begin(), c.tag.end());
        Put32(body, uint32_t(c.body.size()));
        body.insert(body.end(), c.body.begin(), c.body.end());
    }
    Bytes file = {'F', 'O', 'R', 'M'};
    Put32(file, uint32_t(body.size() + 4));
    file.insert(file.end(), {'L', 'W', 'O', 'B'});
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Each float goes in as its IEEE bit pattern, big-endian, so a point takes 12 bytes.
Bytes Points(const std::vector<float>& xyz) {
    Bytes b;
    for (float f : xyz) Put32(b, std::bit_cast<uint32_t>(f));
    return b;
}

// Each record is the corner count, the corner indices and a surface number of 1, all 16-bit. A
// triangle therefore takes 2 + 6 + 2 = 10 bytes. The count comes from the list size, so a list of
// four indices makes a quad.
Bytes Polygons(const std::vector<std::vector<unsigned>>& polys) {
    Bytes b;
    for (const auto& p : polys) {
        Put16(b, unsigned(p.size()));
        for (unsigned i : p) Put16(b, i);
        Put16(b, 1);
    }
    return b;
}

// The points (0,0,0), (1,0,0) and (0,1,0): 36 bytes as a PNTS body.
const std::vector<float> kThreePoints = {0, 0, 0, 1, 0, 0, 0, 1, 0};

TEST(LightwaveMesh, ThirtySixBytesOfPointsAndTenOfPolygonsMakeOneTriangle) {
    const LightwaveMesh m = Read(MakeFile({{"PNTS", Points(kThreePoints)}, {"POLS", Polygons({{0, 1, 2}})}}));
    EXPECT_EQ(m.nbpoints, 3);
    EXPECT_EQ(m.nbpolys, 1);
    EXPECT_EQ(m.points, kThreePoints);
    EXPECT_EQ(m.polys, (std::vector<int>{0, 1, 2}));
}

// Other chunks are passed over wherever they stand, the two read chunks may come in either
// order, and bytes after the FORM are not read.
TEST(LightwaveMesh, OtherChunksAreSkippedAndTheOrderOfTheChunksIsFree) {
    // SURF has an odd size of 7, and CRVS is an empty chunk of size 0. POLS comes before PNTS, so
    // the reader can check indices against the point count only after the whole FORM is read.
    Bytes file = MakeFile({{"SURF", Bytes(7, 'x')},
                           {"POLS", Polygons({{2, 1, 0}, {0, 1, 2}})},
                           {"SRFS", Bytes{'a', 0}},
                           {"PNTS", Points(kThreePoints)},
                           {"CRVS", {}}});
    // These four bytes lie outside the FORM size, so a reader that honours that size never reaches
    // them.
    file.insert(file.end(), {'j', 'u', 'n', 'k'});
    const LightwaveMesh m = Read(file);
    EXPECT_EQ(m.nbpoints, 3);
    EXPECT_EQ(m.polys, (std::vector<int>{2, 1, 0, 0, 1, 2}));
}

// A chunk of points whose size is not a multiple of 12 holds size / 12 points; a polygon
// chunk likewise size / 10 polygons.
TEST(LightwaveMesh, PartialRecordsAtTheEndOfAChunkAreNotRead) {
    Bytes pnts = Points(kThreePoints);
    // 36 + 5 = 41 bytes, and 41 / 12 = 3 points.
    pnts.insert(pnts.end(), {1, 2, 3, 4, 5});
    Bytes pols = Polygons({{0, 1, 2}});
    // 10 + 3 = 13 bytes, and 13 / 10 = 1 polygon.
    pols.insert(pols.end(), {0, 3, 0});
    const LightwaveMesh m = Read(MakeFile({{"PNTS", pnts}, {"POLS", pols}}));
    EXPECT_EQ(m.nbpoints, 3);
    EXPECT_EQ(m.nbpolys, 1);
}

TEST(LightwaveMesh, AFileWithoutChunksIsAnEmptyObject) {
    // The FORM holds only its type tag, so its size is 4.
    const LightwaveMesh m = Read(MakeFile({}));
    EXPECT_EQ(m.nbpoints, 0);
    EXPECT_EQ(m.nbpolys, 0);
}

struct DamagedCase {
    const char* what;
    Bytes file;
    const char* fault;  // the caption after "LightWave object: "
};

// Only bytes 4 to 7 change, so the declared FORM size and the real length of the file disagree
// while every other byte stays good.
Bytes WithFormSize(Bytes file, uint32_t size) {
    for (int i = 0; i < 4; ++i) file[size_t(4 + i)] = uint8_t(size >> (24 - 8 * i));
    return file;
}

// Overwrites in place from the given offset and never grows the file, so the bytes must fit inside
// it.
Bytes Replace(Bytes file, size_t at, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) file[at + i] = uint8_t(bytes[i]);
    return file;
}

// Layout of the good 74-byte file: FORM header 0 to 11, PNTS header at 12 with its size in bytes
// 16 to 19 and its body at 20 to 55, then POLS header at 56 with its size in bytes 60 to 63 and
// its body at 64 to 73.
std::vector<DamagedCase> DamagedCases() {
    const Bytes good = MakeFile({{"PNTS", Points(kThreePoints)}, {"POLS", Polygons({{0, 1, 2}})}});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Bytes cutHeader = good;
    cutHeader.insert(cutHeader.end(), {'S', 'U', 'R', 'F'});
    // 78 bytes with a FORM size of 70: the walk reaches offset 74 with only 4 bytes left in the
    // FORM, fewer than a chunk header's 8.
    cutHeader = WithFormSize(cutHeader, uint32_t(cutHeader.size() - 8));
    Bytes longChunk = good;
    // The size becomes 37, so the next chunk is taken at 20 + 37 = 57. Its tag is the last three
    // letters of "POLS" plus the first size byte. Its size is read from bytes 61 to 64, 00 00 0A
    // 00, which is 2560.
    longChunk[size_t(12 + 7)] = 37;  // PNTS one byte too long: the walk lands inside POLS
    Bytes hugeChunk = good;
    // The top size byte becomes 0xFF, so the size is 0xFF000024 = 4278190116.
    hugeChunk[size_t(12 + 4)] = 0xFF;  // PNTS of about 4 GB
    return {
        {"an empty file", {}, "file of 0 bytes, too short for a FORM header"},
        {"eleven bytes", Bytes(good.begin(), good.begin() + 11), "file of 11 bytes, too short for a FORM header"},
        {"another IFF tag", Replace(good, 0, "CAT "), "no \"FORM\" tag at the start of the file"},
        {"a LightWave 6 object", Replace(good, 8, "LWO2"), "FORM of type \"LWO2\", not \"LWOB\""},
        {"a FORM size past the end", WithFormSize(good, uint32_t(good.size() - 7)),
         "FORM size 67 runs past the end of the file (74 bytes)"},
        {"a FORM size of 4 GB", WithFormSize(good, 0xFFFFFFFFu),
         "FORM size 4294967295 runs past the end of the file (74 bytes)"},
        {"a FORM size below its tag", WithFormSize(good, 3), "FORM size 3 smaller than its type tag"},
        {"a chunk header cut by the FORM end", cutHeader, "chunk header at offset 74 cut by the end of the FORM"},
        {"a chunk size past the FORM end", hugeChunk,
         "chunk \"PNTS\" at offset 12 of size 4278190116 runs past the end of the FORM"},
        {"a chunk size one byte too long", longChunk,
         "chunk \"OLS?\" at offset 57 of size 2560 runs past the end of the FORM"},
        {"a second PNTS", MakeFile({{"PNTS", Points(kThreePoints)}, {"PNTS", Points(kThreePoints)}}),
         "a second \"PNTS\" chunk"},
        {"a second POLS",
         MakeFile({{"PNTS", Points(kThreePoints)}, {"POLS", Polygons({{0, 1, 2}})}, {"POLS", Polygons({{0, 1, 2}})}}),
         "a second \"POLS\" chunk"},
        {"a quad", MakeFile({{"PNTS", Points(kThreePoints)}, {"POLS", Polygons({{0, 1, 2}, {0, 1, 2, 0}})}}),
         "polygon 1 has 4 corners: only triangles are read"},
        {"a polygon of no corners", MakeFile({{"POLS", Bytes(10, 0)}}), "polygon 0 has 0 corners: only triangles are read"},
        {"an index past the points", MakeFile({{"PNTS", Points(kThreePoints)}, {"POLS", Polygons({{0, 3, 2}})}}),
         "triangle 0 names point 3, the object has 3 points"},
        {"triangles without points", MakeFile({{"POLS", Polygons({{0, 1, 2}})}}),
         "triangle 0 names point 0, the object has 0 points"},
        {"a NaN coordinate", MakeFile({{"PNTS", Points({0, 0, 0, 1, nan, 0})}}),
         "point 1 has a coordinate that is not a finite number"},
        {"an infinite coordinate", MakeFile({{"PNTS", Points({0, 0, -inf})}}),
         "point 0 has a coordinate that is not a finite number"},
    };
}

// Each case is read under a name with a backslash, and that name must come back unchanged as the
// report text. The caption is "LightWave object: " followed by the fault.
TEST(LightwaveMesh, DamagedFilesAreFatalErrorsNamingTheFileAndTheFault) {
    for (const DamagedCase& c : DamagedCases()) {
        SCOPED_TRACE(c.what);
        const wFatalReport r = CatchFatal([&] { Read(c.file, "objects\\broken.lwo"); });
        EXPECT_EQ(r.text, "objects\\broken.lwo");
        EXPECT_EQ(r.caption, std::string("LightWave object: ") + c.fault);
    }
}

// Prefixes of a good file are refused; none is read past.
TEST(LightwaveMesh, TruncationsOfAGoodFileAreRefused) {
    const Bytes good = ReadBytes(kLwoDir + "redcone.lwo");
    // Every length from 0 to 63 is tried, which covers the FORM header and the first chunk headers
    // byte by byte. After that the lengths go 64, 93, 122 and so on in steps of 29.
    for (size_t n = 0; n < good.size(); n += n < 64 ? 1 : 29) {
        const Bytes cut(good.begin(), good.begin() + std::ptrdiff_t(n));
        // The heap copy is exactly n bytes, so a read past it is caught by the sanitizer.
        CatchFatal([&] { Read(cut); });
    }
}

struct Box {
    float lo[3], hi[3];
};

Box BoundingBox(const LightwaveMesh& m) {
    // Starting from +inf and -inf lets the first point set both bounds. A mesh of no points leaves
    // the box inverted.
    Box b{{INFINITY, INFINITY, INFINITY}, {-INFINITY, -INFINITY, -INFINITY}};
    for (int i = 0; i < m.nbpoints; ++i)
        for (int k = 0; k < 3; ++k) {
            b.lo[k] = std::min(b.lo[k], m.points[size_t(i * 3 + k)]);
            b.hi[k] = std::max(b.hi[k], m.points[size_t(i * 3 + k)]);
        }
    return b;
}

// The expected values run lo then hi for each axis: x lo, x hi, y lo, y hi, z lo, z hi.
void ExpectBox(const Box& b, std::vector<float> expected) {
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(b.lo[k], expected[size_t(2 * k)]) << "axis " << k;
        EXPECT_FLOAT_EQ(b.hi[k], expected[size_t(2 * k + 1)]) << "axis " << k;
    }
}

TEST(LightwaveMesh, RedConeFromTheJava3dExamples) {
    const LightwaveMesh m = Read(ReadBytes(kLwoDir + "redcone.lwo"));
    EXPECT_EQ(m.nbpoints, 26);
    EXPECT_EQ(m.nbpolys, 48);
    // x from -62 to -2, y from 0 to 76, z from 24 to 88.
    ExpectBox(BoundingBox(m), {-62, -2, 0, 76, 24, 88});
    const std::vector<float> first(m.points.begin(), m.points.begin() + 9);
    const std::vector<float> expected = {-2, 76, 56, -3.0222251f, 76, 64.282211f, -6.019238f, 76, 72};
    for (size_t i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(first[i], expected[i]) << i;
    // The first three triangles all share point 24.
    EXPECT_EQ(std::vector<int>(m.polys.begin(), m.polys.begin() + 9),
              (std::vector<int>{24, 1, 0, 24, 2, 1, 24, 3, 2}));
}

TEST(LightwaveMesh, GreenBallFromTheJava3dExamples) {
    const LightwaveMesh m = Read(ReadBytes(kLwoDir + "greenball.lwo"));
    EXPECT_EQ(m.nbpoints, 266);
    EXPECT_EQ(m.nbpolys, 528);
    ExpectBox(BoundingBox(m), {-70, -2, -36, 36, 2, 86});
    EXPECT_EQ(std::vector<float>(m.points.begin(), m.points.begin() + 3), (std::vector<float>{-36, 36, 44}));
    EXPECT_EQ(std::vector<int>(m.polys.begin(), m.polys.begin() + 9), (std::vector<int>{0, 2, 1, 0, 3, 2, 0, 4, 3}));
}

// The quads are refused at polygon 0, so nothing of the object is returned.
TEST(LightwaveMesh, AnObjectOfQuadsIsRefusedAtItsFirstPolygon) {
    const std::string name = kLwoDir + "assimp_bluewithcylindrictexz_quads.lwo";
    const wFatalReport r = CatchFatal([&] { Read(ReadBytes(name), name.c_str()); });
    EXPECT_EQ(r.text, name);
    EXPECT_EQ(r.caption, "LightWave object: polygon 0 has 4 corners: only triangles are read");
}

// 300 points and 298 triangles (i from 0 to 297), with surface numbers alternating 1 and 2 over
// two named surfaces. The reader keeps only positions and corner indices, and both are compared
// exactly with EXPECT_EQ, with no tolerance.
TEST(LightwaveMesh, AnObjectFromTheWriterReadsBackAsWritten) {
    LwoObject o;
    o.surfaces = {"Rouge", "Vert"};
    for (int i = 0; i < 300; ++i) o.points.push_back({float(i) * 0.5f, -float(i), float(i % 7) / 3.0f});
    for (int i = 0; i + 2 < 300; ++i) o.polygons.push_back({{i, i + 2, i + 1}, 1 + i % 2});
    const LightwaveMesh m = Read(WriteLwo(o));
    ASSERT_EQ(m.nbpoints, 300);
    ASSERT_EQ(m.nbpolys, 298);
    for (int i = 0; i < 300; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m.points[size_t(i * 3 + k)], o.points[size_t(i)][size_t(k)]);
    for (int i = 0; i < 298; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m.polys[size_t(i * 3 + k)], o.polygons[size_t(i)].points[size_t(k)]);
}

}  // namespace
