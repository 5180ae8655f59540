#pragma once
// Helpers for the script tests: scripts loaded from text, one-part scripts run frame by
// frame, and a test effect that records the times it was run at.

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "FatalCatcher.h"
#include "TestPictures.h"
#include "gfx2d/Surface32.h"
#include "script/DemoObject.h"
#include "script/DemoScript.h"
#include "script/ListParam.h"
#include "script/NumberObject.h"
#include "script/Partie.h"
#include "shell/Input.h"
#include "shell/FileBuf.h"

namespace scripttest {

// Parses text as the script named name.
inline bool LoadScriptText(wDemoScript& script, const std::string& text, const char* name = "test.txt") {
    wFileBuf buf(static_cast<int>(text.size()));
    if (!text.empty()) std::memcpy(buf.GetData(), text.data(), text.size());
    return script.Load(buf, name);
}

// An effect (not a parameter object) that records the value of its time Number at every
// Run, and may ask for parameters in Init.
class wRecordingEffect : public wDemoObject {
public:
    void Init(wListParam& list) override {
        wDemoObject::Init(list);
        for (const char* p : numberParams) numbers.push_back(list.GetAs<wNumberObject>(TypeParamNumber, p));
    }
    void Run() override { runs.push_back(TimeValue()); }

    std::vector<const char*> numberParams;
    std::vector<wNumberObject*> numbers;
    std::vector<float> runs;
};

// Makes an effect of the test's own the way the factory makes objects, and lists it at the
// end of the current part.
inline wRecordingEffect* AddRecordingEffect(wDemoScript& script, const char* name, float start, float end,
                                            wListParam& list, std::vector<const char*> numberParams = {}) {
    auto effect = std::make_unique<wRecordingEffect>();
    effect->numberParams = std::move(numberParams);
    effect->dest = script.Default();
    SetCurrentObject(effect.get());
    effect->InitDemoObject(std::make_unique<wPosRawEvent>(start), std::make_unique<wPosRawEvent>(end), name);
    effect->Init(list);
    wRecordingEffect* raw = effect.get();
    GetCurrentPart()->PushBack(script.Adopt(std::move(effect)));
    return raw;
}

// Names of the objects of a part, in list order.
inline std::vector<std::string> ObjectNames(const partie& part) {
    std::vector<std::string> names;
    for (const wDemoObject* o : part.Objects()) names.push_back(o->name);
    return names;
}

// A script of one part made of the given object lines, each active over [0, 64) rows.
struct OnePartScript {
    explicit OnePartScript(const std::vector<std::string>& objects) {
        std::string text = "partie(posrow(0;0))\n";
        for (const std::string& o : objects) text += "[posrow(0;0) | posrow(64;0)] " + o + "\n";
        EXPECT_TRUE(LoadScriptText(script, text));
    }
    template <class T>
    T* Param(const char* name) {
        return static_cast<T*>(script.Parts()[0]->FindParam(name));
    }
    wDemoObject* Object(const std::string& name) {
        for (wDemoObject* o : script.Parts()[0]->Objects())
            if (o->name == name) return o;
        return nullptr;
    }
    // One frame at music position time (rows). The first call runs a frame at 0 first, so
    // that the part starts at 0 and objects' times are music positions.
    void Frame(float time) {
        if (!started) {
            started = true;
            Frame(0.0f);
        }
        SetPosrow(time);
        script.Run(&frame, time);
    }
    bool started = false;
    wDemoScript script;
    wSurface32 frame{512, 256};
};

// Loads a one-part script that must stop with a fatal error, and returns the report.
inline wFatalReport LoadFails(const std::vector<std::string>& objects) {
    return CatchFatal([&] { OnePartScript s(objects); });
}

// A script whose parts start at the given rows, each holding one recording effect over
// [0, end) named fx0, fx1, ...
struct PartsScript {
    explicit PartsScript(const std::vector<int>& starts, float end = 64) {
        std::string text;
        for (int s : starts) text += "partie(posrow(0;" + std::to_string(s) + "))\n";
        LoadScriptText(script, text);
        for (size_t i = 0; i < starts.size(); ++i) {
            SetCurrentPart(script.Parts()[i].get());
            wListParam none;
            effects.push_back(AddRecordingEffect(script, ("fx" + std::to_string(i)).c_str(), 0, end, none));
        }
    }
    // Runs the frame at position at, as the player does.
    void Run(float at) {
        SetPosrow(at);
        script.Run(&frame, at);
    }
    wDemoScript script;
    std::vector<wRecordingEffect*> effects;
    wSurface32 frame{512, 256};
};

inline void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
}

}  // namespace scripttest
