#include "script/Factory.h"

#include <iterator>

#include "script/objects/ColorObject.h"
#include "script/DemoObject.h"
#include "script/effects/EffetGrille.h"
#include "script/effects/Bouboule.h"
#include "script/effects/DBouboule.h"
#include "script/effects/Designa.h"
#include "script/effects/Dvague.h"
#include "script/effects/Filament.h"
#include "script/effects/GrSpe.h"
#include "script/effects/Layer.h"
#include "script/effects/Line.h"
#include "script/effects/Setcolor.h"
#include "script/effects/Texte.h"
#include "script/effects/Tirelum.h"
#include "script/effects/Tortue.h"
#include "script/effects/Trash.h"
#include "script/EventObject.h"
#include "script/objects/GrilleObject.h"
#include "script/objects/MvtObject.h"
#include "script/NumberObject.h"
#include "script/ScriptText.h"
#include "script/objects/Spline2dObject.h"
#include "script/objects/Surface32Object.h"
#include "script/objects/Surface8Object.h"
#include "script/objects/TextObject.h"
#include "script/objects3d/Object3d.h"
#include "script/objects3d/Rendu.h"
#include "script/objects3d/Scene3d.h"

namespace {

// Tried in this order: the first row whose word begins the type word wins, so "numberA"
// is a Number and "Surface8x" a Surface8. Rows with nullptr await their object type
// ("Dspace" waits for the LightWave object loader).
const wFactoryRow kRows[] = {
    {"GrSpe", &Construct<wGrSpe>},
    {"Number", &Construct<wNumberObject>},
    {"Spline2d", &Construct<wSpline2dObject>},
    {"Grille", &Construct<wGrilleObject>},
    {"Surface32", &Construct<wSurface32Object>},
    {"Surface8", &Construct<wSurface8Object>},
    {"Color", &Construct<wColorObject>},
    {"Event", &Construct<wEventObject>},
    {"Mvt", &Construct<wMvtObject>},
    {"Object3d", &Construct<wObject3d>},
    {"rendu", &Construct<wRendu>},
    {"RadialBlur", nullptr},
    {"Texte", &Construct<wTexte>},
    {"EffetGrille", &Construct<wEffetGrille>},
    {"Scene3d", &Construct<wScene3d>},
    {"Filament", &Construct<wFilament>},
    {"Layer", &Construct<wLayer>},
    {"Voxel", nullptr},
    {"ParticulesFontaine", nullptr},
    {"ParticulesAttraction", nullptr},
    {"DBouboule", &Construct<wDBouboule>},
    {"Dspace", nullptr},
    {"Dvague", &Construct<wDvague>},
    {"Tortue", &Construct<wTortue>},
    {"bouboule", &Construct<wBouboule>},
    {"tirelum", &Construct<wTirelum>},
    {"setcolor", &Construct<wSetcolor>},
    {"Tunnel", nullptr},
    {"Line", &Construct<wLine>},
    {"designa", &Construct<wDesigna>},
    {"Trash", &Construct<wTrash>},
};

struct wParamRow {
    TypeParam type;
    wParamConstructor make;  // nullptr: not available yet
};

// The kinds that can be made on the fly from one value text. Mvt, rendu and Object3d
// cannot: a parameter of those kinds must name an object declared earlier in the part.
const wParamRow kParamRows[] = {
    {TypeParamColor, &ConstructParam<wColorObject>},
    {TypeParamNumber, &ConstructParam<wNumberObject>},
    {TypeParamSpline2d, &ConstructParam<wSpline2dObject>},
    {TypeParamSurface32, &ConstructParam<wSurface32Object>},
    {TypeParamSurface8, &ConstructParam<wSurface8Object>},
    {TypeParamGrille, &ConstructParam<wGrilleObject>},
    {TypeParamText, &ConstructParam<wTextObject>},
    {TypeParamEvent, &ConstructParam<wEventObject>},
};

}  // namespace

const wFactoryRow* FactoryRows() { return kRows; }
int FactoryRowCount() { return static_cast<int>(std::size(kRows)); }

const wFactoryRow* FindFactoryRow(const char* type) {
    for (const wFactoryRow& row : kRows) {
        if (StartsWithNoCase(type, row.typeWord)) return &row;
    }
    return nullptr;
}

wParamConstructor ParamConstructor(TypeParam type, bool& notYet) {
    notYet = false;
    for (const wParamRow& row : kParamRows) {
        if (row.type == type) {
            notYet = row.make == nullptr;
            return row.make;
        }
    }
    return nullptr;
}
