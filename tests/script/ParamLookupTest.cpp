/*
 * Checks how parameters are found by name while a script loads. wListParam holds name/value pairs,
 * and a request of a given kind returns the named object of the current part, one of the built-ins
 * t and default, or a new object made at the head of the part and named after the asking object
 * plus the parameter. Names match without case and lose trailing blanks, and effects never answer
 * a lookup. The part keeps an index that must give the same first match as a walk of its list.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "FatalCatcher.h"
#include "ScriptTestSupport.h"
#include "script/objects/ColorObject.h"
#include "script/DemoScript.h"
#include "script/NumberObject.h"
#include "script/objects/Surface32Object.h"

using scripttest::AddRecordingEffect;
using scripttest::LoadScriptText;
using scripttest::ObjectNames;
using scripttest::wRecordingEffect;

namespace {

const char* kPart = "partie(posrow(0;0))\n";

// With duplicate names the first pair wins. An empty value comes back as "" rather than null, and
// an absent name as nullptr.
TEST(ParamLookupTest, GetValueFindsTheFirstPairIgnoringCase) {
    wListParam list;
    list.Add("Val", "first");
    list.Add("VAL", "second");
    list.Add("x", "");
    EXPECT_STREQ(list.GetValue("val"), "first");
    EXPECT_STREQ(list.GetValue("X"), "");
    EXPECT_EQ(list.GetValue("y"), nullptr);
    EXPECT_EQ(list.Capacity(), 100);
}

TEST(ParamLookupTest, MissingParameters) {
    wDemoScript script;
    wListParam list;
    list.Add("a", "1");
    EXPECT_EQ(list.GetOptional(TypeParamNumber, "b"), nullptr);
    // Get on a missing name is fatal, with the name as the report text, whereas GetOptional
    // returns null.
    wFatalReport r = CatchFatal([&] { list.Get(TypeParamNumber, "b"); });
    EXPECT_EQ(r.text, "b");
    EXPECT_EQ(r.caption, "Le param\xe8tre manque");
}

TEST(ParamLookupTest, BuiltInsAreFoundByNameInEveryPart) {
    wDemoScript script;
    ASSERT_TRUE(LoadScriptText(script, std::string(kPart) +
                                           "[posrow(0;0)|posrow(1;0)] Number n {val=1, Time = T, DEST=Default}\n"
                                           "partie(posrow(1;0))\n"
                                           "[posrow(0;0)|posrow(1;0)] Color c {val=rgb(1;2;3), dest=default, time=t}\n"));
    // Each part holds only t, default and the declared object, so "T" and "Default" found the
    // built-ins without anything being made.
    for (const auto& part : script.Parts()) {
        wDemoObject* o = part->Objects().back();
        EXPECT_EQ(o->time, script.T());
        EXPECT_EQ(o->dest, script.Default());
        EXPECT_EQ(part->Objects().size(), 3u);  // nothing made on the fly
    }
}

TEST(ParamLookupTest, ValueNamingNoObjectMakesOneAtTheHeadOfThePart) {
    wDemoScript script;
    ASSERT_TRUE(LoadScriptText(script, std::string(kPart) +
                                           "[posrow(0;0)|posrow(1;0)] Number speed {val=3}\n"
                                           "[posrow(1;0)|posrow(2;0.5)] Color fond {val=rgb(1;1;1), time = 2 }\n"));
    const partie& part = *script.Parts()[0];
    // time = 2 names no object, so a Number "fondtime" is made at the head of the part. It takes
    // fond's range, from posrow(1;0) = 64 to posrow(2;0.5) = 2 * 64 + 0.5 = 128.5, and runs on t.
    EXPECT_EQ(ObjectNames(part), (std::vector<std::string>{"fondtime", "t", "default", "speed", "fond"}));
    auto* made = static_cast<wNumberObject*>(part.Objects().front());
    EXPECT_EQ(made->GetType(), TypeParamNumber);
    EXPECT_FLOAT_EQ(made->value, 2.0f);
    EXPECT_FLOAT_EQ(made->debut->value, 64.0f);
    EXPECT_FLOAT_EQ(made->fin->value, 128.5f);
    EXPECT_FLOAT_EQ(made->starttime, 64.0f);
    EXPECT_EQ(made->time, script.T());
    EXPECT_EQ(part.FindParam("fond")->time, made);
}

TEST(ParamLookupTest, EffectsGetTheirOwnNumbersUnlessTheValueNamesOne) {
    wDemoScript script;
    ASSERT_TRUE(LoadScriptText(script, std::string(kPart) + "[posrow(0;0)|posrow(1;0)] Number Speed {val=3}\n"));
    wListParam a, b, c;
    a.Add("zoom", "2");
    b.Add("zoom", "2");
    c.Add("zoom", "speed");
    wRecordingEffect* fxA = AddRecordingEffect(script, "fxA", 0, 64, a, {"zoom"});
    wRecordingEffect* fxB = AddRecordingEffect(script, "fxB", 0, 64, b, {"ZOOM"});
    wRecordingEffect* fxC = AddRecordingEffect(script, "fxC", 0, 64, c, {"zoom"});
    const partie& part = *script.Parts()[0];
    // Each made Number goes to the head of the list, so fxB's comes before fxA's, and it keeps the
    // parameter's spelling. fxC's "speed" names Speed, so nothing is made for it.
    EXPECT_EQ(ObjectNames(part),
              (std::vector<std::string>{"fxBZOOM", "fxAzoom", "t", "default", "Speed", "fxA", "fxB", "fxC"}));
    EXPECT_NE(fxA->numbers[0], fxB->numbers[0]);
    EXPECT_EQ(fxC->numbers[0], part.FindParam("speed"));
    EXPECT_FLOAT_EQ(fxB->numbers[0]->value, 2.0f);
}

TEST(ParamLookupTest, BlanksAtTheEndOfAValueDoNotHideTheObjectItNames) {
    wDemoScript script;
    ASSERT_TRUE(LoadScriptText(script, std::string(kPart) +
                                           "[posrow(0;0)|posrow(1;0)] Number speed {val=3}\n"
                                           "[posrow(0;0)|posrow(1;0)] Color c {val=rgb(1;2;3), time = speed\t , dest = default }\n"));
    const partie& part = *script.Parts()[0];
    // "speed\t " loses its trailing tab and space and finds speed, so no object is made.
    EXPECT_EQ(ObjectNames(part), (std::vector<std::string>{"t", "default", "speed", "c"}));
    EXPECT_EQ(part.FindParam("c")->time, part.FindParam("speed"));
    EXPECT_EQ(part.FindParam("c")->dest, script.Default());
}

TEST(ParamLookupTest, EffectsAreNeverFoundByName) {
    wDemoScript script;
    ASSERT_TRUE(LoadScriptText(script, kPart));
    wListParam none, asks;
    AddRecordingEffect(script, "other", 0, 64, none);
    asks.Add("zoom", "other");
    wRecordingEffect* fx = AddRecordingEffect(script, "fx", 0, 64, asks, {"zoom"});
    // The effect named other is skipped, so a Number fxzoom is made, and "other" read as a
    // constant gives 0.
    EXPECT_EQ(fx->numbers[0]->name, "fxzoom");
    EXPECT_FLOAT_EQ(fx->numbers[0]->value, 0.0f);  // "other" read as a constant
}

TEST(ParamLookupTest, KindMismatchAndKindsThatCannotBeMade) {
    {
        wDemoScript script;
        wFatalReport r = CatchFatal([&] {
            LoadScriptText(script,
                           std::string(kPart) + "[posrow(0;0)|posrow(1;0)] Color c {val=rgb(1;2;3)}\n"
                                                "[posrow(0;0)|posrow(1;0)] Number n {val=1, time=C}\n",
                           "s.txt");
        });
        // The report cites the file and line of the asking object, then the name. Naming a Color
        // where a Number is wanted is fatal.
        EXPECT_EQ(r.text, "s.txt(3): C");
        EXPECT_EQ(r.caption, "L'objet n'est pas du bon type");
    }
    // These kinds cannot be made on the fly, so a value that names nothing is fatal for them.
    for (TypeParam kind : {TypeParamMvt, TypeParamRendu, TypeParamObject3d, static_cast<TypeParam>(8)}) {
        wDemoScript script;
        ASSERT_TRUE(LoadScriptText(script, kPart));
        wListParam list;
        list.Add("m", "nothing");
        wFatalReport r = CatchFatal([&] { AddRecordingEffect(script, "fx", 0, 64, list); list.Get(kind, "m"); });
        EXPECT_EQ(r.text, "cr\xe9" "ation du parametre failed") << kind;
    }
}

TEST(ParamLookupTest, CreateParamMakesEmptyObjectsOfTheKind) {
    for (TypeParam kind : {TypeParamColor, TypeParamNumber, TypeParamSurface32, TypeParamEvent}) {
        // CreateParam gives a fresh, unnamed parameter object of the requested kind.
        std::unique_ptr<wDemoParam> p = wListParam::CreateParam(kind);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->GetType(), kind);
        EXPECT_TRUE(p->IsParam());
        EXPECT_TRUE(p->name.empty());
    }
}

TEST(ParamLookupTest, LookupOutsideLoadingIsFatal) {
    // With no part loading, even a name that is present in the list is fatal.
    wDemoScript script;  // no part
    wListParam list;
    list.Add("x", "1");
    EXPECT_NE(CatchFatal([&] { list.Get(TypeParamNumber, "x"); }).text, "");
}

// The index answers exactly as the walk from the head of the list would, whatever the
// order of insertions at the head and at the end.
TEST(ParamLookupTest, IndexKeepsTheFirstMatchOrderOfTheList) {
    class Effect : public wDemoObject {
        void Run() override {}
    };
    wNumberObject t;
    partie part(std::make_unique<wPosRawEvent>(0.0f), &t);
    // The part keeps raw pointers, so owned holds the objects alive until the test ends.
    std::vector<std::unique_ptr<wDemoObject>> owned;
    std::mt19937 rng(7);
    // Case variants, a dotted name and the built-in name t test the index against matching that
    // ignores case. The fixed seed makes the run repeatable.
    const char* names[] = {"a", "A", "b", "B.x", "c", "t"};
    for (int i = 0; i < 400; ++i) {
        std::unique_ptr<wDemoObject> o;
        if (rng() % 3 == 0) o = std::make_unique<Effect>();
        else o = std::make_unique<wNumberObject>();
        o->name = names[rng() % std::size(names)];
        if (rng() % 2) part.PushFront(o.get());
        else part.PushBack(o.get());
        owned.push_back(std::move(o));
        // The check runs after every insertion, since a head insertion may change which object
        // matches first.
        for (const char* n : names) ASSERT_EQ(part.FindParam(n), part.FindParamByWalk(n)) << i << " " << n;
    }
}

}  // namespace
