#pragma once
// std::bit_cast, also where the standard library lacks it (the web build's libc++).
#include <cstring>
#include <type_traits>

template <typename To, typename From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                std::is_trivially_copyable_v<To>);
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}
