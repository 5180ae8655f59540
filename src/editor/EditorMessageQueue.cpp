/*
 * Appends messages in order into the fixed slots. Once count_ reaches 100, both overloads refuse
 * and change nothing until Clear.
 */
#include "editor/EditorMessageQueue.h"

bool wEditorMessageQueue::Push(const wEditorComponentMessage& message) {
    if (count_ >= kSlots) return false;
    slots_[static_cast<std::size_t>(count_++)] = message;
    return true;
}

bool wEditorMessageQueue::Push(const char* name, const char* event) {
    if (count_ >= kSlots) return false;
    // The slot is filled in place; the Set calls rewrite its terminators, so leftover text from an
    // earlier message is not shown.
    wEditorComponentMessage& m = slots_[static_cast<std::size_t>(count_++)];
    m.SetName(name);
    m.SetEvent(event);
    return true;
}
