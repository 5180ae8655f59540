// Whole demo scripts from memory: parsed through the factory, then a few frames run at
// jumping music positions so that part changes and object windows are exercised.
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "gfx2d/Surface32.h"
#include "script/DemoScript.h"
#include "shell/FileBuf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    static wSurface32 frame(512, 256);
    RunCatchingFatal([&] {
        wFileBuf buf(static_cast<int>(size));
        if (size) std::memcpy(buf.GetData(), data, size);
        wDemoScript script;
        script.Load(buf, "fuzz.txt");
        for (float time : {0.0f, 10.5f, 64.0f, 300.0f, 301.0f, 3007.0f}) script.Run(&frame, time);
    });
    return 0;
}
