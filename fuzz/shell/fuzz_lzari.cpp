// The LZARI decoder on arbitrary streams: the first 4 bytes state the unpacked size
// (little-endian), the rest is the stream.
#include <vector>

#include "FuzzSupport.h"
#include "shell/Lzari.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    RunCatchingFatal([&] {
        size_t stated = data[0] | data[1] << 8 | data[2] << 16 | size_t(data[3]) << 24;
        const size_t streamBytes = size - 4;
        if (stated > LzariMaxUnpackedSize(streamBytes)) return;  // refused before allocating
        if (stated > (1u << 20)) stated = 1u << 20;              // keep each run short
        std::vector<uint8_t> out(stated);
        const size_t got = LzariDecode(data + 4, streamBytes, out.data(), out.size());
        if (got > out.size()) __builtin_trap();
    });
    return 0;
}
