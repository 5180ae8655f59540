#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "EffectScriptSupport.h"
#include "ScriptTestSupport.h"
#include "script/objects/Surface32Object.h"

using Script = scripttest::OnePartScript;

namespace {

void PutU32(std::vector<uint8_t>& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}
void PutU16(std::vector<uint8_t>& b, unsigned v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}
void PutF32(std::vector<uint8_t>& b, float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    PutU32(b, u);
}

// An octahedron of radius r about the origin, as a LightWave object file: six points,
// eight triangles wound so that their normals point outward.
void WriteOctahedron(const std::string& path, float r) {
    const float p[6][3] = {{r, 0, 0}, {-r, 0, 0}, {0, r, 0}, {0, -r, 0}, {0, 0, r}, {0, 0, -r}};
    const int t[8][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4}, {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
    std::vector<uint8_t> body = {'L', 'W', 'O', 'B', 'P', 'N', 'T', 'S'};
    PutU32(body, 6 * 12);
    for (const auto& q : p)
        for (float c : q) PutF32(body, c);
    body.insert(body.end(), {'P', 'O', 'L', 'S'});
    PutU32(body, 8 * 10);
    for (const auto& q : t) {
        PutU16(body, 3);
        for (int i : q) PutU16(body, static_cast<unsigned>(i));
        PutU16(body, 1);
    }
    std::vector<uint8_t> file = {'F', 'O', 'R', 'M'};
    PutU32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
}

// The picture drifts one column to the left every two rows of time, repeated across the
// area; the object, of radius 20 seen from 150 units, stays within 20 x 256 / 130 < 40
// pixels of the centre (256, 128), and hides some of the picture there.
TEST(EffectDspace, TheObjectTumblesInFrontOfTheDriftingPicture) {
    WriteOctahedron("dspace_octa.lwo", 20.0f);
    Script s({"Surface32 img { val = taille(256;256) }", "Dspace fx { image = img, file = dspace_octa.lwo }"});
    wSurface32& img = s.Param<wSurface32Object>("img")->picture;
    effectscript::FillRandom(img, 5);
    for (float time : {0.0f, 9.0f, 700.0f}) {
        s.Frame(time);
        const int drift = static_cast<int>(std::fmod(time * 0.5, 256.0));
        int outside = 0, hidden = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 512; ++x) {
                const wPixel32 back = img.At((x + drift) % 256, y);
                const bool nearCentre = (x - 256) * (x - 256) + (y - 128) * (y - 128) < 40 * 40;
                if (!nearCentre) outside += !(s.frame.At(x, y) == back);
                else hidden += !(s.frame.At(x, y) == back);
            }
        EXPECT_EQ(outside, 0) << time;
        EXPECT_GT(hidden, 400) << time;
    }
}

TEST(EffectDspace, RefusesSmallPicturesAndAMissingObject) {
    WriteOctahedron("dspace_octa.lwo", 20.0f);
    const wFatalReport small = scripttest::LoadFails(
        {"Surface32 img { val = taille(128;256) }", "Dspace fx { image = img, file = dspace_octa.lwo }"});
    EXPECT_NE(small.text.find("Dspace fx"), std::string::npos) << small.text;
    const wFatalReport missing =
        scripttest::LoadFails({"Surface32 img { val = taille(256;256) }", "Dspace fx { image = img, file = nowhere.lwo }"});
    EXPECT_NE(missing.text.find("nowhere.lwo"), std::string::npos) << missing.text;
    // Without "file" the object is pomu.lwo, which this folder does not hold.
    const wFatalReport pomu = scripttest::LoadFails({"Surface32 img { val = taille(256;256) }", "Dspace fx { image = img }"});
    EXPECT_NE(pomu.text.find("pomu.lwo"), std::string::npos) << pomu.text;
}

}  // namespace
