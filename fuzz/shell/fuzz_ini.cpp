// The configuration reader on arbitrary bytes: counting, filling and look-ups.
#include <cstring>

#include "FuzzSupport.h"
#include "shell/FileBuf.h"
#include "shell/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunCatchingFatal([&] {
        wFileBuf buf(static_cast<int>(size));
        // An empty input skips the copy, so memcpy never gets the pointer libFuzzer passes for no
        // data.
        if (size) std::memcpy(buf.GetData(), data, size);
        wIniFile ini;
        ini.LoadFromBuffer(buf, "fuzz.ini");
        for (const char* key : {"[Resolution]", "[DataPath]", "[Zik]", "", "[", ";"}) {
            // GetString gives null for a key it lacks; strlen walks any returned text to its
            // terminator, so text without one shows up under the sanitizers.
            if (const char* v = ini.GetString(key)) (void)std::strlen(v);
            (void)ini.GetNumber(key);
        }
    });
    return 0;
}
