/*
 * Turns floating-point values into short decimal text that reads back as the same value. The
 * format functions send finite values to layout and the rest to not_finite; both write into the
 * caller's buffer and return the length, with no terminator. The append functions supply that
 * buffer on the stack, and the text functions build a new string through them.
 */
#include "tolvarine/base/float_text.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace tolvarine::base {
namespace {

// Lays out the shortest digits of a finite value. plain_limit is the largest
// decimal exponent (digits before the point) still written without an
// exponent: 13 for 32-bit values, 16 for 64-bit ones.
template <class F>
std::size_t layout(F value, char* out, int plain_limit) {
  char* p = out;
  // Reading the sign bit, not comparing with zero, keeps the minus of negative zero, which comes
  // out as "-0.0".
  if (std::signbit(value)) {
    *p++ = '-';
    value = -value;
  }
  if (value == 0) {
    std::memcpy(p, "0.0", 3);
    return static_cast<std::size_t>(p - out) + 3;
  }
  // Shortest digits in scientific form: d[.ddd]e[+-]xx
  char sci[40];
  const auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
  char digits[24];
  int length = 0;
  const char* s = sci;
  for (; s < res.ptr && *s != 'e'; ++s)
    if (*s != '.') digits[length++] = *s;
  int exponent = 0;
  // from_chars accepts a minus but not a plus, so the plus of "e+03" is stepped over.
  std::from_chars(s + 1 + (s[1] == '+'), res.ptr, exponent);
  // 1234 prints as 1.234e+03, so length is 4, kk is 4 and k is 0, giving "1234.0".
  const int kk = exponent + 1;  // digits before the decimal point
  const int k = kk - length;    // value = digits * 10^k

  if (k >= 0 && kk <= plain_limit) {
    // 1234e7 -> 12340000000.0
    std::memcpy(p, digits, static_cast<std::size_t>(length));
    p += length;
    for (int i = 0; i < k; ++i) *p++ = '0';
    *p++ = '.';
    *p++ = '0';
  } else if (kk > 0 && kk <= plain_limit) {
    // 1234e-2 -> 12.34
    std::memcpy(p, digits, static_cast<std::size_t>(kk));
    p += kk;
    *p++ = '.';
    std::memcpy(p, digits + kk, static_cast<std::size_t>(length - kk));
    p += length - kk;
  } else if (kk > -5 && kk <= 0) {
    // 1234e-6 -> 0.001234
    *p++ = '0';
    *p++ = '.';
    // For 0.00012 kk is -3, so three zeros follow the point. The smallest kk here is -4, so
    // 0.00001 stays plain and a tenth of it becomes "1e-6".
    for (int i = 0; i < -kk; ++i) *p++ = '0';
    std::memcpy(p, digits, static_cast<std::size_t>(length));
    p += length;
  } else {
    // 1e30, 1.234e33, 1.5e-7
    *p++ = digits[0];
    if (length > 1) {
      *p++ = '.';
      std::memcpy(p, digits + 1, static_cast<std::size_t>(length - 1));
      p += length - 1;
    }
    *p++ = 'e';
    p = std::to_chars(p, p + 8, kk - 1).ptr;
  }
  return static_cast<std::size_t>(p - out);
}

template <class F>
std::size_t not_finite(F value, char* out) {
  const char* text = std::isnan(value) ? "NaN" : value < 0 ? "-inf" : "inf";
  const std::size_t n = std::strlen(text);
  std::memcpy(out, text, n);
  return n;
}

}  // namespace

std::size_t format_f32(float value, char* out) {
  return std::isfinite(value) ? layout(value, out, 13) : not_finite(value, out);
}

std::size_t format_f64(double value, char* out) {
  return std::isfinite(value) ? layout(value, out, 16) : not_finite(value, out);
}

void append_f32(std::string& text, float value) {
  char buf[float_text_capacity];
  text.append(buf, format_f32(value, buf));
}

void append_f64(std::string& text, double value) {
  char buf[float_text_capacity];
  text.append(buf, format_f64(value, buf));
}

std::string f32_text(float value) {
  std::string s;
  append_f32(s, value);
  return s;
}

std::string f64_text(double value) {
  std::string s;
  append_f64(s, value);
  return s;
}

}  // namespace tolvarine::base
