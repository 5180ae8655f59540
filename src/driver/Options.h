#pragma once
// The player's command line. With no arguments the player does what the configuration
// file says, in a window with sound.

#include <string>

class wSurface32;

struct wPlayerOptions {
    bool headless = false;
    int fps = 60;             // headless frame rate
    long frames = -1;         // stop after this many frames (-1: no limit)
    float until = -1.0f;      // stop once the music position reaches this (-1: no limit)
    std::string shotsDir;     // save every n-th frame as TGA into this folder
    int every = 1;
    std::string wavPath;      // headless: write the rendered audio here
    int windowWidth = 0;      // 0: a comfortable default
    int windowHeight = 0;
    bool fullscreen = false;
    int latencyMs = 0;        // extra output latency of the sound device
    std::string recordPath;   // headless: encode the run to this video file with ffmpeg
    int scale = 2;            // with --record: each pixel becomes scale x scale
    std::string inputPath;    // timed input events to replay (InputScript.h)
    bool watch = false;       // reload the production when a file it read changes
    float start = -1.0f;      // start at the order holding this position (-1: at 0)
    float loopFrom = -1.0f;   // play the orders holding loopFrom .. loopTo again and again
    float loopTo = -1.0f;     //   (-1: no loop)
    std::string productionDir;  // the production's folder (default: the working folder)

    // Called after every frame with its index, the frame drawn and the music position it
    // was drawn at (tests and benchmarks watch the running loop with it).
    void (*frameObserver)(long frameIndex, const wSurface32& frame, float posrow) = nullptr;
};

enum class wOptionsResult { Run, Exit, Usage };

// Fills options from argv (options already set stay as they are unless argv sets them). Exit: --help or --version was answered on standard output;
// Usage: the usage message is in message (the caller prints it and exits with code 2).
wOptionsResult ParsePlayerOptions(int argc, const char* const* argv, wPlayerOptions& options,
                                  std::string& message);

std::string PlayerUsage();
