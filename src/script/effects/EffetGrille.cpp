#include "script/effects/EffetGrille.h"

#include <string>

#include "gfx2d/Grid.h"
#include "script/objects/GrilleObject.h"
#include "script/ListParam.h"
#include "script/ScriptLocation.h"
#include "script/objects/Surface32Object.h"

void wEffetGrille::Init(wListParam& list) {
    wDemoObject::Init(list);
    texture = list.GetAs<wSurface32Object>(TypeParamSurface32, "Texture");
    grille = list.GetAs<wGrilleObject>(TypeParamGrille, "Grille");
    CheckSizes();
}

// Checked once, at load time, on what is already there: a picture too small for the grid
// is refused, naming the object. A window or the frame gets its pixels later; if one of them
// is too small on some frame, Poser draws nothing on that frame (a silent size check, like
// the blits'), so a window that shrinks for a while never stops a running production.
void wEffetGrille::CheckSizes() const {
    const wSurface32& tex = texture->picture;
    if (!tex.Empty() && (tex.width < 256 || tex.height < 256)) {
        ScriptError("EffetGrille " + name + ": texture plus petite que 256 x 256", "Poser impossible");
    }
    const wSurface32* out = dest ? &dest->picture : nullptr;
    if (out && !out->Empty() && (out->width < wGrid::kAreaWidth || out->height < wGrid::kAreaHeight)) {
        ScriptError("EffetGrille " + name + ": destination plus petite que 512 x 256", "Poser impossible");
    }
}

void wEffetGrille::Run() {
    if (!dest) return;
    dest->picture.Poser(texture->picture, grille->grid);
}
