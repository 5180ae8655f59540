#pragma once
// "Surface32": a 32-bit picture. "val" is one of
//   taille(W;H)   a new W x H picture, black
//   file(PATH)    a picture file (archive names begin with '|')
//   window        a window on the picture of "mere" from (x1, y1) to (x2, y2), four
//                 Numbers; it follows the parent picture and the Numbers every Run
// With a parameter "setcolor" (any value) every Run clears the picture to black.
// The built-in "default" is a Surface32 object whose picture the script points at the
// frame every frame.

#include "gfx2d/Surface32.h"
#include "script/DemoObject.h"

class wNumberObject;

class wSurface32Object : public wDemoParam {
public:
    void Init(wListParam& list) override;
    void Run() override;
    TypeParam GetType() const override { return TypeParamSurface32; }

    wSurface32 picture;
    bool clear = false;   // "setcolor": cleared to black every Run
    bool window = false;  // a window on mere's picture
    wNumberObject* x1 = nullptr;
    wNumberObject* y1 = nullptr;
    wNumberObject* x2 = nullptr;
    wNumberObject* y2 = nullptr;
    wSurface32Object* mere = nullptr;

private:
    void FollowParent();
};
