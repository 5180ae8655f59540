#pragma once
// "Tortue": a tree drawn with a turtle, turning as time passes, whose leaves are copies of
// the picture of "src" (a Surface32) added onto the destination (effects/TurtleTree.h).
// Numbers, read every Run: "x", "y" the root; "zoom" the first branch length / 140;
// "wnb" the branches at every fork; "rec" the depth; "PrecFact" the share of a branch's
// length walked before its fork, "Prec2Fact" the length of the next level's branches
// relative to this one. Branches and depth are bounded (wTurtleTree::Bound) so that a tree
// never holds more than a few thousand leaves.

#include "script/DemoObject.h"

class wNumberObject;
class wSurface32Object;

class wTortue : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wNumberObject* x = nullptr;
    wNumberObject* y = nullptr;
    wNumberObject* zoom = nullptr;
    wNumberObject* wnb = nullptr;
    wNumberObject* precFact = nullptr;
    wNumberObject* prec2Fact = nullptr;
    wNumberObject* rec = nullptr;
    wSurface32Object* src = nullptr;
};
