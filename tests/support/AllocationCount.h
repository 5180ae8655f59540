#pragma once
// Heap allocations made by a test program while a piece of code runs: linking this (any
// test that calls it does) replaces the program's operator new and delete, which count
// while a count is open.

#include <functional>

long CountAllocations(const std::function<void()>& fn);

// A count opened and closed by hand, for code that decides itself when counting starts
// (a frame observer of the player loop): Start clears the count.
void StartCountingAllocations();
long StopCountingAllocations();
