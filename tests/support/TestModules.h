#pragma once
// Modules written by the module writer for the music tests, and libxmp's own account of
// how they play (the reference the music backends are held to).

#include <xmp.h>

#include <cstdint>
#include <string>
#include <vector>

#include "modwriter/ModWriter.h"

namespace testmod {

// Writes the module into the test's working directory and returns its path.
inline std::string Save(const modwriter::Module& m, const std::string& name) {
    modwriter::SaveModule(m, name);
    return name;
}

struct RefTick {
    std::int64_t start;
    int length;
    int order;
    int row;
    int tick;
    int speed;
};

// Every tick libxmp plays from order 0, row 0 until the song wraps around, with the sample
// where it starts at 44100 Hz.
inline std::vector<RefTick> Timeline(const std::string& path) {
    std::vector<RefTick> ticks;
    xmp_context c = xmp_create_context();
    if (xmp_load_module(c, path.c_str()) == 0) {
        if (xmp_start_player(c, 44100, 0) == 0) {
            std::int64_t at = 0;
            xmp_frame_info fi;
            while (ticks.size() < 1000000 && xmp_play_frame(c) == 0) {
                xmp_get_frame_info(c, &fi);
                if (fi.loop_count > 0) break;
                ticks.push_back({at, fi.buffer_size / 4, fi.pos, fi.row, fi.frame, fi.speed});
                at += fi.buffer_size / 4;
            }
            xmp_end_player(c);
        }
        xmp_release_module(c);
    }
    xmp_free_context(c);
    return ticks;
}

}  // namespace testmod
