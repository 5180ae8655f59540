#pragma once
// The system's modal message box. It can only be shown while a display exists; the display
// backend says so through SetDisplayPresent.

namespace platform {

void SetDisplayPresent(bool present);
bool DisplayPresent();

// Shows an OK box with the stop icon and waits until it is closed. Texts in UTF-8.
void ShowErrorBox(const char* caption, const char* text);

}  // namespace platform
