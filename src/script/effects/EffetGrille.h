#pragma once
// "EffetGrille": draws the picture of "Texture" (a Surface32 object) through the grid of
// "Grille" (a Grille object) into the object's destination picture every frame.
//
// The texture must be at least 256 x 256 and the destination at least 512 x 256: a picture
// known to be smaller at load time is a fatal error naming the object (a picture still
// without pixels, such as the frame before the first frame, is passed over); a window found
// smaller on some frame draws nothing on that frame, so a running production never stops.

#include "script/DemoObject.h"

class wSurface32Object;
class wGrilleObject;

class wEffetGrille : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wSurface32Object* texture = nullptr;
    wGrilleObject* grille = nullptr;

private:
    void CheckSizes() const;
};
