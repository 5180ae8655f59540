#pragma once
// Kinds of parameter objects. Each parameter object reports its kind through GetType; a
// lookup of a parameter names the kind it wants. Code 8 is not assigned; the text kind has
// no type word (text objects exist only when made on the fly).
enum TypeParam : int {
    TypeParamColor = 0,
    TypeParamNumber = 1,
    TypeParamSpline2d = 2,
    TypeParamSurface32 = 3,
    TypeParamSurface8 = 4,
    TypeParamGrille = 5,
    TypeParamText = 6,
    TypeParamMvt = 7,
    TypeParamRendu = 9,
    TypeParamObject3d = 10,
    TypeParamEvent = 11,
};
