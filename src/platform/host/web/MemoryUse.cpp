#include "platform/host/MemoryUse.h"

#include <emscripten/heap.h>
#include <malloc.h>

// The wasm heap only grows: its size is the peak of what the game ever needed.
namespace MemoryUse {
std::size_t HeapInUseBytes() {
  const struct mallinfo info = mallinfo();
  return static_cast<std::size_t>(info.uordblks);
}

long PeakResidentKb() { return static_cast<long>(emscripten_get_heap_size() / 1024); }

bool Sanitized() { return false; }
}  // namespace MemoryUse
