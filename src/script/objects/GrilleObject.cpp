/*
 * Picks a deformation mode by matching "val" against a table whose rows name the Numbers each mode
 * needs; Init fetches those Numbers into numbers in table order, and every Run applies the mode to
 * the 16-pixel grid with their current values. Morph also binds two other Grille objects and
 * blends their grids.
 */
#include "script/objects/GrilleObject.h"

#include <iterator>

#include "script/ListParam.h"
#include "script/NumberObject.h"
#include "script/ScriptLocation.h"
#include "script/ScriptText.h"

namespace {

struct ModeRow {
    const char* word;
    wGrilleObject::Mode mode;
    // Unused slots stay null, and the Init loop stops at the first null.
    const char* params[5];  // Number parameters, in order
};

// Order matters: the first row whose word prefixes "val" wins, so a word that begins a later one
// would hide it.
const ModeRow kModes[] = {
    {"twirl", wGrilleObject::Mode::Twirl, {"Phase"}},
    {"boule", wGrilleObject::Mode::Boule, {"Phase", "x", "y"}},
    {"roto", wGrilleObject::Mode::Roto, {"Phase", "Etir", "tx", "ty"}},
    {"wobbler", wGrilleObject::Mode::Wobbler, {"Phase"}},
    {"Sol", wGrilleObject::Mode::Sol, {"Phase"}},
    {"Interf", wGrilleObject::Mode::Interf, {"Phase", "Txx", "Txy", "Tyx", "Tyy"}},
    {"Morph", wGrilleObject::Mode::Morph, {"Coeff"}},
    {"None", wGrilleObject::Mode::None, {}},
};

// Truncation toward zero of a Number's value, defined for every value: NaN and values out
// of the int range give INT32_MIN, as the processor's conversion does.
int ToIntParam(const wNumberObject* n) {
    const double v = n->value;
    // The bounds let every double that truncates into the int range pass; -2147483648.9 truncates
    // to INT32_MIN, while 2147483648.0 and NaN take the early return.
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
    return static_cast<int>(v);
}

}  // namespace

void wGrilleObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    grid.Init(16);
    const char* val = list.GetValue("val");
    if (!val) ScriptError("valeur du parametre non specifie");
    const ModeRow* row = nullptr;
    for (const ModeRow& m : kModes) {
        if (StartsWithNoCase(val, m.word)) {
            row = &m;
            break;
        }
    }
    if (!row) ScriptError(val, "Type de grille non d\xe9" "fini");
    mode = row->mode;
    if (mode == Mode::Morph) {
        grille1 = list.GetAs<wGrilleObject>(TypeParamGrille, "Grille1");
        grille2 = list.GetAs<wGrilleObject>(TypeParamGrille, "Grille2");
    }
    for (size_t k = 0; k < std::size(row->params) && row->params[k]; ++k) {
        numbers[k] = list.GetAs<wNumberObject>(TypeParamNumber, row->params[k]);
    }
}

void wGrilleObject::Run() {
    auto f = [this](int k) { return numbers[k]->value; };
    auto i = [this](int k) { return ToIntParam(numbers[k]); };
    switch (mode) {
    case Mode::Twirl: grid.Twirl(f(0)); break;
    // Boule gives x and y first, then the factor Phase: numbers[1], numbers[2], numbers[0].
    case Mode::Boule: grid.Boule(i(1), i(2), f(0)); break;
    case Mode::Roto: grid.Rotozoom(f(0), f(1), i(2), i(3)); break;
    case Mode::Wobbler: grid.Wobbler(f(0)); break;
    case Mode::Sol: grid.Sol(f(0)); break;
    case Mode::Interf: grid.Interf(f(0), i(1), i(2), i(3), i(4)); break;
    case Mode::Morph: grid.Morph(grille1->grid, grille2->grid, f(0)); break;
    case Mode::None: break;
    }
}
