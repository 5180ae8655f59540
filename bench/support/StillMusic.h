#pragma once
// A music player that stands still at one position word: the benchmarks of the display
// and the editor run the driver without sound.

#include <cstdint>
#include <string>

#include "platform/Music.h"

class StillMusic final : public platform::Music {
public:
    explicit StillMusic(std::uint32_t word = 0) : word_(word) {}
    bool Init(std::string&) override { return true; }
    bool Load(const std::string&, std::string&) override { return true; }
    bool Play(std::string&) override { return true; }
    std::uint32_t PositionWord() override { return word_; }
    void JumpToOrder(int) override {}
    void Free() override {}
    bool Playing() const override { return true; }
    int OrderCount() const override { return 64; }

private:
    std::uint32_t word_;
};
