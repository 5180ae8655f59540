// The reader of --input files on arbitrary text: parsing, then every event handed out
// over the frames it names (the largest frames are skipped to in one step).
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "driver/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunCatchingFatal([&] {
        wInputScript script;
        script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
        long handed = 0;
        for (const wInputScript::Timed& t : script.Events()) {
            script.Apply(t.frame, [&](const platform::InputEvent& e) { handed += static_cast<int>(e.type); });
        }
        (void)handed;
    });
    return 0;
}
