#pragma once
// "Layer": places the picture of "Source" (a Surface32) at ("x", "y") on the destination
// with one blit, chosen once at Init by "Mode" (a Number read then). Each mode reads its
// own parameters (Numbers unless said; levels taken modulo 256):
//
//   0   prod                              -
//   1   CopyAdds                          -
//   2   CopyTransparence                  level
//   3   CopyTransparenceFromSurface8      surf8 (Surface8 of Source's size: the weights)
//   4   CopySpriteFromSurface8            surf8 (Surface8 of Source's size), SpriteLevel
//   5   Copy with a key colour            SpriteColor (Color)
//   6   Copy                              -
//   7   CopyTransparenceAdss              level
//   8   blurh                             NbPoint (radius), SpriteColor (Color, border)
//   9   BlurHTransparence                 nbpoint, color (Color, border), level
//   10  CopyScaled, centred on (x, y)     Px, Py (scales across and down)
//   11  BlurHTransparenceAdds             nbpoint, color (Color, border), level
//   12  CopyTransparenceCycle3            old1, old2, old3 (Surface32), level (counter)
//   13  Copy                              nbpoint (read, unused)
//   any other value: Copy.
//
// A surf8 known at Init to differ in size from Source is refused, naming the object: the
// blit would silently draw nothing. A negative blur radius on some frame is the blurs'
// fatal "nbpt=0", captioned with the object.

#include "script/DemoObject.h"

class wColorObject;
class wNumberObject;
class wSurface32Object;
class wSurface8Object;
class wSurface32;

class wLayer : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    int mode = 0;
    wNumberObject* x = nullptr;
    wNumberObject* y = nullptr;
    wSurface32Object* source = nullptr;
    wNumberObject* level = nullptr;        // 2, 7, 9, 11, 12; SpriteLevel for 4
    wSurface8Object* surf8 = nullptr;      // 3, 4
    wColorObject* color = nullptr;         // SpriteColor for 5 and 8; color for 9, 11
    wNumberObject* radius = nullptr;       // NbPoint / nbpoint for 8, 9, 11, 13
    wNumberObject* px = nullptr;           // 10
    wNumberObject* py = nullptr;
    wSurface32Object* old[3] = {};         // 12

private:
    void CheckLut() const;
    void Blur(wSurface32& d, const wSurface32& s, int X, int Y) const;
};
