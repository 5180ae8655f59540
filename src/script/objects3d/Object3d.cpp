/*
 * Turns an Object3d's parameters into a scene-graph node. Init fetches the Mvt and the type text,
 * lets the matching maker build the node from its own parameters, then attaches the node under its
 * parent. Run refreshes the node's local matrices from the Mvt each frame, and copies the Morph
 * Mvt into the node when a maker has set up morphing.
 */
#include "script/objects3d/Object3d.h"

#include "engine3d/ObjectPolyTest.h"
#include "engine3d/ObjectSphere.h"
#include "engine3d/RenduListPoly.h"
#include "script/ListParam.h"
#include "script/NumberObject.h"
#include "script/ScriptLocation.h"
#include "script/ScriptText.h"
#include "script/objects/MvtObject.h"
#include "script/objects/TextObject.h"
#include "script/objects3d/MvtTransform.h"
#include "script/objects3d/ProceduralTypes.h"
#include "script/objects3d/Rendu.h"

namespace {

using wNodeMaker = std::unique_ptr<w3dObject> (*)(wObject3d& object, wListParam& list);

std::unique_ptr<w3dObject> MakeTest(wObject3d& object, wListParam& list) {
    return std::make_unique<w3dObjectPolyTest>(PolygonListOf(object, list));
}

std::unique_ptr<w3dObject> MakeNull(wObject3d&, wListParam&) { return std::make_unique<w3dObject>(); }

// The geometry types, in the order they are tried. A maker reads the type's own parameters
// (Numbers, read once) and its "r0".
struct wObject3dType {
    const char* keyword;
    wNodeMaker make;
};
const wObject3dType kTypes[] = {
    {"Test", &MakeTest},         {"Sph", &MakeSphNode},           {"Plaque", &MakePlaqueNode},
    {"_Sphere", &MakeSphereNode}, {"__Spherebis", &MakeSpherebisNode}, {"Cube", &MakeCubeNode},
    {"_Cubebis", &MakeCubebisNode}, {"Metaball", &MakeMetaballNode}, {"Null", &MakeNull},
};

// Scans the whole table, so a later keyword that also begins value replaces an earlier match; the
// result is nullptr when none does.
const wObject3dType* FindType(const char* value) {
    const wObject3dType* found = nullptr;
    for (const wObject3dType& t : kTypes) {
        if (StartsWithNoCase(value, t.keyword)) found = &t;
    }
    return found;
}

}  // namespace

const char* wObject3d::MatchType(const char* value) {
    const wObject3dType* t = FindType(value);
    return t ? t->keyword : nullptr;
}

w3dRenduListPoly* PolygonListOf(wObject3d& object, wListParam& list) {
    // The rendu is kept on the object before the check; a rendu whose type was not poly has no
    // list, which is a fatal error under the object's name.
    object.r0 = list.GetAs<wRendu>(TypeParamRendu, "r0");
    w3dRenduListPoly* l = object.r0->List();
    if (!l || l->IsNotPolygonList()) ScriptError(object.name, "rendu de type non polygone pour un objet polygone");
    return l;
}

void wObject3d::Init(wListParam& list) {
    wDemoObject::Init(list);
    mvt = list.GetAs<wMvtObject>(TypeParamMvt, "Mvt");
    wTextObject* type = list.GetOptionalAs<wTextObject>(TypeParamText, "type");
    if (!type) ScriptError(name, "Type de l'objet3d non specifie");
    typeText = type->text;
    while (!typeText.empty() && IsBlank(typeText.back())) typeText.pop_back();  // "type = Test }" keeps a blank
    // No match is not an error here: node stays null, and NodeFor reports it if the object is
    // later used as a root or a parent.
    if (const wObject3dType* t = FindType(typeText.c_str())) {
        if (!t->make) ScriptError(name + " (" + t->keyword + ")", "Type d'objet3d pas encore disponible");
        node = t->make(*this, list);
    }
    pere = list.GetOptionalAs<wObject3d>(TypeParamObject3d, "pere");
    // The parent must already have a node or NodeFor stops with an error; a child without a node
    // is simply not attached.
    if (pere && node) pere->NodeFor("pere de " + name).AttachChild(node.get());
}

w3dObject& wObject3d::NodeFor(const std::string& use) const {
    if (!node) {
        ScriptError(name + ": type \"" + typeText + "\" inconnu, refuse comme " + use, "Type de l'objet3d inconnu");
    }
    return *node;
}

void wObject3d::Run() {
    if (node) ObjectTransform(*mvt, node->local, node->localNormal);
    // morphTarget is set only by the _Sphere maker when validemorph is 1, so other types copy
    // nothing here.
    if (morph && morphTarget) {
        auto triple = [this](int k) {
            return vector(morph->numbers[k]->value, morph->numbers[k + 1]->value, morph->numbers[k + 2]->value);
        };
        morphTarget->rotation = triple(0);
        morphTarget->translation = triple(3);
        morphTarget->scale = triple(6);
    }
}
