/*
 * Keeps a process-wide flag saying whether a display exists, and shows an SDL error box only while
 * the flag is set.
 */
#include "platform/MessageBox.h"

#include <SDL.h>

namespace platform {
namespace {
bool gDisplayPresent = false;
}

void SetDisplayPresent(bool present) { gDisplayPresent = present; }
bool DisplayPresent() { return gDisplayPresent; }

void ShowErrorBox(const char* caption, const char* text) {
    if (!gDisplayPresent) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

}  // namespace platform
