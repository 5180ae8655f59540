#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/FileBuf.h"
#include "driver/FrameRate.h"

namespace {

namespace fs = std::filesystem;

// Digit d is a (d + 2) x 8 picture of colour (d * 20 + 10, 0, 0), so every placed digit
// shows which one it is and how far it advanced x.
TEST(FrameRate, DrawsEachCharacterWithItsPictureAndAdvance) {
    const fs::path dir = fs::path(QM_BINARY_DIR) / "framerate";
    fs::create_directories(dir / "cool");
    for (int d = 0; d < 10; ++d) {
        wSurface32 digit(d + 2, 8);
        digit.Clear(wPixel32(d * 20 + 10, 0, 0));
        digit.SaveTga((dir / "cool" / (std::to_string(d) + ".tga")).c_str());
    }
    SetDataPath((dir.string() + "/").c_str());
    frame f;
    wSurface32 dest(64, 16);
    dest.Clear(wPixel32(0, 0, 0));
    f.run(dest, 12.5f, 3, 4);  // "12.50": 1, 2, the point, 5, 0
    const int expected[][2] = {{3, 1}, {6, 2}, {10, -1}, {12, 5}, {19, 0}};
    for (const auto& [x, digit] : expected) {
        if (digit < 0) {
            EXPECT_EQ(dest.At(x, 4 + 6), wPixel32(255, 255, 255, 255));  // the point's dot
            EXPECT_EQ(dest.At(x + 1, 4 + 6), wPixel32(0, 0, 0));
        } else {
            EXPECT_EQ(dest.At(x, 4).r, digit * 20 + 10) << x;
        }
    }
    EXPECT_EQ(dest.At(21, 4).r, 0);  // "0" is 2 wide: nothing after x = 20
    SetDataPath("");
}

}  // namespace
