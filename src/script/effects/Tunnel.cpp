/*
 * Binds the texture and the five per-frame Numbers at Init, checks the picture sizes, and builds
 * the tunnel with a grid size read only there; every Run refreshes the tunnel's texture and draws
 * with the current camera values.
 */
#include "script/effects/Tunnel.h"

#include <string>

#include "effects/EffectMath.h"
#include "script/ListParam.h"
#include "script/NumberObject.h"
#include "script/ScriptLocation.h"
#include "script/objects/Surface32Object.h"

void wTunnelEffect::Init(wListParam& list) {
    wDemoObject::Init(list);
    texture = list.GetAs<wSurface32Object>(TypeParamSurface32, "Texture");
    const wNumberObject* taille = list.GetAs<wNumberObject>(TypeParamNumber, "TailleGrid");
    fov = list.GetAs<wNumberObject>(TypeParamNumber, "Fov");
    anglex = list.GetAs<wNumberObject>(TypeParamNumber, "anglex");
    angley = list.GetAs<wNumberObject>(TypeParamNumber, "angley");
    anglez = list.GetAs<wNumberObject>(TypeParamNumber, "anglez");
    translationz = list.GetAs<wNumberObject>(TypeParamNumber, "translationz");
    // Sizes are checked before tunnel.Init, so a texture or destination known to be too small
    // stops the load with an error naming the object.
    CheckSizes();
    tunnel.Init(texture->picture, TruncToInt32(taille->value));
}

void wTunnelEffect::CheckSizes() const {
    const wSurface32& tex = texture->picture;
    // An empty picture passes this check, its size not being settled yet.
    if (!tex.Empty() && (tex.width < 256 || tex.height < 256)) {
        ScriptError("Tunnel " + name + ": texture de " + std::to_string(tex.width) + " x " +
                        std::to_string(tex.height) + ", plus petite que 256 x 256",
                    "Tunnel impossible");
    }
    const wSurface32* out = dest ? &dest->picture : nullptr;
    if (out && !out->Empty() && (out->width < wGrid::kAreaWidth || out->height < wGrid::kAreaHeight)) {
        ScriptError("Tunnel " + name + ": destination de " + std::to_string(out->width) + " x " +
                        std::to_string(out->height) + ", plus petite que 512 x 256",
                    "Tunnel impossible");
    }
}

void wTunnelEffect::Run() {
    if (!dest) return;
    // A window texture follows its parent: take the picture as it stands this frame.
    tunnel.texture = texture->picture;
    // Fov is divided by 128 so that 128 gives a zoom of 1; Fov 256 gives 2.
    tunnel.Run(dest->picture, fov->value / 128.0f, anglex->value, angley->value, anglez->value,
               translationz->value);
}
