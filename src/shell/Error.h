#pragma once
// Fatal error reporting. Every error of the system is fatal: the reporting operations write
// "erreur.txt", release the display and the music, print the message, show a message box
// when a display exists and end the process with exit code 255. None of them returns.
//
// Message texts are bytes in Windows-1252 (the system's French messages are spelt that
// way); "erreur.txt" receives them byte for byte, standard error receives them in UTF-8.

#include <string>

// Caption of the one-argument form.
inline constexpr const char* kDefaultErrorCaption = "ZoZ UruvI!!";

[[noreturn]] void Error(const char* text);
[[noreturn]] void Error(const char* text, const char* caption);
[[noreturn]] void ErrorNoCaption(const char* text);
[[noreturn]] inline void Error(const std::string& text) { Error(text.c_str()); }
[[noreturn]] inline void Error(const std::string& text, const std::string& caption) {
    Error(text.c_str(), caption.c_str());
}

// The one-text form for a fault found in a file: "<file>: <text>", or text alone when
// there is no file name.
[[noreturn]] void FileError(const std::string& file, const std::string& text);

// What a fatal error reported; caption is empty for ErrorNoCaption.
struct wFatalReport {
    std::string text;
    std::string caption;
    bool hasCaption;
};

// The last step of a fatal error. The default ends the process with exit code 255 after
// the message box; tests and fuzz targets install one that throws, so a fatal error can
// be caught in-process. A handler must not return.
using wFatalHandler = void (*)(const wFatalReport&);
wFatalHandler SetFatalHandler(wFatalHandler handler);

// Release steps run by every fatal error before the message: the display is given back and
// the music stopped. Null means nothing to release; a hook must be safe to call when there
// is nothing left to release.
using wReleaseHook = void (*)();
void SetDisplayReleaseHook(wReleaseHook hook);
void SetMusicReleaseHook(wReleaseHook hook);

// Windows-1252 bytes to UTF-8; text that is already valid UTF-8 passes unchanged, so file
// names written by the host system print as they are.
std::string ToUtf8ForConsole(const std::string& text);
