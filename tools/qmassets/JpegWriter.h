#pragma once
#include <string>

#include "gfx2d/Surface32.h"

// Writes the surface as a baseline JPEG (libjpeg, quality 90, integer DCT so that the
// bytes are the same on every machine) to the file path, through wAtomicFile. Any
// failure is fatal.
void WriteJpeg(const wSurface32& s, const std::string& path, int quality = 90);
