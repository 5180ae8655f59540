#pragma once
// Heap allocations made by this test program while a piece of code runs: the program's
// operator new counts while a count is open.

#include <functional>

long CountAllocations(const std::function<void()>& fn);
