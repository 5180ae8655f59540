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
    wFileBuf buf(static_cast<int>(size));
    if (size) std::memcpy(buf.GetData(), data, size);
    S spline;
    spline.LoadFrom(buf, "fuzz.spl");
    // Times at and after the first key: the error for a time before it is tested elsewhere,
    // and each fatal report costs a file write.
    const float first = spline.KeyCount() ? spline.KeyTime(0) : 0.0f;
    float v[S::kComponents];
    for (float dt : {0.0f, 1.0f, 63.5f, 1000.0f, 1e9f}) spline.Evaluate(first + dt, v);
    spline.currenttime = first + 10.0f;
    spline.FindKey();
    spline.DeleteKey();
    spline.InsertKey(first - 5.0f);
    spline.InsertKey(first + 5.0f);
    if (spline.KeyCount()) spline.Evaluate(spline.KeyTime(0) + 2.0f, v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) return 0;
    RunCatchingFatal([&] { ReadAndEvaluate<wSpline1d>(data, size); });
    RunCatchingFatal([&] { ReadAndEvaluate<wSpline2d>(data, size); });
    RunCatchingFatal([&] { ReadAndEvaluate<wSpline3d>(data, size); });
    return 0;
}
