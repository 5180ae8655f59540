/*
 * Draws the Texture picture onto the destination through the Grille object's grid. Init fetches
 * both required parameters and checks only the sizes already known. Run returns early without a
 * destination picture, then checks again before drawing, this time requiring a texture.
 */
#include "script/EffetGrille.h"

#include <string>

#include "gfx2d/Grid.h"
#include "script/GrilleObject.h"
#include "script/ListParam.h"
#include "script/ScriptLocation.h"
#include "script/Surface32Object.h"

void wEffetGrille::Init(wListParam& list) {
    wDemoObject::Init(list);
    texture = list.GetAs<wSurface32Object>(TypeParamSurface32, "Texture");
    grille = list.GetAs<wGrilleObject>(TypeParamGrille, "Grille");
    CheckSizes(false);
}

// At load time only what is already there is checked: a window or the frame gets its
// pixels later.
void wEffetGrille::CheckSizes(bool running) const {
    const wSurface32& tex = texture->picture;
    // While loading (running false), an empty texture passes. While running, an empty texture or a
    // smaller one such as 256 x 128 is fatal.
    if ((running || !tex.Empty()) && (tex.Empty() || tex.width < 256 || tex.height < 256)) {
        ScriptError("EffetGrille " + name + ": texture plus petite que 256 x 256", "Poser impossible");
    }
    const wSurface32* out = dest ? &dest->picture : nullptr;
    if (out && !out->Empty() && (out->width < wGrid::kAreaWidth || out->height < wGrid::kAreaHeight)) {
        ScriptError("EffetGrille " + name + ": destination plus petite que 512 x 256", "Poser impossible");
    }
}

void wEffetGrille::Run() {
    // An empty destination means no frame was given this time, so nothing is drawn.
    if (!dest || dest->picture.Empty()) return;
    CheckSizes(true);
    dest->picture.Poser(texture->picture, grille->grid);
}
