#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx2d/Surface32.h"

// Where the generated pictures go. The production names its files with a leading '|' for
// the data path and backslashes between folders ("|gfx\fonds\mire.jpg"); under the output
// folder that name becomes the loose file gfx/fonds/mire.jpg, which the archive tool packs
// later under the same name.
class OutputFiles {
public:
    explicit OutputFiles(std::string folder) : folder_(std::move(folder)) {}

    // The disk path of a production name.
    std::string PathOf(std::string_view name) const;

    // Writes the picture under its production name: 24-bit TGA for names ending in "tga",
    // JPEG for names ending in "jpg". Any failure is fatal.
    void Write(std::string_view name, const wSurface32& picture);
    // Writes bytes as they are under their production name, atomically. Failure is fatal.
    void WriteBytes(std::string_view name, const std::vector<uint8_t>& bytes);

    struct Written {
        std::string name;
        uintmax_t bytes;
    };
    const std::vector<Written>& List() const { return written_; }

private:
    std::string folder_;
    std::vector<Written> written_;
};

// Makes the folders above path. Failure is fatal.
void MakeParentFolders(const std::string& path);
