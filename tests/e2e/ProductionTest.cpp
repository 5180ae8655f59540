#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Production.h"

// The bundled production, played whole and headless from the build folder, where the build
// packs it. Frames every 75 rows (every part is at least 128 rows long, so each one is
// seen at least once) are held to stored hashes; they only guard against change, the
// properties of the frames are checked in ProductionPropertiesTest.cpp.
//
// After an intended change of the production or of a renderer, regenerate the hashes with
//   QM_REGENERATE_FRAMES=1 build/tests/test_e2e --gtest_filter='BundledProduction.*'
// and look at the frames in build/e2e/bundled/ before committing the new file.

namespace {

namespace fs = std::filesystem;

const fs::path kHashFile = fs::path(QM_SOURCE_DIR) / "tests" / "e2e" / "production_frames.txt";
constexpr int kFps = 10;
constexpr int kEvery = 45;  // 4.5 s = 75 rows at 60 ms a row
constexpr double kRowsPerFrame = 1000.0 / kFps / 60.0;  // 100 ms a frame, 60 ms a row

std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::map<std::string, std::string> ReadHashes() {
    std::map<std::string, std::string> hashes;
    std::istringstream in(ReadAll(kHashFile));
    std::string name, hash;
    while (in >> name >> hash) hashes[name] = hash;
    return hashes;
}

TEST(BundledProduction, PlaysToItsEndWithTheStoredFrames) {
    const fs::path build = QM_BINARY_DIR;
    ASSERT_TRUE(fs::exists(build / "quillmarsh.dat")) << "the build packs the production";
    const fs::path shots = build / "e2e" / "bundled";
    fs::remove_all(shots);
    fs::create_directories(build / "e2e");  // for the summary, when this test runs first
    const std::string args = "--headless --fps " + std::to_string(kFps) + " --shots '" +
                             shots.string() + "' --every " + std::to_string(kEvery);
    const int code = RunCommand("cd '" + build.string() + "' && ./quillmarsh " + args +
                                " > '" + (build / "e2e" / "bundled.txt").string() + "'");
    ASSERT_EQ(code, 3);
    const std::string summary = ReadAll(build / "e2e" / "bundled.txt");
    const double position = std::atof(summary.substr(summary.find("position") + 9).c_str());
    EXPECT_GE(position, 3007.0) << summary;
    // The frame that reaches row 3007 ends the production and the one after it is the
    // last: less than two frames past the end.
    EXPECT_LT(position, 3007.0 + 2 * kRowsPerFrame) << summary;

    std::map<std::string, std::string> actual;
    for (const auto& e : fs::directory_iterator(shots)) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx",
                      static_cast<unsigned long long>(Fnv1a(ReadAll(e.path()))));
        actual[e.path().filename().string()] = hex;
    }
    ASSERT_GE(actual.size(), 40u);
    if (std::getenv("QM_REGENERATE_FRAMES")) {
        std::ofstream out(kHashFile);
        for (const auto& [name, hash] : actual) out << name << ' ' << hash << '\n';
        GTEST_SKIP() << "wrote " << kHashFile;
    }
    EXPECT_EQ(actual, ReadHashes()) << "frames differ: see " << shots << " and the note at the "
                                       "top of this test to regenerate";
}

}  // namespace
