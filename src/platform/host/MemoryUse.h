#pragma once
// How much memory the game holds: the bytes its live allocations take, as the allocator
// counts them, and the process's peak resident size. Under AddressSanitizer the resident
// size also holds the sanitizer's shadow and bookkeeping, which grow on their own as new
// code paths run; the live-allocation figure counts only what the game itself keeps.
#include <cstddef>

namespace MemoryUse {
/// Bytes in live heap allocations now (freed memory kept by the allocator not counted).
std::size_t HeapInUseBytes();
/// The process's peak resident set so far, in kB.
long PeakResidentKb();
/// True when built with AddressSanitizer, whose own memory the resident figures include.
bool Sanitized();
}  // namespace MemoryUse
