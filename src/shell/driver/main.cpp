#include <cstdio>

// The player's entry point; the start-up sequence and main loop arrive with the driver.
int main() {
    std::puts("quillmarsh: the player is not built yet");
    return 0;
}
