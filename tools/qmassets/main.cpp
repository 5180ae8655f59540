// qmassets OUTDIR: writes the pictures of the bundled production into OUTDIR as loose
// files (gfx/tex/plasma.tga, gfx/fonds/mire.jpg, cool/0.tga, font/a.jpg, fontbig/a.jpg, ...), ready for
// the archive tool. Every picture is drawn with integer arithmetic and fixed seeds, so
// every run writes the same bytes. The LightWave objects (objects/pomu.lwo, ...) and the
// editor's skin (editor/editor.ini, its pictures and button files) are written too.
#include <cstdio>
#include <string>

#include "Backgrounds.h"
#include "Digits.h"
#include "FontGlyphs.h"
#include "Materials.h"
#include "Objects.h"
#include "OutputFiles.h"
#include "Skin.h"
#include "Space.h"
#include "Sprites.h"
#include "Terrain.h"
#include "Textures.h"
#include "Title.h"
#include "TitleFont.h"

namespace {

void WriteTexture(OutputFiles& out, const std::string& stem, const wSurface32& picture) {
    out.Write("|gfx\\tex\\" + stem + ".tga", picture);
    out.Write("|gfx\\tex\\" + stem + ".jpg", picture);
}

void WriteAll(OutputFiles& out) {
    WriteTexture(out, "plasma", MakePlasmaTexture());
    WriteTexture(out, "checker", MakeCheckerTexture());
    WriteTexture(out, "marble", MakeMarbleTexture());
    WriteTexture(out, "logo", MakeLogoTexture());
    out.Write("|gfx\\tex\\tech.jpg", MakeTechTexture());
    out.Write("|gfx\\tex\\chrome.jpg", MakeChromeTexture());
    out.Write("|gfx\\tex\\nebula.jpg", MakeNebulaTexture());

    out.Write("|gfx\\fonds\\mire.jpg", MakeLoadingScreen());
    out.Write("|gfx\\fonds\\sky.jpg", MakeSkyBackground());
    out.Write("|gfx\\fonds\\sunset.jpg", MakeSunsetBackground());
    out.Write("|gfx\\maps\\bump.tga", MakeBumpMap());

    const wSurface32 height = MakeTerrainHeight();
    out.Write("|gfx\\maps\\voxhaut.tga", height);
    out.Write("|gfx\\maps\\voxcol.jpg", MakeTerrainColour(height));
    out.Write("|gfx\\maps\\voxsky.jpg", MakeTerrainSky());

    out.Write("|gfx\\sprites\\flare.tga", MakeFlareSprite());
    out.Write("|gfx\\sprites\\ball.tga", MakeBallSprite());
    out.Write("|gfx\\sprites\\spark.tga", MakeSparkSprite());
    out.Write("|gfx\\sprites\\leaf.tga", MakeLeafSprite());
    out.Write("|gfx\\sprites\\filament.tga", MakeFilamentPicture());

    for (int d = 0; d <= 9; ++d) out.Write("|cool\\" + std::to_string(d) + ".tga", MakeDigit(d));

    for (const FontGlyph& g : FontGlyphs()) out.Write("|font\\" + g.stem + ".jpg", MakeFontGlyph(g.c));
    for (const FontGlyph& g : FontGlyphs()) out.Write("|fontbig\\" + g.stem + ".jpg", MakeTitleGlyph(g.c));

    WriteObjects(out);

    WriteEditorSkin(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qmassets OUTDIR\n");
        return 2;
    }
    OutputFiles out(argv[1]);
    WriteAll(out);
    for (const OutputFiles::Written& w : out.List()) std::printf("%s %ju\n", w.name.c_str(), w.bytes);
    return 0;
}
