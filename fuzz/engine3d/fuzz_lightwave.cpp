// The LightWave reader on arbitrary bytes; an object that loads also gets its normals and
// is drawn for two frames from cameras around it, so the arrays the reader sized are
// exercised by their users.
#include <cmath>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine3d/Objet3d.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wSurface32 frame(512, 256);
    static wSurface32 texture = [] {
        wSurface32 t(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) t.At(x, y) = wPixel32(x, y, x ^ y);
        return t;
    }();
    RunCatchingFatal([&] {
        Objet3d o;
        o.LoadLWO(data, size, "fuzz.lwo");
        o.CalcNormalesFaces();
        o.CalcNormalesPoints();
        o.SetDestination(frame);
        for (int k = 0; k < 2; ++k) {
            const float a = 0.4f + 2.0f * k, c = std::cos(a), s = std::sin(a);
            const float camera[9] = {c, 0, s, 0, 1, 0, -s, 0, c};
            o.Run(camera, -150 * camera[6], 0, -150 * camera[8], texture);
        }
    });
    return 0;
}
