/*
 * Keeps a script's parts, every object and the two built-ins, along with the process-wide current
 * script, part and object that loading and parameter lookups read. MakeDemoObject builds each
 * object from the factory and hands it to the script. Run, once per frame, moves to the next part
 * when that part's start event fires, then runs the current part. Seek and ScanObjects work out,
 * through PartIndexAt and PartStart, where a run from the start would stand at a music position.
 */
#include "script/DemoScript.h"

#include <algorithm>
#include <utility>

#include "gfx2d/Surface32.h"
#include "script/DemoObject.h"
#include "script/EditorSpline.h"
#include "script/EventObject.h"
#include "script/Factory.h"
#include "script/NumberObject.h"
#include "script/ScriptLocation.h"
#include "script/objects/Surface32Object.h"

namespace {
// Written by the setters below and by the script's own methods; code with no script pointer reads
// them through the getters.
wDemoScript* g_currentScript = nullptr;
partie* g_currentPart = nullptr;
wDemoObject* g_currentObject = nullptr;

// The built-ins have an empty window (-1, -1): the part loop never runs them.
void InitBuiltIn(wDemoObject& o, const char* name) {
    o.InitDemoObject(std::make_unique<wPosRawEvent>(-1.0f), std::make_unique<wPosRawEvent>(-1.0f), name);
}
}  // namespace

wDemoScript* GetCurrentScript() { return g_currentScript; }
partie* GetCurrentPart() { return g_currentPart; }
wDemoObject* GetCurrentObject() { return g_currentObject; }
void SetCurrentScript(wDemoScript* script) { g_currentScript = script; }
void SetCurrentPart(partie* part) { g_currentPart = part; }
void SetCurrentObject(wDemoObject* object) { g_currentObject = object; }

wDemoScript::wDemoScript() {
    // Becoming current before the built-ins are made lets the constructor of default take this
    // script's t as its time Number.
    g_currentScript = this;
    g_currentPart = nullptr;
    g_currentObject = nullptr;
    t_ = std::make_unique<wNumberObject>();
    t_->SetConstant(0.0f);
    InitBuiltIn(*t_, "t");
    // While t itself was being made, t_ was still null, so its time came out null; t's time Number
    // is t.
    t_->time = t_.get();
    default_ = std::make_unique<wSurface32Object>();
    InitBuiltIn(*default_, "default");
}

wDemoScript::~wDemoScript() {
    // The frame belongs to the driver: forget it before anything is released.
    default_->picture = wSurface32();
    // Only a script that is still current clears the globals, so destroying the other script after
    // a Swap leaves the playing one current.
    if (g_currentScript == this) {
        g_currentScript = nullptr;
        g_currentPart = nullptr;
        g_currentObject = nullptr;
    }
}

// The returned pointer stays valid while the script lives: growing objects_ moves the unique_ptrs,
// not the objects.
wDemoObject* wDemoScript::Adopt(std::unique_ptr<wDemoObject> object) {
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

partie* wDemoScript::AddPart(std::unique_ptr<wDemoEvent> start) {
    auto part = std::make_unique<partie>(std::move(start), t_.get());
    // Every part lists the built-ins first, so parameters can name them.
    part->PushBack(t_.get());
    part->PushBack(default_.get());
    parts_.push_back(std::move(part));
    g_currentPart = parts_.back().get();
    return g_currentPart;
}

wDemoObject* wDemoScript::MakeDemoObject(const char* type, const char* name, wListParam& list,
                                         std::unique_ptr<wDemoEvent> debut, std::unique_ptr<wDemoEvent> fin) {
    const wFactoryRow* row = FindFactoryRow(type);
    if (!row) ScriptError(type, "Type d'objet demo non pr\xe9vu");
    if (!row->make) {
        ScriptError(std::string(type) + " (" + row->typeWord + ")",
                    "Type d'objet demo pas encore disponible");
    }
    std::unique_ptr<wDemoObject> object = row->make();
    // The defaults go in before Init, so the optional time and dest parameters replace them;
    // parameter objects get no default picture.
    object->time = t_.get();
    if (!object->IsParam()) object->dest = default_.get();
    g_currentObject = object.get();
    object->InitDemoObject(std::move(debut), std::move(fin), name);
    object->Init(list);
    return Adopt(std::move(object));
}

void wDemoScript::Run(wSurface32* dest, float time) {
    // Events compare the position the script runs at.
    SetPosrow(time);
    t_->value = time;
    if (!parts_.empty()) {
        if (!commence_) {
            // The first part starts on the first frame, whatever its own start event says.
            commence_ = true;
            currentIndex_ = 0;
            currentPart_ = parts_[0].get();
            currentPart_->starttime = time;
        } else if (currentIndex_ + 1 < static_cast<int>(parts_.size()) &&
                   parts_[static_cast<size_t>(currentIndex_) + 1]->debut->Detect()) {
            // At most one change per frame; only the next part's event is polled.
            ++currentIndex_;
            // Detect fires on the first poll at or after its position, so a start that has already
            // passed changes the part on the next frame. With starts 0, 64, 32, part 2 follows
            // part 1 one frame later.
            currentPart_ = parts_[static_cast<size_t>(currentIndex_)].get();
            currentPart_->starttime = time;
        }
    }
    g_currentPart = currentPart_;
    t_->value = time;
    if (dest) {
        // Effects draw into default; without a frame it is empty, which EffetGrille, for one,
        // treats as nothing to draw.
        default_->picture = *dest;
    } else {
        default_->picture = wSurface32();
    }
    if (currentPart_) currentPart_->Run(dest, time);
}

int wDemoScript::PartIndexAt(float posrow) const {
    int index = 0;
    // Part 0 is the fallback, and the scan stops at the first later start beyond posrow. Starts 0,
    // 10, 8, 20 give 2 at posrow 15, but 0 at posrow 9, although part 2 starts at 8.
    for (size_t i = 1; i < parts_.size() && parts_[i]->debut->value <= posrow; ++i) index = static_cast<int>(i);
    return index;
}

void wDemoScript::Seek(float posrow) {
    SetPosrow(posrow);
    if (parts_.empty()) return;
    const int index = PartIndexAt(posrow);
    // Parts after the index are re-armed, since Run polls only the next part's start event; those
    // up to it are marked fired.
    for (size_t i = 0; i < parts_.size(); ++i) parts_[i]->debut->fired = static_cast<int>(i) <= index;
    commence_ = true;
    currentIndex_ = index;
    currentPart_ = parts_[static_cast<size_t>(index)].get();
    // This is the part's start position, not posrow, so object windows count rows as they would in
    // a run from the start.
    currentPart_->starttime = PartStart(index);
    g_currentPart = currentPart_;
    // Number switches and the Event objects they poll fire again when reached.
    for (const std::unique_ptr<wDemoObject>& o : objects_) {
        if (auto* number = dynamic_cast<wNumberObject*>(o.get())) {
            number->switched = false;
        } else if (auto* event = dynamic_cast<wEventObject*>(o.get())) {
            event->event.fired = false;
        }
    }
}

void wDemoScript::Swap(wDemoScript& other) {
    std::swap(t_, other.t_);
    std::swap(default_, other.default_);
    std::swap(parts_, other.parts_);
    std::swap(objects_, other.objects_);
    std::swap(currentPart_, other.currentPart_);
    std::swap(currentIndex_, other.currentIndex_);
    std::swap(commence_, other.commence_);
    // The globals follow the exchanged content: this script and its current part, with no object
    // being initialised.
    g_currentScript = this;
    g_currentPart = currentPart_;
    g_currentObject = nullptr;
}

float wDemoScript::PartStart(int index) const {
    float start = 0.0f;
    // Starts 0, 10, 8: index 2 gives max(10, 8) = 10, which matches Run, since Run reaches part 2
    // only after part 1.
    for (int i = 1; i <= index; ++i) start = std::max(start, parts_[static_cast<size_t>(i)]->debut->value);
    return start;
}

void wDemoScript::ScanObjects(std::vector<std::unique_ptr<wEditorSpline>>& Objects, float posrow) {
    if (parts_.empty()) return;
    // The part that plays at posrow, its windows in rows since that part's start.
    const int index = PartIndexAt(posrow);
    const float partStart = PartStart(index);
    const float rel = posrow - partStart;
    for (wDemoObject* o : parts_[static_cast<size_t>(index)]->Objects()) {
        // Only parameter objects count, and windows are half-open: debut 0 and fin 64 hold rel 0
        // up to 63.9 but not 64.
        if (!o->IsParam() || !(o->debut->value <= rel && rel < o->fin->value)) continue;
        auto* param = static_cast<wDemoParam*>(o);
        TypeParam kind = param->GetType();
        if (kind != TypeParamNumber && kind != TypeParamSpline2d && kind != TypeParamMvt) continue;
        if (std::unique_ptr<wEditorSpline> entry = param->MakeEditorSpline()) {
            entry->starttime += partStart;  // the music position where its time is 0
            Objects.push_back(std::move(entry));
        }
    }
}
