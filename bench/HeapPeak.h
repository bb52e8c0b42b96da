#pragma once
#include <cstddef>

// The bytes the program holds on the heap (glibc's malloc family, which Qt and the standard library
// use), counted by wrappers linked into the benchmark: now, and the most since the last reset.
// Resident memory cannot say this: freed memory stays resident and is used again.
namespace heap {
std::size_t inUse();
std::size_t peak();
// Starts a new peak from what is held now.
void resetPeak();
} // namespace heap
