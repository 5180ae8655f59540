#pragma once
// The object transform of a Mvt's nine values (rotation triple, translation triple, scale
// triple), as the 3D objects place themselves.

#include "engine3d/Matrix.h"

class wMvtObject;

void ObjectTransform(const wMvtObject& mvt, matrix& out);
void ObjectTransform(const wMvtObject& mvt, matrix& out, matrix& normal);
