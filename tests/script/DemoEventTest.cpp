/*
 * Tests how the demo script reads position events from text, how a position event fires, how
 * eventFactory copies events, and how wEventObject takes its event from a "val" parameter. Each
 * ReadEvent case passes a writable copy of the text, because the reader moves the char pointer
 * past what it consumed. Failures are caught through CatchFatal or EXPECT_FATAL, and their message
 * and caption are compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "FatalCatcher.h"
#include "ScriptTestSupport.h"
#include "script/DemoEvent.h"
#include "script/EventObject.h"

namespace {

// One reading case: the source text, the position it must give, and the text the pointer must be
// left at.
struct EventCase {
    const char* text;
    float value;
    const char* rest;  // what follows the event
};

// A position is the pattern times 64 plus the row. For example, posrow(2;16) gives 2*64+16 = 144
// and posrow(3;8) gives 200. In posrow(1 2;3) the pattern stops at the blank, so it is 1*64+3 =
// 67. The keyword is matched without regard to case.
TEST(DemoEventTest, ReadsPositionEventsAndMovesPastThem) {
    const EventCase cases[] = {
        {"posrow(2;16)", 144.0f, ""},
        {"posrow(0;0) |", 0.0f, " |"},
        {"posrow(1;0.5)x", 64.5f, "x"},
        {"posrow( 3; 8)", 200.0f, ""},
        {"POSROW(1;0)", 64.0f, ""},
        {"PosRow(0;100))", 100.0f, ")"},  // the row may exceed 63
        {"posrow(1 2;3)", 67.0f, ""},     // the pattern field reads like atoi
    };
    wDemoScript script;
    for (const EventCase& c : cases) {
        std::string text = c.text;
        char* p = text.data();
        std::unique_ptr<wDemoEvent> e;
        EXPECT_TRUE(script.ReadEvent(p, e)) << c.text;
        ASSERT_TRUE(e) << c.text;
        EXPECT_FLOAT_EQ(e->value, c.value) << c.text;
        // Position events report kind 2, and eventFactory below keys on that same value.
        EXPECT_EQ(e->GetKind(), 2);
        EXPECT_FALSE(e->fired);
        EXPECT_STREQ(p, c.rest) << c.text;
    }
}

// Events of other known types and a missing keyword get different messages, and only the second
// kind also carries the "script error" caption.
TEST(DemoEventTest, RefusesOtherEventsAndMalformedOnes) {
    struct Bad {
        std::string text;
        const char* message;
        const char* caption;
    };
    // 39 digits is the longest number text accepted, so a field made of '1' plus these 39 is one
    // character too many.
    const std::string field39(39, '1');
    const Bad cases[] = {
        {"zik(1;2)", "type d'event zik non reconnu", nullptr},
        {"ZIK(1;2)", "type d'event zik non reconnu", nullptr},
        {"time(3)", "type d'event zik non reconnu", nullptr},
        {"pos(1;2)", "Evenement non trouv\xe9", "script error"},
        {"", "Evenement non trouv\xe9", "script error"},
        {"posrow(1)", "point virgule (;) manquant dans l'evenement", nullptr},
        {"posrow(1;2", "parenthese fermante manquante dans l'evenement", nullptr},
        {"posrow(1" + field39 + ";0)", "nombre trop long dans l'evenement", nullptr},
        {"posrow(1;" + field39 + "0)", "nombre trop long dans l'evenement", nullptr},
    };
    wDemoScript script;
    for (const Bad& c : cases) {
        std::string text = c.text;
        char* p = text.data();
        std::unique_ptr<wDemoEvent> e;
        wFatalReport r = CatchFatal([&] { script.ReadEvent(p, e); });
        EXPECT_EQ(r.text, c.message) << c.text;
        if (c.caption) {
            EXPECT_EQ(r.caption, c.caption) << c.text;
        }
    }
    // 39 characters is the longest number text.
    std::string longest = "posrow(" + field39 + ";0)";
    char* p = longest.data();
    std::unique_ptr<wDemoEvent> e;
    script.ReadEvent(p, e);
    // With exactly 39 digits the event still reads through, and the pointer ends on the
    // terminating zero.
    EXPECT_EQ(*p, 0);
}

// Detect compares the global position with the event's value: it reports true only on the first
// call at or past it, and sets fired for good.
TEST(DemoEventTest, DetectFiresOnceAtOrAfterItsPosition) {
    wPosRawEvent atZero(0.0f);
    SetPosrow(0.0f);
    EXPECT_TRUE(atZero.Detect());
    EXPECT_FALSE(atZero.Detect());

    wPosRawEvent at200(200.0f);
    SetPosrow(100.0f);
    EXPECT_FALSE(at200.Detect());
    SetPosrow(300.0f);  // a jump past the position still fires, once
    EXPECT_TRUE(at200.Detect());
    EXPECT_TRUE(at200.fired);
    EXPECT_FALSE(at200.Detect());
    SetPosrow(0.0f);  // fired never goes back
    EXPECT_FALSE(at200.Detect());
    EXPECT_TRUE(at200.fired);
}

// An event whose kind is not 2, used to reach eventFactory's refusal.
class OtherEvent : public wDemoEvent {
public:
    bool Detect() override { return false; }
    int GetKind() const override { return 3; }
};

// The copy keeps the kind and the value but starts with fired cleared, so a copied event can fire
// again.
TEST(DemoEventTest, EventFactoryCopiesPositionEventsOnly) {
    wPosRawEvent e(96.5f);
    e.fired = true;
    std::unique_ptr<wDemoEvent> copy = eventFactory(e);
    EXPECT_EQ(copy->GetKind(), 2);
    EXPECT_FLOAT_EQ(copy->value, 96.5f);
    EXPECT_FALSE(copy->fired);
    OtherEvent other;
    EXPECT_FATAL(eventFactory(other), "eventFactory:type d'evenement non reconnu");
}

// Init takes its event from the VAL parameter, which is found here under two spellings. Its
// messages differ from those of ReadEvent and quote the lowercase type name.
TEST(DemoEventTest, EventObjectReadsItsValue) {
    wDemoScript script;
    wListParam list;
    list.Add("VAL", "posrow(2;16)");
    wEventObject ev;
    ev.Init(list);
    EXPECT_FLOAT_EQ(ev.event.value, 144.0f);
    EXPECT_EQ(ev.GetType(), TypeParamEvent);

    struct Bad {
        const char* value;
        const char* text;
    };
    const Bad cases[] = {
        {nullptr, "valeur du parametre non specifie"},
        {"Zik(1;2)", "type d'evenement 'zik' non reconnu"},
        {"time(1)", "type d'evenement 'time' non reconnu"},
        {"position(1;2)", "Evenement non trouv\xe9"},
    };
    for (const Bad& c : cases) {
        wListParam l;
        if (c.value) l.Add("val", c.value);
        wEventObject o;
        // With no parameter at all, Init stops with the missing-value message before any event
        // text is read.
        EXPECT_FATAL(o.Init(l), c.text) << (c.value ? c.value : "(none)");
    }
}

}  // namespace
