// The TGA reader on arbitrary bytes; a picture that loads is also blitted, blurred and
// saved, so that a surface the reader made is exercised by its users.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "gfx2d/Surface32.h"
#include "gfx2d/Transparence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunCatchingFatal([&] {
        wSurface32 picture;
        picture.loadtga(data, size, "fuzz.tga");
        wSurface32 frame(64, 32);
        frame.Clear(wPixel32(1, 2, 3));
        frame.CopyTransparence(picture, gTransparence, 100, -3, -2);
        frame.blurh(picture, 5, 1, 2, wPixel32(9, 9, 9));
        if (!picture.Empty() && picture.width * picture.height <= 4096) {
            static const std::string path = "/tmp/fuzz_tga_" + std::to_string(::getpid()) + ".tga";
            picture.SaveTga(path.c_str());
            wSurface32 back;
            back.Load(path.c_str());
            std::remove(path.c_str());
        }
    });
    return 0;
}
