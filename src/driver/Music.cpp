#include "driver/Music.h"

wMusicPosition DecodePositionWord(std::uint32_t raw) {
    wMusicPosition p;
    const std::uint32_t high = raw >> 16;
    p.order = static_cast<int>(raw & 0xFFFF);
    p.row = static_cast<int>(high / 20);
    p.twentieths = static_cast<int>(high % 20);
    p.rowValue = static_cast<float>(high / 20.0);
    p.position = static_cast<float>(p.order) * 64.0f + p.rowValue;
    return p;
}

wMusic& Music() {
    static wMusic music;
    return music;
}

float wMusic::Read() {
    if (!playing) return -1.0f;
    raw = module->PositionWord();
    current = DecodePositionWord(raw);
    return current.position;
}

void wMusic::SetPosition(int order) {
    if (playing) module->JumpToOrder(order);
}

void wMusic::Stop() {
    if (!playing) return;
    playing = false;
    module->Free();
}

bool wMusic::Ended() const { return playing && current.order >= module->OrderCount(); }
