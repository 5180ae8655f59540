/*
 * Helpers shared by the two particle objects over wBouboule. Init reads the Numbers, checks the
 * count and gathers the sprites before calling the system's initialiser. Run then passes the
 * current position, time and speed. Numbers used only at Init are passed as their values then;
 * those kept as pointers are reread every Run.
 */
#include "script/effects/Particules.h"

#include <cstdio>
#include <string>

#include "effects/EffectMath.h"
#include "script/ListParam.h"
#include "script/NumberObject.h"
#include "script/ScriptLocation.h"
#include "script/objects/Surface32Object.h"

namespace {

wNumberObject* Number(wListParam& list, const char* name) { return list.GetAs<wNumberObject>(TypeParamNumber, name); }

// Dereferences all three Numbers, so each one must be set.
vector Vector(wNumberObject* const (&n)[3]) { return vector(n[0]->value, n[1]->value, n[2]->value); }

// The particle count of nbpart; more than the system holds is refused, naming the object.
int Count(const std::string& type, const std::string& name, const wNumberObject* nbpart) {
    const int n = TruncToInt32(nbpart->value);
    // An INT32_MIN result from a value that is not below zero is refused as well, so a count that
    // truncation maps to INT32_MIN cannot slip under the limit. Negative counts pass this check.
    if (n > wBouboule::kMaxParticules || (n == INT32_MIN && !(nbpart->value < 0.0f))) {
        char value[64];
        // %.0f prints the value without decimals, so 2500000.4 shows as 2500000.
        std::snprintf(value, sizeof value, "%.0f", static_cast<double>(nbpart->value));
        ScriptError(type + " " + name + ": nbpart " + value + ", plus de " +
                        std::to_string(wBouboule::kMaxParticules) + " particules",
                    "Particules impossible");
    }
    return n;
}

// The first sprite ("image", or nothing) and, when nbImg is greater than 1, "image1",
// "image2", ... while their number plus one does not exceed nbImg.
wSurface32 FirstImage(wListParam& list) {
    const auto* image = list.GetOptionalAs<wSurface32Object>(TypeParamSurface32, "image");
    return image ? image->picture : wSurface32();
}

void AddImages(wListParam& list, const wNumberObject* nbImg, wBouboule& systeme) {
    const float count = nbImg->value;
    // With nbImg = 3, k runs 1 and 2 and fetches image1 and image2. With nbImg at 1 or below none
    // are fetched, and never more than image19 whatever the count.
    for (int k = 1; k <= 19 && static_cast<float>(k + 1) <= count; ++k) {
        const std::string param = "image" + std::to_string(k);
        systeme.addImg(list.GetAs<wSurface32Object>(TypeParamSurface32, param.c_str())->picture);
    }
}

}  // namespace

void wParticulesFontaine::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* axes[3][2] = {{"posx", "velx"}, {"posy", "vely"}, {"posz", "velz"}};
    for (int k = 0; k < 3; ++k) {
        pos[k] = Number(list, axes[k][0]);
        vel[k] = Number(list, axes[k][1]);
    }
    const wNumberObject* duree = Number(list, "duree");
    const wNumberObject* nbpart = Number(list, "nbpart");
    const wNumberObject* fric = Number(list, "fric");
    const wNumberObject* mas = Number(list, "mas");
    const wNumberObject* elas = Number(list, "Elas");
    flux = Number(list, "flux");
    const wNumberObject* nbImg = Number(list, "nbImg");
    vitesse = Number(list, "vitesse");
    // The first sprite goes to the initialiser, and the numbered sprites are added after it by
    // AddImages.
    systeme.InitFontaine(Count("ParticulesFontaine", name, nbpart), duree->value, Vector(pos), Vector(vel),
                         FirstImage(list), fric->value, mas->value, elas->value);
    AddImages(list, nbImg, systeme);
}

void wParticulesFontaine::Run() {
    if (!dest) return;
    // flux and vitesse are truncated every frame, so a flux of 2.7 gives 2 particles per row.
    systeme.RunFontaine(dest->picture, Vector(pos), TimeValue(), TruncToInt32(flux->value), Vector(vel),
                        TruncToInt32(vitesse->value));
}

void wParticulesAttraction::Init(wListParam& list) {
    wDemoObject::Init(list);
    pos[0] = Number(list, "posx");
    pos[1] = Number(list, "posy");
    pos[2] = Number(list, "posz");
    const wNumberObject* borne = Number(list, "borne");
    const wNumberObject* nbpart = Number(list, "nbpart");
    mas = Number(list, "mas");
    const wNumberObject* elas = Number(list, "Elas");
    vitesse = Number(list, "vitesse");
    const wNumberObject* nbImg = Number(list, "nbImg");
    // The cloud starts with a zero velocity. setImg runs only after every sprite has been added,
    // and mas is also reread each Run as the strength of the pull.
    systeme.InitAttraction(Count("ParticulesAttraction", name, nbpart), Vector(pos), vector(), mas->value,
                           elas->value, borne->value, FirstImage(list));
    AddImages(list, nbImg, systeme);
    systeme.setImg();
}

void wParticulesAttraction::Run() {
    if (!dest) return;
    systeme.RunAttraction(dest->picture, Vector(pos), mas->value, TimeValue(), TruncToInt32(vitesse->value));
}
