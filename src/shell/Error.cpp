/*
 * Every Error form builds a wFatalReport and passes it to Fatal. While any wFatalTrap lives, Fatal
 * only prints the report to standard error and throws wTrappedFatal. Otherwise it writes the error
 * file, runs the display hook and then the music hook, prints caption and text converted to UTF-8,
 * and shows a message box. It then calls the installed handler, and exits with 255 if the handler
 * returns. The handler, the trap count, both hooks and the error file path are process-wide state.
 */
#include "shell/Error.h"

#include <cstdio>
#include <cstdlib>

#include "platform/MessageBox.h"
#include "shell/AtomicFile.h"

namespace {

// Installed at start and again whenever SetFatalHandler receives null.
[[noreturn]] void ExitProcessHandler(const wFatalReport&) { std::exit(255); }

wFatalHandler gHandler = &ExitProcessHandler;
int gTraps = 0;
wReleaseHook gDisplayHook = nullptr;
wReleaseHook gMusicHook = nullptr;

std::string& ErrorFile() {
    // A function-local static is built on first use, so Error works even during static
    // initialisation, such as the processor probe run before main.
    static std::string path = "erreur.txt";
    return path;
}

// "Erreur:", the text and the caption (or "(null)"), each line ending in CR LF.
void WriteErrorFile(const wFatalReport& report) {
    const std::string second = report.hasCaption ? report.caption : "(null)";
    // Text "x" with no caption gives "Erreur:\r\nx\r\n(null)\r\n", written as raw bytes.
    const std::string text = "Erreur:\r\n" + report.text + "\r\n" + second + "\r\n";
    std::string why;
    (void)WriteFileAtomically(ErrorFile(), text.data(), text.size(), why);  // a failure inside the error path skips the step
}

void RunHook(wReleaseHook hook) {
    if (hook) hook();
}

[[noreturn]] void Fatal(const wFatalReport& report) {
    // gTraps counts the live wFatalTrap objects. The throw unwinds to the nearest catch, which
    // belongs to the innermost trap's owner.
    if (gTraps > 0) {
        std::fprintf(stderr, "quillmarsh: %s\n", DescribeFatal(report).c_str());
        std::fflush(stderr);
        throw wTrappedFatal(report);
    }
    // A fatal error raised inside the error path (a release step failing) goes straight to
    // the handler instead of looping.
    static bool inFatal = false;
    // inFatal stays set while the steps run, so a fatal error raised from a hook or the message
    // box skips straight to the handler.
    if (!inFatal) {
        inFatal = true;
        WriteErrorFile(report);
        RunHook(gDisplayHook);
        RunHook(gMusicHook);
        const std::string text = ToUtf8ForConsole(report.text);
        const std::string caption =
            report.hasCaption ? ToUtf8ForConsole(report.caption) : std::string("quillmarsh");
        std::fprintf(stderr, "quillmarsh: %s: %s\n", caption.c_str(), text.c_str());
        std::fflush(stderr);
        platform::ShowErrorBox(caption.c_str(), text.c_str());
        inFatal = false;
    }
    // Reached on both the normal path and the nested path.
    gHandler(report);
    std::exit(255);  // a handler that returns still ends the process
}

// Accepts lead bytes 0x00-0x7F, 0xC2-0xDF, 0xE0-0xEF and 0xF0-0xF4. Each must be followed by that
// many bytes of the form 10xxxxxx.
bool IsValidUtf8(const std::string& s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra;
        if (c < 0x80) extra = 0;
        else if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        // n - i counts the lead byte too, so extra + 1 bytes are needed. A lone "\xC3" at the end
        // gives 1 <= 1 and is rejected.
        if (n - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

// Windows-1252 code points of bytes 0x80..0x9F; 0 marks the five undefined bytes.
constexpr unsigned short kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Writes at most three bytes, which covers every value passed here (up to 0xFFFD). 0xE9 becomes C3
// A9.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string ToUtf8ForConsole(const std::string& text) {
    // The choice is all or nothing: one invalid sequence sends the whole string through the
    // byte-by-byte path.
    if (IsValidUtf8(text)) return text;
    std::string out;
    for (unsigned char c : text) {
        unsigned cp = c;
        // Bytes 0xA0-0xFF keep their own value as the code point. Bytes 0x80-0x9F go through the
        // table, and its zero entries become U+FFFD.
        if (c >= 0x80 && c < 0xA0) cp = kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : 0xFFFD;
        AppendUtf8(out, cp);
    }
    return out;
}

// An empty path restores the default name.
void SetErrorFilePath(const std::string& path) { ErrorFile() = path.empty() ? "erreur.txt" : path; }
const std::string& ErrorFilePath() { return ErrorFile(); }

wFatalTrap::wFatalTrap() { ++gTraps; }
wFatalTrap::~wFatalTrap() { --gTraps; }

std::string DescribeFatal(const wFatalReport& report) {
    const std::string text = ToUtf8ForConsole(report.text);
    // An empty caption is treated like no caption.
    if (!report.hasCaption || report.caption.empty()) return text;
    return ToUtf8ForConsole(report.caption) + ": " + text;
}

wFatalHandler SetFatalHandler(wFatalHandler handler) {
    wFatalHandler old = gHandler;
    // gHandler is never null, because null restores the exit handler.
    gHandler = handler ? handler : &ExitProcessHandler;
    return old;
}

void SetDisplayReleaseHook(wReleaseHook hook) { gDisplayHook = hook; }
void SetMusicReleaseHook(wReleaseHook hook) { gMusicHook = hook; }

void Error(const char* text) { Fatal({text ? text : "(null)", kDefaultErrorCaption, true}); }

void Error(const char* text, const char* caption) {
    Fatal({text ? text : "(null)", caption ? caption : "(null)", true});
}

// With no caption, the error file's second line reads "(null)" and the console caption falls back
// to the program name.
void ErrorNoCaption(const char* text) { Fatal({text ? text : "(null)", "", false}); }

void FileError(const std::string& file, const std::string& text) {
    // File "a.txt" and text "bad" give "a.txt: bad".
    Error(file.empty() ? text : file + ": " + text);
}
