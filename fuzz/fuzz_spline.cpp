// Reads arbitrary bytes as a spline file into each class of keyed spline and evaluates it.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "script/Spline.h"
#include "shell/FileBuf.h"

namespace {

template <class S>
void ReadAndEvaluate(const uint8_t* data, size_t size) {
    // The buffer matches the input size. The copy is skipped for empty input, where data may be
    // null.
    wFileBuf buf(static_cast<int>(size));
    if (size) std::memcpy(buf.GetData(), data, size);
    S spline;
    spline.LoadFrom(buf, "fuzz.spl");
    float v[S::kComponents];
    // The times cover the start, a fraction, a large value and 1e9, far beyond any likely key.
    for (float t : {0.0f, 1.0f, 63.5f, 1000.0f, 1e9f}) {
        // Each evaluation is wrapped separately, so a fatal error at one time still lets the
        // others run.
        RunCatchingFatal([&] { spline.Evaluate(t, v); });
    }
    // FindKey and InsertKey are run at set times: FindKey with currenttime at 10, InsertKey at 5.
    spline.currenttime = 10.0f;
    RunCatchingFatal([&] { spline.FindKey(); });
    spline.DeleteKey();
    RunCatchingFatal([&] { spline.InsertKey(5.0f); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Inputs over 65536 bytes are ignored.
    if (size > 1 << 16) return 0;
    RunCatchingFatal([&] { ReadAndEvaluate<wSpline1d>(data, size); });
    RunCatchingFatal([&] { ReadAndEvaluate<wSpline2d>(data, size); });
    RunCatchingFatal([&] { ReadAndEvaluate<wSpline3d>(data, size); });
    return 0;
}
