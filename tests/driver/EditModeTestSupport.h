#pragma once
// A driver in edit mode for the editor's tests: headless video and a fake music, the
// generated skin as the data folder, a script of a test's own with its spline files in a
// scratch folder, and frames run as the player runs them (events drained, flags cleared).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DriverTestSupport.h"
#include "FatalCatcher.h"
#include "GeneratedAssets.h"
#include "TestFiles.h"
#include "driver/DD.h"
#include "driver/Editor.h"
#include "driver/WindowEvents.h"
#include "editor/EditorInterface.h"
#include "script/EditorSpline.h"
#include "shell/FileBuf.h"
#include "shell/Input.h"

// The text of a spline file: header, "count loop period", then per key its time line (type
// 0, smooth) and its values.
inline std::string SplineText(const char* header, float period, const std::vector<std::pair<float, std::vector<float>>>& keys) {
    char line[512];
    std::snprintf(line, sizeof line, "%s\n%d 0 %f\n", header, static_cast<int>(keys.size()), period);
    std::string s = line;
    for (const auto& k : keys) {
        std::snprintf(line, sizeof line, "%f 0.000000 0.000000 0.000000 0\n", k.first);
        s += line;
        for (size_t c = 0; c < k.second.size(); ++c) {
            std::snprintf(line, sizeof line, c + 1 < k.second.size() ? "%f " : "%f\n", k.second[c]);
            s += line;
        }
    }
    return s;
}

class EditModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(GeneratedAssetsDir().empty()) << "qmassets failed or is not built";
        SetDataPath((GeneratedAssetsDir().string() + "/").c_str());
        Input() = wInputState();
        Display().Init(640, 480, 32);
        editor = std::make_unique<wEditor>();
    }
    void TearDown() override {
        editor.reset();
        Display().Kill();
        SetDataPath("");
        Input() = wInputState();
    }

    // A file of the scratch folder, by its absolute name.
    std::string Path(const std::string& name) const { return dir / name; }
    void Write(const std::string& name, const std::string& text) const { WriteText(Path(name), text); }
    std::string ReadFile(const std::string& name) const {
        const Bytes b = ReadBytes(Path(name));
        return std::string(b.begin(), b.end());
    }
    // Loads a script; "@" in it stands for the scratch folder.
    void LoadScript(std::string text) {
        for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir.path().string());
        Write("script.txt", text);
        editor->script.Load(Path("script.txt").c_str());
    }

    // One frame as the player runs it.
    void Frame() {
        DrainWindowEvents();
        editor->Run(Input().Messages);
        Input().ClearMessages();
    }
    void Raise(wCommand c) {
        Input().Messages[c] = true;
        Frame();
    }
    void EnterEditMode() {
        Raise(EDIT_MODE);
        ASSERT_EQ(editor->mode, wEditor::kModeEdit);
    }
    // Moves the edit position there as the arrows would, and lists its objects.
    void GoTo(float position) {
        editor->editOrder = static_cast<int>(position / 64);
        editor->editRow = position - static_cast<float>(editor->editOrder) * 64.0f;
        editor->ScanObjects();
    }
    void Select(const std::string& name) {
        for (int i = 0; i < editor->NbObject; ++i) {
            if (editor->Objects[static_cast<size_t>(i)]->name == name) editor->ChangeObjectTo(i);
        }
        ASSERT_EQ(SelectedName(), name);
    }
    std::string SelectedName() const {
        return editor->NbObject ? editor->Objects[static_cast<size_t>(editor->NumSelectedObject)]->name : "";
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const auto& o : editor->Objects) n.push_back(o->name);
        return n;
    }

    // Mouse events, as the window reports them.
    void Mouse(platform::EventType type, int x, int y, int buttons, platform::Key key = platform::Key::None) {
        platform::InputEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.buttons = buttons;
        e.key = key;
        backends.video->Inject(e);
    }
    void MoveTo(int x, int y, int buttons = 0) { Mouse(platform::EventType::MouseMove, x, y, buttons); }
    // A drag with one button from (x, y) by (dx, dy): press, one frame, move, one frame,
    // release, one frame.
    void Drag(int x, int y, int dx, int dy, bool right = false) {
        const int bit = right ? platform::kButtonRight : platform::kButtonLeft;
        const platform::Key key = right ? platform::Key::MouseRight : platform::Key::MouseLeft;
        MoveTo(x, y);
        Mouse(platform::EventType::MouseDown, x, y, bit, key);
        Frame();
        MoveTo(x + dx, y + dy, bit);
        Frame();
        Mouse(platform::EventType::MouseUp, x, y, 0, key);
        Frame();
    }
    // Clicks the button that sends message: press for one frame (it queues), release for
    // the next (the queue is handled).
    void Click(const std::string& message) {
        for (const auto& c : editor->editorInterface->components) {
            if (c->messageName != message) continue;
            const int x = c->px + c->width / 2, y = c->py + c->height / 2;
            MoveTo(x, y);
            Mouse(platform::EventType::MouseDown, x, y, platform::kButtonLeft, platform::Key::MouseLeft);
            Frame();
            Mouse(platform::EventType::MouseUp, x, y, 0, platform::Key::MouseLeft);
            MoveTo(2, 2);
            Frame();
            return;
        }
        ADD_FAILURE() << "no button sends " << message;
    }

    DriverBackends backends;
    ScratchDir dir{"qm_edit"};
    std::unique_ptr<wEditor> editor;
};
