#pragma once
// What the window reports between frames, turned into the process-wide input state: the
// quit and grab flags, the mouse, and the command flags bound to keys.

#include "platform/InputEvent.h"

// Applies one event to Input().
void HandleWindowEvent(const platform::InputEvent& event);

// Drains every pending event of the video backend.
void DrainWindowEvents();

// The key bindings of the command flags, for --help and the README.
const char* CommandKeysHelp();
