// The editor's skin readers on arbitrary text: the skin configuration, the button list and
// a button file, separated by zero bytes in the input (a part left out keeps a valid
// default). The pictures and the font they may name exist in a scratch data folder; the
// interface is built and runs one frame of its lines and buttons.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "editor/EditorInterface.h"
#include "gfx2d/Surface32.h"
#include "shell/FileBuf.h"
#include "shell/Input.h"

namespace {

namespace fs = std::filesystem;

// A glyph picture of the generated font (8 x 12 JPEG), used for every character.
const unsigned char kGlyph[] = {
#include "fuzz_skin_glyph.inc"
};

const char* kDefaults[3] = {
    "[skin_haut]\n|editor\\up.tga\n[skin_left]\n|editor\\left.tga\n[help_screen]\n|editor\\up.tga\n"
    "[SkinR]\n256\n[SkinV]\n300\n[SkinB]\n200\n[Font]\n|font\n[interface]\n|editor\\list.ini\n"
    "[Xmousex]\n10\n[Ymousex]\n100\n[Xmousey]\n110\n[Ymousey]\n100\n[Xactive]\n6\n[Yactive]\n20\n"
    "[Xcurobj]\n6\n[Ycurobj]\n234\n[Xpos]\n10\n[Ypos]\n50\n[Xrow]\n10\n[Yrow]\n62\n[Xtime]\n10\n"
    "[Ytime]\n74\n[Xspl3d]\n10\n[Yspl3d]\n86\n",
    "[NbComponent]\n2\n[Component0]\n|editor\\b.ini\n[Component1]\n|editor\\b.ini\n",
    "[Font]\n|font\n[Normal]\n|editor\\button.tga\n[Over]\n|editor\\button.tga\n[Clic]\n"
    "|editor\\small.tga\n[Px]\n10\n[Py]\n10\n[OnOff]\n1\n[Label]\nab+\n[Message]\nNEXT_ROW\n",
};

void WriteFile(const fs::path& p, const void* data, size_t size) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Picture(const fs::path& p, int w, int h) {
    wSurface32 s(w, h);
    s.Clear(wPixel32(40, 90, 200));
    s.SaveTga(p.c_str());
}

// The scratch data folder, made once: pictures, cursor, font.
const fs::path& DataFolder() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("qm_fuzz_skin_" + std::to_string(::getpid()));
        fs::create_directories(d / "editor");
        fs::create_directories(d / "font");
        Picture(d / "editor" / "up.tga", 64, 32);
        Picture(d / "editor" / "left.tga", 32, 64);
        Picture(d / "editor" / "souris.tga", 5, 7);
        Picture(d / "editor" / "button.tga", 30, 16);
        Picture(d / "editor" / "small.tga", 9, 40);
        const char* specials[] = {"point", "2point", "slach", "anti_slach", "plus", "moins", "under", "mult"};
        for (const char* s : specials) WriteFile(d / "font" / (std::string(s) + ".jpg"), kGlyph, sizeof kGlyph);
        for (char c = '0'; c <= '9'; ++c) WriteFile(d / "font" / (std::string(1, c) + ".jpg"), kGlyph, sizeof kGlyph);
        for (char c = 'a'; c <= 'z'; ++c) WriteFile(d / "font" / (std::string(1, c) + ".jpg"), kGlyph, sizeof kGlyph);
        SetDataPath((d.string() + "/").c_str());
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = DataFolder();
    const char* names[3] = {"editor.ini", "list.ini", "b.ini"};
    size_t start = 0;
    for (int part = 0; part < 3; ++part) {
        const fs::path p = dir / "editor" / names[part];
        if (start <= size) {
            const uint8_t* zero =
                start < size ? static_cast<const uint8_t*>(std::memchr(data + start, 0, size - start)) : nullptr;
            const size_t end = zero ? static_cast<size_t>(zero - data) : size;
            WriteFile(p, size ? data + start : nullptr, end - start);
            start = end + 1;
        } else {
            WriteFile(p, kDefaults[part], std::strlen(kDefaults[part]));
        }
    }
    static wSurface32 up(640, 224), left(128, 256), frame(512, 256);
    RunCatchingFatal([&] {
        wEditorInterface ui(&up, &left, &frame);
        Input().mouse.x = 300;
        Input().mouse.y = 300;
        ui.MouseInfo();
        const char* objects[] = {"zoom", "camera"};
        ui.ActiveObjects(objects, 2, "zoom");
        ui.XmInfo(0x1f, 12, 3.5f);
        ui.Spl3DInfo('T');
        ui.EnableSpl1DButtons(false);
        for (int bg = 0; bg < 3; ++bg) ui.RunInterfaceComponent(&up, 20, 20, bg);
    });
    return 0;
}
