// Reads arbitrary bytes as a Bezier path file and evaluates the path.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "script/SplineBezier.h"
#include "shell/FileBuf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) return 0;
    RunCatchingFatal([&] {
        wFileBuf buf(static_cast<int>(size));
        if (size) std::memcpy(buf.GetData(), data, size);
        wSplineBezier path;
        path.LoadSplineBezier(buf, "fuzz.bez");
        for (float t : {-1.0f, 0.0f, 10.0f, 64.0f, 1e9f}) path.CalculSplineBezier(t);
    });
    return 0;
}
