#pragma once
// Fatal error reporting. Every error of the system is fatal: the reporting operations write
// "erreur.txt", release the display and the music, print the message, show a message box
// when a display exists and end the process with exit code 255. None of them returns.
//
// Message texts are bytes in Windows-1252 (the system's French messages are spelt that
// way); "erreur.txt" receives them byte for byte, standard error receives them in UTF-8.

#include <exception>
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

// Where the fatal-error steps write the error file: "erreur.txt" in the working folder
// unless a path is given here (the player's --production reads the production from one
// folder and writes its reports into the folder it was started from).
void SetErrorFilePath(const std::string& path);
const std::string& ErrorFilePath();

// A fatal error raised while a wFatalTrap lives does not end the process and takes none of
// the fatal steps but the message on standard error: it throws wTrappedFatal, which the
// owner of the trap catches. The live reload loads a new script this way and keeps the
// production it had when the new one fails. The code between the trap and the error must
// hold what it makes in owners, so that the unwinding leaks nothing and leaves no
// half-changed state behind. Traps nest; the innermost catches.
struct wTrappedFatal : std::exception {
    explicit wTrappedFatal(wFatalReport r) : report(std::move(r)) {}
    const char* what() const noexcept override { return report.text.c_str(); }
    wFatalReport report;
};

class wFatalTrap {
public:
    wFatalTrap();
    ~wFatalTrap();
    wFatalTrap(const wFatalTrap&) = delete;
    wFatalTrap& operator=(const wFatalTrap&) = delete;
};

// "caption: text" as standard error shows a fatal error (the text alone without a caption),
// in UTF-8.
std::string DescribeFatal(const wFatalReport& report);

// Windows-1252 bytes to UTF-8; text that is already valid UTF-8 passes unchanged, so file
// names written by the host system print as they are.
std::string ToUtf8ForConsole(const std::string& text);
