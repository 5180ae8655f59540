#pragma once
// SDL key codes to the platform's key enum.

#include <cstdint>

#include "platform/InputEvent.h"

namespace platform {

// Key::None for keys the system does not use.
Key KeyFromSdlKeycode(std::int32_t keycode);

}  // namespace platform
