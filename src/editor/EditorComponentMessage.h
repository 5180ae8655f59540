#pragma once
// A message of the editor's interface: the name of the command a button sends, which the
// editor compares, and the event that made it ("_NONE", "_OVER", "_LCLIC", "_RCLIC" or
// "_MCLIC"). Both are zero-terminated texts in fixed slots: 256 bytes in all, copied by
// value into the interface's queue.

#include <cstring>

struct wEditorComponentMessage {
    static constexpr int kTextSize = 128;

    char name[kTextSize] = {};
    char event[kTextSize] = {};

    // Copies text (null: the empty text), cut to 127 bytes.
    void SetName(const char* text) { CopyText(name, text); }
    void SetEvent(const char* text) { CopyText(event, text); }
    // Exact comparison of the name.
    bool Is(const char* command) const { return std::strcmp(name, command) == 0; }

private:
    static void CopyText(char (&slot)[kTextSize], const char* text) {
        const std::size_t n = text ? strnlen(text, kTextSize - 1) : 0;
        if (n) std::memcpy(slot, text, n);
        slot[n] = 0;
    }
};
static_assert(sizeof(wEditorComponentMessage) == 256);
