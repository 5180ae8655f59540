/*
 * Turns the player's position word into order, row and music position, and holds the single
 * process-wide music state built on the player. Read refreshes current only while playing, and
 * Ended compares the order last read with the song's order count.
 */
#include "driver/Music.h"

#include "platform/PositionWord.h"

wMusicPosition DecodePositionWord(std::uint32_t raw) {
    wMusicPosition p;
    p.order = platform::PositionOrder(raw);
    p.row = platform::PositionRow(raw);
    p.twentieths = platform::PositionTwentieths(raw);
    p.rowValue = static_cast<float>(platform::PositionScaledRow(raw) / double(platform::kRowScale));
    // With kRowScale 20, order 3 and a scaled row of 250 give 250 / 20 = 12.5 and a position of 3
    // x 64 + 12.5 = 204.5.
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

// Uses the order of the last Read, so it holds only once Read has seen the order past the last.
bool wMusic::Ended() const { return playing && current.order >= module->OrderCount(); }
