#pragma once
// "Object3d": one node of a 3D scene graph (kind 10, a data object): its placement, its
// geometry type and its render options. Every Run rebuilds the node's local matrices from
// the Mvt (rotation, translation, scale).
//
// Parameters:
//   Mvt    required: the placement relative to the parent
//   type   required (missing: fatal, this object's name and "Type de l'objet3d non
//          specifie"): the geometry, by the type keywords below, each a case-insensitive
//          prefix of the value, tried in order (the last match makes the node)
//   r0     rendu, required by every type but Null: its polygon render list draws the node;
//          a rendu without one is refused ("rendu de type non polygone pour un objet
//          polygone")
//   pere   Object3d, optional: the parent, declared earlier in the part; this node is
//          appended to its children
//
// Type keywords: "Test" (the unit square of two triangles), "Sph", "Plaque", "_Sphere",
// "__Spherebis", "Cube", "_Cubebis", "Metaball", "Null" (a node without geometry); the
// parameters of the procedural and metaball types are in ProceduralTypes.h. A value that
// matches no keyword gives an object without a node: using it as the root of a Scene3d or
// as a parent is a fatal error naming it.

#include <memory>
#include <string>

#include "engine3d/Object.h"
#include "script/DemoObject.h"

class wMvtObject;
class wRendu;
struct w3dMorph;

class wObject3d : public wDemoParam {
public:
    void Init(wListParam& list) override;
    void Run() override;
    TypeParam GetType() const override { return TypeParamObject3d; }

    // The node, for use as a root or a parent (use names the user in the report); an object
    // without a node is refused with a fatal error naming it.
    w3dObject& NodeFor(const std::string& use) const;

    // The type keyword that makes the node of a type value: the last keyword that begins
    // it, or nullptr when none does.
    static const char* MatchType(const char* value);

    wMvtObject* mvt = nullptr;
    std::string typeText;
    std::unique_ptr<w3dObject> node;  // nullptr for a type that matches no keyword
    wObject3d* pere = nullptr;
    wRendu* r0 = nullptr;
    // Morphing on: the "Morph" Mvt, whose nine values every Run copies into the node's
    // morph values when the node has them (rotation, translation, scale triples).
    wMvtObject* morph = nullptr;
    w3dMorph* morphTarget = nullptr;
};

// The polygon render list of the rendu named by "r0", for the object being made (named
// name in the reports): required, and it must be a polygon list.
class w3dRenduListPoly;
w3dRenduListPoly* PolygonListOf(wObject3d& object, wListParam& list);
