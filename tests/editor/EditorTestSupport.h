#pragma once
// Shared by the editor's tests: the generated font and skin as the data folder, skins of
// the tests' own with hand-made pictures, and pictures compared pixel by pixel.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FatalCatcher.h"
#include "GeneratedAssets.h"
#include "TestFiles.h"
#include "TestPictures.h"
#include "gfx2d/Font.h"
#include "gfx2d/Surface32.h"
#include "shell/FileBuf.h"
#include "shell/Input.h"

// A picture of one colour.
inline wSurface32 Solid(int w, int h, wPixel32 c) {
    wSurface32 s(w, h);
    s.Clear(c);
    return s;
}

// Pixels (x, y) of a and b in the rectangle [x1, x2) x [y1, y2) that differ.
inline int DifferentPixels(const wSurface32& a, const wSurface32& b, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) n += !(a.At(x, y) == b.At(x, y));
    return n;
}

inline wSurface32 CopyOf(const wSurface32& s) {
    wSurface32 c(s.width, s.height);
    c.Copy(s, 0, 0);
    return c;
}

// The generated assets as the data folder ('|' names resolve there, on the disk).
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(GeneratedAssetsDir().empty()) << "qmassets failed or is not built";
        SetDataPath((GeneratedAssetsDir().string() + "/").c_str());
        Input() = wInputState();
    }
    void TearDown() override {
        SetDataPath("");
        Input() = wInputState();
    }

    // The generated font, loaded as the interface loads it.
    static std::string FontDir() { return (GeneratedAssetsDir() / "font").string(); }
};

// A skin of a test's own, in a scratch data folder: editor/editor.ini, the cursor, and
// buttons with hand-made pictures; backgrounds and font are the generated ones.
class TestSkin {
public:
    struct Button {
        std::string name;  // file stem
        int px = 0, py = 0;
        std::string label;
        std::string message;
        int onOff = 0;
        wSurface32 normal, over, clic;
    };

    explicit TestSkin(const std::string& prefix = "qm_skin") : dir_(prefix) {}

    const std::filesystem::path& Dir() const { return dir_.path(); }
    std::string DataPath() const { return dir_.path().string() + "/"; }

    void Add(const Button& b) { buttons_.push_back(b); }
    // Extra lines appended to editor.ini (a later key never wins: look-ups take the first).
    std::string skinExtra;
    std::string balance = "[SkinR]\n256\n[SkinV]\n256\n[SkinB]\n256\n";

    // Writes every file; buttons listed by names (a name may repeat).
    void Write(const std::vector<std::string>& order = {}) const {
        const std::filesystem::path gen = GeneratedAssetsDir();
        const std::string ed = (gen / "editor").string();
        WriteText(dir_.path() / "editor" / "editor.ini",
                  "[skin_haut]\n" + ed + "/skin_haut.tga\n[skin_left]\n" + ed + "/skin_left.tga\n" +
                      "[help_screen]\n" + ed + "/help.tga\n" + balance + "[Font]\n" + (gen / "font").string() +
                      "\n[interface]\n|editor\\list.ini\n" +
                      "[Xmousex]\n10\n[Ymousex]\n100\n[Xmousey]\n110\n[Ymousey]\n100\n" +
                      "[Xactive]\n6\n[Yactive]\n20\n[Xcurobj]\n6\n[Ycurobj]\n234\n" +
                      "[Xpos]\n10\n[Ypos]\n50\n[Xrow]\n10\n[Yrow]\n62\n[Xtime]\n10\n[Ytime]\n74\n" +
                      "[Xspl3d]\n10\n[Yspl3d]\n86\n" + skinExtra);
        std::filesystem::copy_file(gen / "editor" / "souris.tga", dir_.path() / "editor" / "souris.tga",
                                   std::filesystem::copy_options::overwrite_existing);
        std::vector<std::string> names = order;
        if (names.empty())
            for (const Button& b : buttons_) names.push_back(b.name);
        std::string list = "[NbComponent]\n" + std::to_string(names.size()) + "\n";
        for (size_t i = 0; i < names.size(); ++i) {
            list += "[Component" + std::to_string(i) + "]\n|editor\\" + names[i] + ".ini\n";
        }
        WriteText(dir_.path() / "editor" / "list.ini", list);
        for (const Button& b : buttons_) WriteButton(b);
    }

private:
    void WriteButton(const Button& b) const {
        const std::filesystem::path ed = dir_.path() / "editor";
        b.normal.SaveTga((ed / (b.name + "_n.tga")).c_str());
        b.over.SaveTga((ed / (b.name + "_o.tga")).c_str());
        b.clic.SaveTga((ed / (b.name + "_c.tga")).c_str());
        WriteText(ed / (b.name + ".ini"),
                  "[Font]\n" + (GeneratedAssetsDir() / "font").string() + "\n[Normal]\n|editor\\" + b.name +
                      "_n.tga\n[Over]\n|editor\\" + b.name + "_o.tga\n[Clic]\n|editor\\" + b.name +
                      "_c.tga\n[Px]\n" + std::to_string(b.px) + "\n[Py]\n" + std::to_string(b.py) +
                      "\n[OnOff]\n" + std::to_string(b.onOff) + "\n[Label]\n" + b.label + "\n[Message]\n" +
                      b.message + "\n");
    }

    ScratchDir dir_;
    std::vector<Button> buttons_;
};
