#pragma once
#include "OutputFiles.h"

// The production's LightWave objects, under "|objects\": pomu.lwo (an apple, for the
// LightWave effect) and tore.lwo (a torus).
void WriteObjects(OutputFiles& out);
