/*
 * Hands out the one process-wide input state, built on the first call to Input.
 */
#include "shell/Input.h"

wInputState& Input() {
    static wInputState state;
    return state;
}
