// The save reader on any bytes: it decodes or throws ContentError, never crashes, and a
// record it decodes, written out again, decodes to the same record.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "platform/core/ContentError.h"
#include "progress/SaveDataCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<SaveData> first;
  try {
    first = SaveDataCodec::Decode(std::span<const uint8_t>(data, size));
  } catch (const ContentError&) {
    return 0;  // refused with a reason: what bad bytes should get
  }
  if (!first) return 0;  // a message of another class
  const std::optional<SaveData> again = SaveDataCodec::Decode(SaveDataCodec::Encode(*first));
  if (!again || !(*again == *first)) std::abort();
  return 0;
}
