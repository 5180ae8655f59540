#pragma once
// Fakes for the driver's tests: a music player whose position word the test sets, and the
// headless video as the display's backend.

#include <cstdint>
#include <vector>

#include "platform/HeadlessVideo.h"
#include "platform/Music.h"
#include "driver/Backends.h"
#include "driver/Music.h"

class FakeMusic final : public platform::Music {
public:
    std::uint32_t word = 0;
    std::vector<int> jumps;  // orders asked for, in order

    bool Init(std::string&) override { return true; }
    bool Load(const std::string&, std::string&) override { return true; }
    bool Play(std::string&) override { return true; }
    std::uint32_t PositionWord() override { return word; }
    void JumpToOrder(int order) override {
        jumps.push_back(order);
        if (order < 100) word = static_cast<std::uint32_t>(order);
    }
    void Free() override { freed = true; }
    bool Playing() const override { return !freed; }
    int OrderCount() const override { return 100; }
    bool freed = false;
};

// Installs a headless video and a fake music for one test, and takes them down after.
struct DriverBackends {
    platform::HeadlessVideo* video;
    FakeMusic* music;

    DriverBackends() {
        auto v = std::make_unique<platform::HeadlessVideo>();
        auto m = std::make_unique<FakeMusic>();
        video = v.get();
        music = m.get();
        Backends().video = std::move(v);
        Backends().music = std::move(m);
        ::Music().module = music;
        ::Music().playing = true;
    }
    ~DriverBackends() {
        ::Music().playing = false;
        ::Music().module = nullptr;
        Backends().music.reset();
        Backends().video.reset();
    }
};
