#pragma once
// A strict, bounded reader of MS-NRBF messages. Whatever the bytes, it either returns
// the message or throws Nrbf::DecodeError: it never reads past the input, never
// allocates more than the input can justify, and never recurses without bound.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/persist/Nrbf.h"

class NrbfReader {
 public:
  /// Bounds beyond those the input's length already sets.
  struct Limits {
    size_t maxValues = 1 << 16;  ///< member values and array elements, all objects together
    size_t maxDepth = 32;        ///< objects nested inline in members or elements
  };

  /// Decodes the message at the start of `bytes`; bytes after its end record are ignored.
  static Nrbf::Message Read(std::span<const uint8_t> bytes);
  static Nrbf::Message Read(std::span<const uint8_t> bytes, const Limits& limits);
};
