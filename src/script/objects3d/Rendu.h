#pragma once
// "rendu": the render options of 3D objects (kind 9, a data object). A "type" beginning
// with "poly" makes a polygon render list (w3dRenduListPoly) set from the other parameters;
// any other type leaves the rendu without a list, and a polygon object refuses it.
//
// Parameters (text values are case-insensitive prefixes tried in the order given, a later
// match overriding an earlier one):
//   type             required; "poly..." makes the list
//   typerendu        filaire 1, flat 2, flatadds 3, gouraud 4, texture 5, textureadds 6,
//                    multiAddsAdds 9 (gouraud fills like flat)
//   tex1, tex2       Surface32, 256 x 256: tex1 required by texture, textureadds and
//                    multiAddsAdds, tex2 by multiAddsAdds
//   CalcNormal       PointFirst 1, PolyFirst 2, PointAlways 3, PolyAlways 4
//   TransformNormal  Poly 1, Point 2, PolyPoint 3
//   Normalize        First 1, Always 2
//   DeformPos        SpikeFirst 1, SpikeAlways 2, Scale 3 (Number "scale" required),
//                    rotate 4 (Mvt "matrice" required)
//   color            Color: every triangle in that colour
//   CalcColor        NormalFirst 1, NormalAlways 2, Uni 3; needs TypeColor
//   TypeColor        Point 1, Poly 2, PolyPoint 3; needs CalcColor
//   map1, map2       LinearFirst 1, SphericFirst 2, EnvMapAlways 4, TriFirst 3
//   FaceVisible      FaceVisibleExt 0, FaceVisibleInt 1, FaceVisibleIntExt 2
//   filaire          Number: the triangles' edges are drawn over them while it is above 0
// Every Run copies "filaire", "scale" and the "matrice" motion into the list.

#include <memory>

#include "engine3d/RenduListPoly.h"
#include "script/DemoObject.h"

class wMvtObject;
class wNumberObject;
class wSurface32Object;

class wRendu : public wDemoParam {
public:
    void Init(wListParam& list) override;
    void Run() override;
    TypeParam GetType() const override { return TypeParamRendu; }

    // The render list, or nullptr for a rendu whose type is not "poly".
    w3dRenduListPoly* List() const { return renduList_.get(); }

    wNumberObject* filaire = nullptr;
    wNumberObject* scale = nullptr;
    wMvtObject* matrice = nullptr;
    wSurface32Object* tex1 = nullptr;
    wSurface32Object* tex2 = nullptr;

private:
    void ReadTextures(wListParam& list);
    void ReadColours(wListParam& list);

    std::unique_ptr<w3dRenduListPoly> renduList_;
};
