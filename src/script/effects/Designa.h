#pragma once
// "designa": segments of additive discs in the colour of "color" whose count breathes with
// time (effects/DiscRows.h). Numbers, read every Run: "Dir" 0 for rows one below the other,
// anything else for columns side by side; "X", "Y" the start; "nb" the segments (at most
// wDiscRows::kMaxSegments are drawn); "Taille" the spacing of discs and segments; "Rayon"
// the disc size (radius between Rayon / 2 and Rayon, at most wDiscRows::kMaxRadius).

#include "script/DemoObject.h"

class wColorObject;
class wNumberObject;

class wDesigna : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wNumberObject* dir = nullptr;
    wNumberObject* x = nullptr;
    wNumberObject* y = nullptr;
    wNumberObject* nb = nullptr;
    wNumberObject* taille = nullptr;
    wNumberObject* rayon = nullptr;
    wColorObject* color = nullptr;
};
