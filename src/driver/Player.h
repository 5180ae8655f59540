#pragma once
// Start-up, the main loop and shutdown of the player. Returns the process exit code: 3
// after an orderly end (fatal errors leave with 255 on their own).

#include "driver/Options.h"

int RunPlayer(const wPlayerOptions& options);
