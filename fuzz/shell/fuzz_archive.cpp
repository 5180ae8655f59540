// The archive reader on arbitrary files: the directory, then every entry loaded as a
// packed file and read raw, and the extraction name check.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "shell/Archive.h"
#include "qmpack/ArchiveTool.h"
#include "shell/FileBuf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/fuzz_archive_" + std::to_string(::getpid()) + ".qm";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    RunCatchingFatal([&] {
        OpenArchive(path.c_str());
        std::vector<unsigned char> bytes;
        for (const wArchiveEntry& e : ArchiveEntries()) {
            (void)IsSafeExtractName(e.name);
            ReadArchiveEntryBytes(e, bytes);
            (void)JpegLength(bytes);
            RunCatchingFatal([&] { ReadPackedArchiveEntry(e, bytes); });
        }
        if (ArchiveCount() > 0) {
            wFileBuf buf(ArchiveEntries().front().name.c_str());
            (void)buf.GetSize();
        }
    });
    CloseArchive();
    return 0;
}
