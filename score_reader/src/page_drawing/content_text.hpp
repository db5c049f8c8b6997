#pragma once
// The number and text forms of the content written into PDF pages (page
// content, glyph procedures, the CMap). Every form is plain ASCII.

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvarine::score_reader::content_text {

// Three digits after the point, rounded to nearest: 12.5 -> "12.500", -0.25 -> "-0.250".
void put_fixed(std::string& out, double value);
// Two numbers as put_fixed writes them, with a space between: "1.000 -2.500".
void put_point(std::string& out, double x, double y);
// Rounded to a whole number, no point: "295", "-125".
void put_whole(std::string& out, double value);
// The shortest text that reads back as the same float, never with an
// exponent, whole numbers without a point: "1", "0", "0.86", "-0.5".
void put_shortest(std::string& out, float value);
// Upper-case hexadecimal with at least `digits` digits.
void put_hex(std::string& out, std::uint32_t value, int digits);

// A literal string's bytes for a PDF content stream: a backslash before
// "(", ")" and "\"; bytes outside the printable ASCII range as octal escapes.
std::string escape_pdf_text(std::string_view text);

}  // namespace tolvarine::score_reader::content_text
