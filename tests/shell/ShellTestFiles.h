#pragma once
// Reference data and little-endian fields for the shell tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "shell/Archive.h"
#include "shell/FileBuf.h"

// Starts and ends every test with no archive open and an empty data path: both are
// process-wide.
class ArchiveStateTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

private:
    static void Reset() {
        CloseArchive();
        SetDataPath("");
    }
};

inline Bytes LzariVector(const std::string& name) {
    return ReadBytes(std::filesystem::path(QM_TEST_DATA) / "lzari" / name);
}

inline void PutLe32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}


