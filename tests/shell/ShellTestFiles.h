#pragma once
// Reference data and little-endian fields for the shell tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestFiles.h"

inline Bytes LzariVector(const std::string& name) {
    return ReadBytes(std::filesystem::path(QM_TEST_DATA) / "lzari" / name);
}

inline void PutLe32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}


