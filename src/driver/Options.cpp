/*
 * Parses the player's command line into wPlayerOptions. Each option is matched by exact name; one
 * that takes values reads them from the following arguments and is checked against its range by
 * ParseLong or ParseSize, and the first bad or unknown argument ends parsing with the usage text
 * in message. --help and --version answer at once and stop the loop. Rules that join options, as
 * --wav needing headless play, are checked only after every argument has been read, so their order
 * does not matter.
 */
#include "driver/Options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver/WindowEvents.h"

namespace {

// The largest music position: the last row of the last order a position word can hold.
constexpr long kMaxPosition = 65535L * 64 + 63;

bool ParseLong(const char* text, long min, long max, long& out) {
    // A null text is an option given as the last argument with its value missing.
    if (!text || !*text) return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Trailing text such as "60fps" leaves end on 'f' and is refused; a number past the range of
    // long comes back clamped from strtol and fails the range check.
    if (*end || v < min || v > max) return false;
    out = v;
    return true;
}

bool ParseSize(const char* text, int& w, int& h) {
    if (!text) return false;
    int a = 0, b = 0;
    char extra = 0;
    // A third field matched by %c means text after the height: "640x480" gives 2 and is taken,
    // "640x480px" gives 3 and is refused.
    if (std::sscanf(text, "%dx%d%c", &a, &b, &extra) != 2) return false;
    // Each side must be from 64 to 16384 pixels; w and h are untouched on failure.
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = a;
    h = b;
    return true;
}

}  // namespace

std::string PlayerUsage() {
    // The key help is appended after the options, so --help and every usage error show both.
    return std::string(
               "usage: quillmarsh [options]\n"
               "Plays the production named by quillmarsh.ini in the working directory (or in\n"
               "the folder given with --production; where neither has one, the production\n"
               "installed with the player).\n"
               "\n"
               "  --help             this text\n"
               "  --version          the version\n"
               "  --headless         no window and no sound device: render offline, deterministic\n"
               "  --fps N            headless frame rate (default 60)\n"
               "  --frames N         stop after N frames\n"
               "  --until POSROW     stop once the music position reaches POSROW (order x 64 + row)\n"
               "  --shots DIR        save frames as DIR/frameNNNNNN.tga\n"
               "  --every N          with --shots: every N-th frame (default 1)\n"
               "  --wav FILE         headless: write the rendered audio to FILE\n"
               "  --window WxH       window size (default: the largest whole multiple of the\n"
               "                     screen that fits the desktop)\n"
               "  --fullscreen       start in full screen\n"
               "  --record FILE      headless: render to a video file with ffmpeg (e.g. demo.mp4)\n"
               "  --scale N          with --record: scale the 512 x 256 frame by N (default 2)\n"
               "  --latency MS       extra sound output latency to allow for, in ms\n"
               "  --input FILE       replay the timed input events of FILE (lines such as\n"
               "                     \"120 key down F2\", \"130 mouse move 300 400\",\n"
               "                     \"131 mouse down left\"; see the README)\n"
               "  --production DIR   play the production of folder DIR (which holds its\n"
               "                     quillmarsh.ini); screenshots and erreur.txt still go to\n"
               "                     the working directory\n"
               "  --watch            reload the production at the music position when its script,\n"
               "                     spline files or pictures on the disk change (checked once a\n"
               "                     second; headless: once a second of music time)\n"
               "  --start POSROW     start at the order holding POSROW (order x 64 + row), at row 0\n"
               "  --loop FROM TO     play the orders holding positions FROM .. TO again and again\n"
               "                     (headless: once, or until --frames frames have run)\n"
               "\n") +
           CommandKeysHelp();
}

wOptionsResult ParsePlayerOptions(int argc, const char* const* argv, wPlayerOptions& o,
                                  std::string& message) {
    auto usage = [&](const std::string& why) {
        message = "quillmarsh: " + why + "\n" + PlayerUsage();
        return wOptionsResult::Usage;
    };
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // value is the next argument whether or not it starts with "--", so "--shots --headless"
        // takes "--headless" as the folder.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        auto is = [&](const char* name) { return std::strcmp(a, name) == 0; };
        if (is("--help")) {
            std::fputs(PlayerUsage().c_str(), stdout);
            return wOptionsResult::Exit;
        } else if (is("--version")) {
            std::puts("quillmarsh " QM_VERSION);
            return wOptionsResult::Exit;
        } else if (is("--headless")) {
            o.headless = true;
            // Options without a value continue here, skipping the ++i at the end of the loop that
            // steps over a value.
            continue;
        } else if (is("--fullscreen")) {
            o.fullscreen = true;
            continue;
        } else if (is("--fps")) {
            if (!ParseLong(value, 1, 1000, n)) return usage("--fps needs a number from 1 to 1000");
            o.fps = static_cast<int>(n);
        } else if (is("--frames")) {
            // Zero frames is accepted; the player's loop then runs no frame at all.
            if (!ParseLong(value, 0, 1L << 40, n)) return usage("--frames needs a count");
            o.frames = n;
        } else if (is("--until")) {
            if (!ParseLong(value, 0, kMaxPosition, n)) return usage("--until needs a position");
            o.until = static_cast<float>(n);
        } else if (is("--shots")) {
            if (!value) return usage("--shots needs a folder");
            o.shotsDir = value;
        } else if (is("--every")) {
            if (!ParseLong(value, 1, 1L << 30, n)) return usage("--every needs a count of at least 1");
            o.every = static_cast<int>(n);
        } else if (is("--wav")) {
            if (!value) return usage("--wav needs a file name");
            o.wavPath = value;
        } else if (is("--window")) {
            if (!ParseSize(value, o.windowWidth, o.windowHeight)) return usage("--window needs WxH");
        } else if (is("--record")) {
            if (!value) return usage("--record needs a file name");
            o.recordPath = value;
            // --record implies headless play, so it satisfies the --wav check after the loop in
            // any order.
            o.headless = true;
        } else if (is("--scale")) {
            if (!ParseLong(value, 1, 8, n)) return usage("--scale needs a number from 1 to 8");
            o.scale = static_cast<int>(n);
        } else if (is("--input")) {
            if (!value) return usage("--input needs a file name");
            o.inputPath = value;
        } else if (is("--production")) {
            if (!value || !*value) return usage("--production needs a folder");
            o.productionDir = value;
        } else if (is("--watch")) {
            o.watch = true;
            continue;
        } else if (is("--start")) {
            if (!ParseLong(value, 0, kMaxPosition, n)) return usage("--start needs a position (order x 64 + row)");
            o.start = static_cast<float>(n);
        } else if (is("--loop")) {
            long to = 0;
            const char* second = i + 2 < argc ? argv[i + 2] : nullptr;
            // Both positions must be valid: "--loop 128 191" gives FROM 128 and TO 191, the orders
            // 2 .. 2.
            if (!ParseLong(value, 0, kMaxPosition, n) || !ParseLong(second, 0, kMaxPosition, to)) {
                return usage("--loop needs two positions FROM TO (order x 64 + row)");
            }
            if (to < n) return usage("--loop needs FROM at or before TO");
            o.loopFrom = static_cast<float>(n);
            o.loopTo = static_cast<float>(to);
            // This and the ++i below step over both values, three arguments in all.
            ++i;  // the second value
        } else if (is("--latency")) {
            if (!ParseLong(value, 0, 2000, n)) return usage("--latency needs milliseconds (0 to 2000)");
            o.latencyMs = static_cast<int>(n);
        } else {
            // A bare value, such as a number after a flag without one, is also reported as an
            // unknown option here.
            return usage(std::string("unknown option ") + a);
        }
        ++i;  // the option's value
    }
    // Given twice, an option keeps its last value; only this one combination of options is checked
    // after the loop.
    if (!o.wavPath.empty() && !o.headless) return usage("--wav needs --headless");
    return wOptionsResult::Run;
}
