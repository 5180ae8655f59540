/*
 * Builds the procedural and metaball nodes for Object3d. Each maker pulls its type's Numbers by
 * name, runs each one once and copies its value, then fetches the polygon list from r0 and
 * constructs the node. Later changes to those Numbers do not reach the node. Morphing is switched
 * on by validemorph, which also stores the Morph Mvt on the object.
 */
#include "script/objects3d/ProceduralTypes.h"

#include <string>

#include "engine3d/FixedPoint.h"
#include "engine3d/ObjectCube.h"
#include "engine3d/ObjectMetaball.h"
#include "engine3d/ObjectPolyPlaque.h"
#include "engine3d/ObjectPolySph.h"
#include "engine3d/ObjectSphere.h"
#include "script/Expression.h"
#include "script/ListParam.h"
#include "script/NumberObject.h"
#include "script/ScriptLocation.h"
#include "script/objects/MvtObject.h"
#include "script/objects3d/Object3d.h"

namespace {

// The Number is required; Run is called here so the value is current at Init, and only the copied
// float is returned.
float Value(wListParam& list, const char* name) {
    wNumberObject* n = list.GetAs<wNumberObject>(TypeParamNumber, name);
    n->Run();
    return n->value;
}

// Integer parameters go through fixed::SatTrunc on the float value.
int IntValue(wListParam& list, const char* name) { return fixed::SatTrunc(Value(list, name)); }

// "validemorph": exactly 1 turns morphing on, which needs the Mvt "Morph".
bool Morphing(wObject3d& object, wListParam& list) {
    // Compared exactly: 0.999 or 2 leaves morphing off, and Morph is not even looked up.
    if (Value(list, "validemorph") != 1.0f) return false;
    object.morph = list.GetAs<wMvtObject>(TypeParamMvt, "Morph");
    return true;
}

w3dSphereShape SphereShape(wListParam& list) {
    w3dSphereShape s;
    s.taillex = Value(list, "taillex");
    s.tailley = Value(list, "tailley");
    s.taillez = Value(list, "taillez");
    s.posx = Value(list, "posx");
    s.posy = Value(list, "posy");
    s.posz = Value(list, "posz");
    s.nbh = IntValue(list, "nbh");
    s.rayon = Value(list, "rayon");
    return s;
}

w3dCubeShape CubeSizes(wListParam& list) {
    w3dCubeShape c;
    c.taillex = Value(list, "taillex");
    c.tailley = Value(list, "tailley");
    c.taillez = Value(list, "taillez");
    return c;
}

void CubePosition(wListParam& list, w3dCubeShape& c) {
    c.posx = Value(list, "posx");
    c.posy = Value(list, "posy");
    c.posz = Value(list, "posz");
}

}  // namespace

std::unique_ptr<w3dObject> MakeSphNode(wObject3d& object, wListParam& list) {
    w3dSphParams p;
    p.c1 = Value(list, "c1");
    p.c2 = Value(list, "c2");
    p.c3 = Value(list, "c3");
    p.c4 = Value(list, "c4");
    p.c5 = Value(list, "c5");
    p.c6 = Value(list, "c6");
    p.init = IntValue(list, "init");
    p.stop = IntValue(list, "stop");
    p.bevel = IntValue(list, "bevel");
    return std::make_unique<w3dObjectPolySph>(PolygonListOf(object, list), p);
}

std::unique_ptr<w3dObject> MakePlaqueNode(wObject3d& object, wListParam& list) {
    w3dPlaqueParams p;
    // Read only when present; otherwise typecoeff keeps the default from w3dPlaqueParams.
    if (list.GetOptional(TypeParamNumber, "typecoeff")) p.typecoeff = IntValue(list, "typecoeff");
    p.dir = IntValue(list, "dir");
    // Checked before the remaining parameters are read, so a bad dir is reported before any later
    // parameter.
    if (p.dir < 0 || p.dir > 5) {
        ScriptError(object.name + ": dir " + std::to_string(p.dir), "Direction de Plaque inconnue (0 a 5)");
    }
    p.nbx = IntValue(list, "nbx");
    p.Nby = IntValue(list, "Nby");
    p.posx = IntValue(list, "posx");
    p.posy = IntValue(list, "posy");
    p.posz = IntValue(list, "posz");
    p.t1 = Value(list, "t1");
    p.t2 = Value(list, "t2");
    p.bevel = IntValue(list, "bevel");
    // The node also receives RndNext as a function pointer.
    return std::make_unique<w3dObjectPolyPlaque>(PolygonListOf(object, list), p, &RndNext);
}

std::unique_ptr<w3dObject> MakeSphereNode(wObject3d& object, wListParam& list) {
    const w3dSphereShape shape = SphereShape(list);
    const bool morph = Morphing(object, list);
    auto node = std::make_unique<w3dObjectSphere>(PolygonListOf(object, list), shape, morph);
    // morphTarget points into the node's own morph member; it stays valid while object.node owns
    // the node, and Run copies the Morph values into it.
    if (morph) object.morphTarget = &node->morph;
    return node;
}

std::unique_ptr<w3dObject> MakeSpherebisNode(wObject3d& object, wListParam& list) {
    const w3dSphereShape shape = SphereShape(list);
    // The result is dropped: Morph is still fetched and stored when validemorph is 1, but
    // morphTarget stays null, so Run copies nothing for this type.
    Morphing(object, list);
    const int nbobj = IntValue(list, "nbobj");
    const float ecart = Value(list, "ecart");
    return std::make_unique<w3dObjectSpherebis>(PolygonListOf(object, list), shape, nbobj, ecart);
}

std::unique_ptr<w3dObject> MakeCubeNode(wObject3d& object, wListParam& list) {
    w3dCubeShape c = CubeSizes(list);
    CubePosition(list, c);
    return std::make_unique<w3dObjectCube>(PolygonListOf(object, list), c);
}

std::unique_ptr<w3dObject> MakeCubebisNode(wObject3d& object, wListParam& list) {
    w3dCubeShape c = CubeSizes(list);
    // nbobj is read between the sizes and the position, following this type's parameter order.
    const int nbobj = IntValue(list, "nbobj");
    CubePosition(list, c);
    const float ecart = Value(list, "ecart");
    // Same as __Spherebis: the Morph Mvt may be stored but is never copied into the node.
    Morphing(object, list);
    return std::make_unique<w3dObjectCubebis>(PolygonListOf(object, list), c, nbobj, ecart);
}

std::unique_ptr<w3dObject> MakeMetaballNode(wObject3d& object, wListParam& list) {
    const int mode = IntValue(list, "mode");
    // Valid modes are 0 to w3DMetaball::kModes - 1; anything else is a fatal error naming the
    // object.
    if (mode < 0 || mode >= w3DMetaball::kModes) {
        ScriptError(object.name + ": mode " + std::to_string(mode), "Mode de Metaball inconnu (0 a 4)");
    }
    return std::make_unique<w3dObjectMetaball>(PolygonListOf(object, list), mode);
}
