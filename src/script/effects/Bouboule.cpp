/*
 * Binds the bouboule's parameters and checks its ball side and count against the ball field's
 * limits before the field is set up. Run then draws each frame into the destination.
 */
#include "script/effects/Bouboule.h"

#include <string>

#include "script/Expression.h"
#include "script/ListParam.h"
#include "script/effects/EffectArgs.h"
#include "script/objects/Surface32Object.h"
#include "script/objects/Surface8Object.h"

void wBouboule::Init(wListParam& list) {
    wDemoObject::Init(list);
    work = list.GetAs<wSurface8Object>(TypeParamSurface8, "src");
    // The positions are optional and may stay null.
    x = list.GetOptionalAs<wNumberObject>(TypeParamNumber, "x");
    y = list.GetOptionalAs<wNumberObject>(TypeParamNumber, "y");
    const int side = IntArg(list.GetAs<wNumberObject>(TypeParamNumber, "r"));
    c1 = list.GetAs<wColorObject>(TypeParamColor, "c1");
    c2 = list.GetAs<wColorObject>(TypeParamColor, "c2");
    const int count = IntArg(list.GetAs<wNumberObject>(TypeParamNumber, "nbboule"));
    // Both limits are checked only after every parameter has been read.
    if (side > wBallField::kMaxSide) {
        ScriptError("bouboule " + name + ": r = " + std::to_string(side) + ", plus grand que " +
                        std::to_string(wBallField::kMaxSide),
                    "bouboule impossible");
    }
    if (count > wBallField::kMaxBalls) {
        ScriptError("bouboule " + name + ": nbboule = " + std::to_string(count) + ", plus grand que " +
                        std::to_string(wBallField::kMaxBalls),
                    "bouboule impossible");
    }
    // The ball paths are drawn here once, from RndNext.
    field.Init(side, count, &RndNext);
}

void wBouboule::Run() {
    // Without a destination there is nothing to draw.
    if (!dest) return;
    field.Run(work->picture, dest->picture, TimeValue(), IntArg(x), IntArg(y), ColorArg(c1), ColorArg(c2));
}
