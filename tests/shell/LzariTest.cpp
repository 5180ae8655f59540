#include <gtest/gtest.h>

#include "ShellTestFiles.h"
#include "shell/Lzari.h"

namespace {

Bytes Unpack(const Bytes& packed) {
    const uint32_t size = packed[0] | packed[1] << 8 | packed[2] << 16 | uint32_t(packed[3]) << 24;
    Bytes out(size);
    EXPECT_EQ(LzariDecode(packed.data() + 4, packed.size() - 4, out.data(), out.size()), size);
    return out;
}

class LzariVectors : public ::testing::TestWithParam<const char*> {};

TEST_P(LzariVectors, DecodesReferenceStream) {
    const std::string name = GetParam();
    const Bytes original = LzariVector(name);
    const Bytes packed = LzariVector(name + ".lzari");
    ASSERT_GE(packed.size(), 4u);
    EXPECT_EQ(Unpack(packed), original);
}

INSTANTIATE_TEST_SUITE_P(Reference, LzariVectors,
                         ::testing::Values("empty.bin", "one_byte.bin", "aaaa_10000.bin", "gpl3.txt",
                                           "random_64k.bin", "image_64x64_rgb24.tga"));

}  // namespace
