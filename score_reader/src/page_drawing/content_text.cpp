/*
 * Appends numbers to a string in the forms PDF operands take and escapes literal strings, using
 * snprintf for the fixed forms and expanding any exponent by hand for the shortest one. The number
 * writers add no separator after the number, so callers put in the space or operator themselves. A
 * negative zero, given or reached by rounding, comes out as a plain zero.
 */
#include "page_drawing/content_text.hpp"

#include <cmath>
#include <cstdio>

#include "tolvarine/base/float_text.hpp"

namespace tolvarine::score_reader::content_text {

void put_fixed(std::string& out, double value) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%.3f", value);
  std::string_view written(text, n > 0 ? static_cast<std::size_t>(n) : 0);
  if (written == "-0.000") written = "0.000";
  out += written;
}

void put_point(std::string& out, double x, double y) {
  put_fixed(out, x);
  out += ' ';
  put_fixed(out, y);
}

void put_whole(std::string& out, double value) {
  const double rounded = std::round(value);
  char text[64];
  // std::round takes halves away from zero, so 2.5 is written "3" whatever way printf breaks ties.
  // -0.4 rounds to negative zero, which would print as "-0" without the swap for 0.0.
  const int n = std::snprintf(text, sizeof text, "%.0f", rounded == 0 ? 0.0 : rounded);
  out.append(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

namespace {

// "1.5e-7" -> "0.00000015", "1e20" -> "100000000000000000000".
std::string without_exponent(std::string_view text) {
  const std::size_t e = text.find('e');
  if (e == std::string_view::npos) return std::string(text);
  std::string_view mantissa = text.substr(0, e);
  const int exponent = std::stoi(std::string(text.substr(e + 1)));
  std::string sign;
  if (!mantissa.empty() && mantissa.front() == '-') {
    sign = "-";
    mantissa.remove_prefix(1);
  }
  std::string digits;
  int point = 0;  // digits before the point
  bool seen_point = false;
  for (char c : mantissa) {
    if (c == '.') {
      seen_point = true;
      continue;
    }
    digits += c;
    if (!seen_point) ++point;
  }
  // The exponent only moves the point among the digits: "1.25e1" has digits "125" and point 1 + 1
  // = 2, giving "12.5". A point at or before the first digit, or past the last, is filled up with
  // zeros.
  point += exponent;
  std::string plain;
  if (point <= 0) {
    plain = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    plain = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    plain = digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
  }
  return sign + plain;
}

}  // namespace

void put_shortest(std::string& out, float value) {
  if (value == 0) {
    out += '0';
    return;
  }
  std::string text = without_exponent(base::f32_text(value));
  if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
  out += text;
}

void put_hex(std::string& out, std::uint32_t value, int digits) {
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%0*X", digits, value);
  out.append(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string escape_pdf_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte > 0x7E) {
      char octal[8];
      // Three octal digits every time, so that a digit next in the text is not read into the
      // escape: a newline followed by "7" becomes \0127.
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      out += octal;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace tolvarine::score_reader::content_text
