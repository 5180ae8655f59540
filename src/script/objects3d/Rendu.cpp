/*
 * Turns a rendu's parameters into a polygon render list. Init creates the list only for a poly
 * type, then reads each text option through keyword tables into the list's mode fields, checks the
 * texture and colour options, and keeps the Number and Mvt objects that vary per frame. Run copies
 * those into the list every frame, so scale, matrice and filaire can be animated. A rendu without
 * a list does nothing in Run.
 */
#include "script/objects3d/Rendu.h"

#include <initializer_list>

#include "engine3d/Rasterizer.h"
#include "script/ListParam.h"
#include "script/NumberObject.h"
#include "script/ScriptLocation.h"
#include "script/ScriptText.h"
#include "script/objects/ColorObject.h"
#include "script/objects/MvtObject.h"
#include "script/objects/Surface32Object.h"
#include "script/objects/TextObject.h"
#include "script/objects3d/MvtTransform.h"

namespace {

struct wKeyword {
    const char* word;
    int value;
};

// The text of a text parameter, or nullptr when the parameter is absent.
const char* TextParam(wListParam& list, const char* name) {
    wTextObject* t = list.GetOptionalAs<wTextObject>(TypeParamText, name);
    return t ? t->text.c_str() : nullptr;
}

// The value of the last keyword that begins text (keywords tried in order), or current
// when none does.
int MatchKeywords(const char* text, std::initializer_list<wKeyword> words, int current) {
    for (const wKeyword& k : words) {
        if (StartsWithNoCase(text, k.word)) current = k.value;
    }
    return current;
}

// Reads text parameter name into mode through the keywords; true when the parameter exists.
bool ReadMode(wListParam& list, const char* name, std::initializer_list<wKeyword> words, int& mode) {
    // An absent parameter, or text matching no keyword, leaves mode at the value it already holds.
    const char* text = TextParam(list, name);
    if (text) mode = MatchKeywords(text, words, mode);
    return text != nullptr;
}

bool NeedsTexture1(int type) {
    return type == w3dRenduListPoly::kTexture || type == w3dRenduListPoly::kTextureAdds ||
           type == w3dRenduListPoly::kMultiAddsAdds;
}

}  // namespace

// Parameters are read in the order of the table of Rendu.h.
void wRendu::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* type = TextParam(list, "type");
    if (!type) ScriptError(name, "Type de l'objet3d non specifie");
    // A non-poly type stops here: renduList_ stays null and no other parameter is read.
    if (!StartsWithNoCase(type, "poly")) return;
    renduList_ = std::make_unique<w3dRenduListPoly>();
    w3dRenduListPoly& l = *renduList_;
    l.name = name;
    ReadMode(list, "typerendu",
             {{"filaire", 1}, {"flat", 2}, {"flatadds", 3}, {"gouraud", 4}, {"texture", 5}, {"textureadds", 6},
              {"multiAddsAdds", 9}},
             l.typerendu);
    // Must follow typerendu, whose mode decides which textures are required.
    ReadTextures(list);
    ReadMode(list, "CalcNormal", {{"PointFirst", 1}, {"PolyFirst", 2}, {"PointAlways", 3}, {"PolyAlways", 4}},
             l.calcNormal);
    ReadMode(list, "TransformNormal", {{"Poly", 1}, {"Point", 2}, {"PolyPoint", 3}}, l.transformNormal);
    ReadMode(list, "Normalize", {{"First", 1}, {"Always", 2}}, l.normalize);
    ReadMode(list, "DeformPos", {{"SpikeFirst", 1}, {"SpikeAlways", 2}, {"Scale", 3}, {"rotate", 4}}, l.deformPos);
    // Read after DeformPos because only modes 3 and 4 require these objects; other modes leave
    // them null.
    if (l.deformPos == 3) scale = list.GetAs<wNumberObject>(TypeParamNumber, "scale");
    if (l.deformPos == 4) matrice = list.GetAs<wMvtObject>(TypeParamMvt, "matrice");
    ReadColours(list);
    const std::initializer_list<wKeyword> maps = {
        {"LinearFirst", 1}, {"SphericFirst", 2}, {"EnvMapAlways", 4}, {"TriFirst", 3}};
    ReadMode(list, "map1", maps, l.map1);
    ReadMode(list, "map2", maps, l.map2);
    ReadMode(list, "FaceVisible", {{"FaceVisibleExt", 0}, {"FaceVisibleInt", 1}, {"FaceVisibleIntExt", 2}},
             l.faceVisible);
    filaire = list.GetOptionalAs<wNumberObject>(TypeParamNumber, "filaire");
}

// The textures are checked here, once, so that a wrong picture is reported at this rendu's
// line; the rasterizers also refuse to read a picture that changes size later.
void wRendu::ReadTextures(wListParam& list) {
    w3dRenduListPoly& l = *renduList_;
    const bool multi = l.typerendu == w3dRenduListPoly::kMultiAddsAdds;
    // tex1 is required for texture, textureadds and multiAddsAdds and optional otherwise; tex2 is
    // required only for multiAddsAdds.
    tex1 = NeedsTexture1(l.typerendu) ? list.GetAs<wSurface32Object>(TypeParamSurface32, "tex1")
                                      : list.GetOptionalAs<wSurface32Object>(TypeParamSurface32, "tex1");
    tex2 = multi ? list.GetAs<wSurface32Object>(TypeParamSurface32, "tex2")
                 : list.GetOptionalAs<wSurface32Object>(TypeParamSurface32, "tex2");
    l.texture1 = tex1 ? &tex1->picture : nullptr;
    l.texture2 = tex2 ? &tex2->picture : nullptr;
    // The size check applies only where a texture is required; an optional texture is passed
    // through unchecked.
    if (NeedsTexture1(l.typerendu) && !raster::IsTexture256(l.texture1)) ScriptError(name, "Texture must be 256*256");
    if (multi && !raster::IsTexture256(l.texture2)) ScriptError(name, "Texture2 must be 256*256");
}

void wRendu::ReadColours(wListParam& list) {
    w3dRenduListPoly& l = *renduList_;
    // A color parameter marks the whole list as one uniform colour.
    if (wColorObject* c = list.GetOptionalAs<wColorObject>(TypeParamColor, "color")) {
        l.uniformColour = true;
        l.colour = c->color;
    }
    const bool calc = ReadMode(list, "CalcColor", {{"NormalFirst", 1}, {"NormalAlways", 2}, {"Uni", 3}}, l.calcColor);
    const bool type = ReadMode(list, "TypeColor", {{"Point", 1}, {"Poly", 2}, {"PolyPoint", 3}}, l.typeColor);
    // CalcColor and TypeColor must come together; either one alone is a fatal error.
    if (calc && !type) ScriptError(name, "TypeColor manquant");
    if (type && !calc) ScriptError(name, "CalcColor manquant");
}

void wRendu::Run() {
    if (!renduList_) return;
    // Recomputed every frame, so the overlay follows the filaire Number; an absent Number or a
    // value of 0 turns it off.
    renduList_->wireOverlay = filaire && filaire->value > 0.0f;
    if (scale) renduList_->scale = scale->value;
    // Only the placement matrix is rebuilt here; the normal-matrix form is not used for the
    // deformation.
    if (matrice) ObjectTransform(*matrice, renduList_->deformMatrix);
}
