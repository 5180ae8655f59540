// Compiles and evaluates arbitrary expression text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "script/Expression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);  // stops at a 0 byte
    RunCatchingFatal([&] {
        eq e;
        e.Compile(text.c_str());
        e.calculeasm(0.0f);
        e.calculeasm(-3.5f);
        e.calculeasm(1e30f);
    });
    return 0;
}
