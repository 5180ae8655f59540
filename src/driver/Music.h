#pragma once
// The music state of the driver: the last position word read from the player and what it
// means. With the position scaler of 20 the word holds the order in its low 16 bits and
// row x 20 plus the twentieths of the row in its high 16 bits; the music position is
// order x 64 + high / 20, every order counting 64 rows whatever its pattern's length.

#include <cstdint>

#include "platform/Music.h"

struct wMusicPosition {
    int order = 0;
    int row = 0;         // whole rows
    int twentieths = 0;  // of the current row
    float rowValue = 0.0f;
    float position = 0.0f;  // order x 64 + row value
};

wMusicPosition DecodePositionWord(std::uint32_t raw);

class wMusic {
public:
    std::uint32_t raw = 0;
    wMusicPosition current;
    bool playing = false;
    platform::Music* module = nullptr;  // the player, not owned

    // When playing: reads the position and returns it; -1.0 and nothing changed otherwise.
    float Read();
    // Goes on from (order, row 0); the player ignores an order past the song's end.
    void SetPosition(int order);
    // When playing: clears the mark and frees the module and the output.
    void Stop();
    // The song has been heard to its end: the player then reads the order past the last.
    bool Ended() const;
};

// The one music state.
wMusic& Music();
