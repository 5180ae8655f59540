#pragma once
// "Grille": a deformation grid of 16-pixel cells and the deformation its "val" names, applied
// every Run with the current values of its parameters (Numbers, read and not run; integer
// parameters truncated toward zero):
//
//   twirl    Phase
//   boule    Phase (factor), x, y
//   roto     Phase, Etir, tx, ty
//   wobbler  Phase
//   Sol      Phase
//   Interf   Phase, Txx, Txy, Tyx, Tyy
//   Morph    Grille1, Grille2 (Grille objects), Coeff
//   None     the grid is never written
//
// The words are case-insensitive prefixes, tried in this order.

#include "gfx2d/Grid.h"
#include "script/DemoObject.h"

class wNumberObject;

class wGrilleObject : public wDemoParam {
public:
    enum class Mode { Twirl, Boule, Roto, Wobbler, Sol, Interf, Morph, None };

    void Init(wListParam& list) override;
    void Run() override;
    TypeParam GetType() const override { return TypeParamGrille; }

    wGrid grid;
    Mode mode = Mode::None;
    // The Numbers of the mode, in the order of the table above (up to five).
    wNumberObject* numbers[5] = {};
    wGrilleObject* grille1 = nullptr;  // Morph
    wGrilleObject* grille2 = nullptr;
};
