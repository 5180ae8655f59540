#pragma once
// Fuzz targets run each input inside RunCatchingFatal: a fatal error (the system's answer
// to a bad file) ends that input normally instead of the fuzzing process.

#include <functional>

void RunCatchingFatal(const std::function<void()>& fn);
