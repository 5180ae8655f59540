/*
 * Builds a local matrix, and optionally a normal matrix, from a Mvt's nine Numbers, taken as
 * rotation, translation and scale triples starting at indices 0, 3 and 6.
 */
#include "script/objects3d/MvtTransform.h"

#include "script/NumberObject.h"
#include "script/objects/MvtObject.h"

namespace {
vector Triple(const wMvtObject& mvt, int first) {
    return {mvt.numbers[first]->value, mvt.numbers[first + 1]->value, mvt.numbers[first + 2]->value};
}
}  // namespace

void ObjectTransform(const wMvtObject& mvt, matrix& out) {
    RotationTranslationScale(out, Triple(mvt, 0), Triple(mvt, 3), Triple(mvt, 6));
}

void ObjectTransform(const wMvtObject& mvt, matrix& out, matrix& normal) {
    RotationTranslationScale(out, Triple(mvt, 0), Triple(mvt, 3), Triple(mvt, 6), normal);
}
