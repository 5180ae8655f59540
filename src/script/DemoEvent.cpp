#include "script/DemoEvent.h"

#include <cstring>

#include "script/ScriptLocation.h"
#include "script/ScriptText.h"

namespace {
float g_posrow = 0.0f;

// Copies the field that starts at p and ends before stop into out (at most
// kMaxEventNumberLength characters). The field also ends at the end of the text and at
// `also` (the closing parenthesis for the pattern field, so that a ';' further on the line
// is never taken for the event's own). Returns the fault, or nullptr with end on the stop.
const char* ReadField(const char* p, char stop, char also, char (&out)[kMaxEventNumberLength + 1],
                      const char*& end, const char* missing) {
    const char* q = p;
    while (*q && *q != stop && *q != also) ++q;
    if (*q != stop) return missing;
    size_t n = static_cast<size_t>(q - p);
    if (n > static_cast<size_t>(kMaxEventNumberLength)) return "nombre trop long dans l'evenement";
    std::memcpy(out, p, n);
    out[n] = 0;
    end = q;
    return nullptr;
}
}  // namespace

void SetPosrow(float posrow) { g_posrow = posrow; }
float GetPosrow() { return g_posrow; }

bool wPosRawEvent::Detect() {
    if (fired) return false;
    if (g_posrow >= value) {
        fired = true;
        return true;
    }
    return false;
}

const char* ParsePosRowFields(const char*& p, float& value) {
    char pattern[kMaxEventNumberLength + 1];
    char row[kMaxEventNumberLength + 1];
    const char* q = p;
    SkipBlanks(q);
    const char* end = nullptr;
    if (const char* fault = ReadField(q, ';', ')', pattern, end, "point virgule (;) manquant dans l'evenement")) {
        return fault;
    }
    q = end + 1;
    SkipBlanks(q);
    if (const char* fault = ReadField(q, ')', ')', row, end, "parenthese fermante manquante dans l'evenement")) {
        return fault;
    }
    value = static_cast<float>(ToIntLikeAtoi(pattern) * 64.0 + ToDoubleLikeAtof(row));
    p = end + 1;
    return nullptr;
}

std::unique_ptr<wDemoEvent> eventFactory(const wDemoEvent& e) {
    if (e.GetKind() != wPosRawEvent::kKind) {
        ScriptError("eventFactory:type d'evenement non reconnu");
    }
    return std::make_unique<wPosRawEvent>(e.value);
}
