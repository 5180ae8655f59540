#pragma once
// The messages of one editor frame: the buttons clicked in the previous frame and the
// command flags raised for this one, handled in order and then emptied. A hundred slots,
// made once; messages beyond them in the same frame are dropped.

#include <array>

#include "editor/EditorComponentMessage.h"

class wEditorMessageQueue {
public:
    static constexpr int kSlots = 100;

    // Appends a copy of message; false, and nothing kept, when the slots are full.
    bool Push(const wEditorComponentMessage& message);
    // The same for a message made of a name and an event.
    bool Push(const char* name, const char* event = "_NONE");
    void Clear() { count_ = 0; }

    int Count() const { return count_; }
    const wEditorComponentMessage& operator[](int i) const { return slots_[static_cast<std::size_t>(i)]; }
    const wEditorComponentMessage* begin() const { return slots_.data(); }
    const wEditorComponentMessage* end() const { return slots_.data() + count_; }

private:
    std::array<wEditorComponentMessage, kSlots> slots_{};
    int count_ = 0;
};
