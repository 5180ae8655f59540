/*
 * Takes seven required Numbers and the source Surface32 at Init; every Run fills a fresh
 * wTurtleTree from their current values and draws it onto the destination, turned by the object's
 * time.
 */
#include "script/effects/Tortue.h"

#include "effects/TurtleTree.h"
#include "script/ListParam.h"
#include "script/effects/EffectArgs.h"
#include "script/objects/Surface32Object.h"

void wTortue::Init(wListParam& list) {
    wDemoObject::Init(list);
    auto number = [&](const char* n) { return list.GetAs<wNumberObject>(TypeParamNumber, n); };
    x = number("x");
    y = number("y");
    zoom = number("zoom");
    wnb = number("wnb");
    precFact = number("PrecFact");
    prec2Fact = number("Prec2Fact");
    rec = number("rec");
    src = list.GetAs<wSurface32Object>(TypeParamSurface32, "src");
}

void wTortue::Run() {
    if (!dest) return;
    // The tree is built anew each Run, so changes to wnb, rec or the factors show on the next
    // frame.
    wTurtleTree tree;
    tree.branches = IntArg(wnb);
    tree.depth = IntArg(rec);
    tree.prec = FloatArg(precFact);
    tree.prec2 = FloatArg(prec2Fact);
    DrawTurtleTree(dest->picture, src->picture, tree, FloatArg(x), FloatArg(y), FloatArg(zoom), TimeValue());
}
