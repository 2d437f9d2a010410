#pragma once
// Builds MS-NRBF bytes by hand, record by record, for messages the writer cannot make.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class NrbfBytes {
 public:
  NrbfBytes& U8(uint8_t b) {
    bytes.push_back(b);
    return *this;
  }
  NrbfBytes& U8s(std::initializer_list<uint8_t> bs) {
    bytes.insert(bytes.end(), bs);
    return *this;
  }
  NrbfBytes& I32(int32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  /// A length-prefixed string, its length 7-bit encoded.
  NrbfBytes& Str(const std::string& s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      if (n) b |= 0x80;
      bytes.push_back(b);
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  /// SerializedStreamHeader with root id `root`, version 1.0.
  NrbfBytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  NrbfBytes& Library(int32_t id, const std::string& name) { return U8(12).I32(id).Str(name); }
  NrbfBytes& End() { return U8(11); }

  std::vector<uint8_t> bytes;
};
