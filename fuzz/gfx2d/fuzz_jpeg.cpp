// The JPEG reader on arbitrary bytes (libjpeg behind our error manager); a picture that
// loads is also blitted onto a frame.
#include <cstdint>

#include "FuzzSupport.h"
#include "gfx2d/Surface32.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunCatchingFatal([&] {
        wSurface32 picture;
        picture.LoadJpg(data, size, "fuzz.jpg");
        wSurface32 frame(64, 32);
        frame.Clear(wPixel32(1, 2, 3));
        frame.CopyAdds(picture, -7, 3);
    });
    return 0;
}
