#pragma once
// Events: points on the music's time line, in rows (pattern position x 64 + row). A part
// starts on its start event, objects are active between two events, and a Number may switch
// to another value when an event fires.

#include <memory>

class wDemoEvent {
public:
    virtual ~wDemoEvent() = default;
    // One-shot: true on the first call at or after the event's position.
    virtual bool Detect() = 0;
    // The event's kind; 2 is the position event, the only kind there is.
    virtual int GetKind() const = 0;

    bool fired = false;
    float value = -1.0f;  // position in rows; -1 until parsed
};

// The position event "posrow(P;R)": value = P * 64 + R.
class wPosRawEvent : public wDemoEvent {
public:
    static constexpr int kKind = 2;

    wPosRawEvent() = default;
    explicit wPosRawEvent(float v) { value = v; }

    bool Detect() override;
    int GetKind() const override { return kKind; }
};

// The current music position in rows, read by Detect. The driver sets it every frame.
void SetPosrow(float posrow);
float GetPosrow();

// Largest number text inside an event ("posrow(" P ";" R ")"), in characters.
inline constexpr int kMaxEventNumberLength = 39;

// Parses the text that follows "posrow(" at p: blanks, P up to ';', blanks, R up to ')'.
// P reads like atoi, R like atof. On success stores P * 64 + R in value, moves p past the
// ')' and returns nullptr; otherwise returns the fault ("point virgule (;) manquant", ...)
// and leaves p unchanged. p points into a zero-terminated text: nothing is read past it.
const char* ParsePosRowFields(const char*& p, float& value);

// A new event of the same kind and value as e (the events of objects made on the fly).
// Only position events can be copied; any other kind is a fatal error.
std::unique_ptr<wDemoEvent> eventFactory(const wDemoEvent& e);
