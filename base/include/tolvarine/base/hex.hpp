#pragma once
// Hexadecimal digits.

namespace tolvarine::base {

// The value 0 to 15 of a hexadecimal digit (either case), or -1 when c is not one.
constexpr int hex_digit_value(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace tolvarine::base
