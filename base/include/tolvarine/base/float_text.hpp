#pragma once
// Shortest round-trip texts of floating-point numbers, the one form used by
// every JSON text the program writes and by the messages of the JSON reader.
//
// The digits are the shortest ones that read back to the same value (of the
// same width: a 32-bit value is formatted as a float, never widened). They
// are laid out like this:
//   whole numbers up to 13 digits (32-bit) or 16 digits (64-bit) in plain
//   decimal with ".0": 20.0, 1.0, 1000000.0, -0.0, 0.0;
//   other numbers of that size in plain decimal: 1.5, 0.3, 0.0001234;
//   very large or very small numbers with an exponent: 1e20, 1.5e-7, -3.4028235e38.
// A value that is not finite has no number form; its text is "NaN", "inf" or
// "-inf" (the JSON writer writes null instead).

#include <cstddef>
#include <string>

namespace tolvarine::base {

// Room enough for any text written by format_f32 or format_f64.
inline constexpr std::size_t float_text_capacity = 32;

// Writes the text into out (which holds at least float_text_capacity bytes)
// and returns its length; no terminating zero is written.
std::size_t format_f32(float value, char* out);
std::size_t format_f64(double value, char* out);

void append_f32(std::string& text, float value);
void append_f64(std::string& text, double value);

std::string f32_text(float value);
std::string f64_text(double value);

}  // namespace tolvarine::base
