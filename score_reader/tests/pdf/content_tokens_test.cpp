// Content streams split into operations by the page reader's own lexer.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "pdf/content_tokens.hpp"

namespace tolvarine::score_reader {
namespace {

// Writes an operand as text to compare. A real gets an r after it, so that 4. (4r) cannot pass for
// the integer 4. %g keeps six significant digits, so small rounding differences do not show in
// this text.
std::string text_of(const ContentOperation& op, const ContentOperand& o) {
  using K = ContentOperand::Kind;
  switch (o.kind) {
    case K::Null: return "null";
    case K::Boolean: return o.boolean ? "true" : "false";
    case K::Integer: return std::to_string(o.integer);
    case K::Real: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", static_cast<double>(o.number));
      return std::string(buf) + "r";
    }
    case K::Name: return std::string(o.text);
    case K::String: {
      std::string out = "(";
      // Unsigned, so that a byte such as 0x80 prints as two hex digits and not as those of a
      // negative int.
      for (unsigned char c : o.text) {
        if (c >= 0x20 && c < 0x7F) {
          out += static_cast<char>(c);
        } else {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", c);
          out += buf;
        }
      }
      return out + ")";
    }
    case K::Array: {
      std::string out = "[";
      // The operation holds the elements, so they are looked up through op. A size above 1 means
      // an element already follows the bracket and a space is due.
      for (const ContentOperand& e : op.array(o)) out += (out.size() > 1 ? " " : "") + text_of(op, e);
      return out + "]";
    }
    case K::Dictionary: return "<<>>";
  }
  return "?";
}

// Each operation as "operands op", an inline image's data after a "|".
std::vector<std::string> operations(std::string_view content, bool* left_open = nullptr) {
  ContentLexer lexer(content);
  ContentOperation op;
  std::vector<std::string> out;
  // Each call refills op, so its text is copied into line before the next one.
  while (lexer.next(op)) {
    std::string line;
    for (const ContentOperand& o : op.operands) line += text_of(op, o) + " ";
    line += std::string(op.op);
    if (op.op == "BI") line += "|" + std::string(op.image_data);
    out.push_back(line);
  }
  if (left_open) *left_open = lexer.left_open();
  return out;
}

TEST(ContentTokens, OperationsAndTheirOperands) {
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> want;
  };
  // The numbers 0 to n - 1, each followed by `after`.
  const auto counting = [](int n, const char* after) {
    std::string out;
    for (int i = 0; i < n; ++i) out += std::to_string(i) + after;
    return out;
  };
  // Malformed input is covered too. A word that is no number, such as 5a or 1.2.3, is taken as an
  // operator, but dropped inside an array. An integer beyond 64 bits becomes a real, a bad # code
  // in a name stays as written, and a lone last hexadecimal digit is padded with 0, so 4 gives
  // 0x40, an @. In \7\0619 the first escape is byte 7; the second stops after three digits, 061,
  // the character 1, and leaves the 9 as text. An array within an array comes back empty.
  const std::vector<Case> cases = {
      {"numbers", "1 -2 +3 .5 -.25 4. 0 m", {"1 -2 3 0.5r -0.25r 4r 0 m"}},
      {"more operands than the lexer first has room for, and an operation after them",
       counting(40, " ") + "x 5 6 m",
       {counting(40, " ") + "x", "5 6 m"}},
      {"no numbers", "1.2.3 5a - x", {"1.2.3", "5a", "-", "x"}},
      {"whole parts of one to nine digits, ended by anything",
       "1 12 1234567 12345678 123456789 -0042.5 00000007/N 9999999(s)12345678[3]7654321 9 8 7 6 5 m",
       {"1 12 1234567 12345678 123456789 -42.5r 7 /N 9999999 (s) 12345678 [3] 7654321 9 8 7 6 5 m"}},
      {"an integer too long for 64 bits", "99999999999999999999 w", {"1e+20r w"}},
      {"many digits, and numbers ended by a delimiter",
       "123456789012345678 1234567890123456789012 0.1234567890123456789012345678 7671.45 1(a)2/F x",
       {"123456789012345678 1.23457e+21r 0.123457r 7671.45r 1 (a) 2 /F x"}},
      {"names and their codes", "/F#31 12 Tf /A#2 /#zz Do", {"/F1 12 Tf", "/A#2 /#zz Do"}},
      {"strings and their escapes",
       "(a\\(b\\)c) Tj (nested (parens)) Tj (line\\\ncontinued) Tj (\\101\\7\\0619\\q) Tj",
       {"(a(b)c) Tj", "(nested (parens)) Tj", "(linecontinued) Tj", "(A\\x0719q) Tj"}},
      {"ends of line in a string", "(cr\rlf\r\nend) Tj", {"(cr\\x0alf\\x0aend) Tj"}},
      {"hexadecimal strings", "<41 42 4> Tj <> Tj", {"(AB@) Tj", "() Tj"}},
      {"arrays", "[(a) -120 (b) [1 2] <</K 1>> 5] TJ", {"[(a) -120 (b) [] <<>> 5] TJ"}},
      {"empty arrays", "[]0 d [ ] 1 d [][]x", {"[] 0 d", "[] 1 d", "[] [] x"}},
      {"strings in hexadecimal among other operands",
       "/F1 <0001>-2<00 02><>5 x",
       {"/F1 (\\x00\\x01) -2 (\\x00\\x02) () 5 x"}},
      {"dictionaries", "/OC <</Type /OCMD /OCGs [1 0 R]>> BDC", {"/OC <<>> BDC"}},
      {"comments", "1 0 0 1 0 0 cm % a comment ( [ <<\nq", {"1 0 0 1 0 0 cm", "q"}},
      {"true, false and null", "true false null x", {"true false null x"}},
      {"stray brackets", ") } > ] >> 1 w", {"1 w"}},
      {"a keyword in an array", "[1 x 2] TJ", {"[1 2] TJ"}},
      {"inline images",
       "q BI /W 1 /H 1 /IM true /D [1 0] ID \x80 EI Q",
       {"q", "/W 1 /H 1 /IM true /D [1 0] BI|\x80", "Q"}},
      {"EI inside image data", "BI /W 2 ID aEIb EI 0 0 m", {"/W 2 BI|aEIb", "0 0 m"}},
      {"operands without an operator", "1 2 m 3 4", {"1 2 m"}},
  };
  for (const auto& c : cases) {
    bool open = true;
    EXPECT_EQ(operations(c.content, &open), c.want) << c.what;
    EXPECT_FALSE(open) << c.what;
  }
}

// A string, an array, a dictionary and a hexadecimal string, each cut off by the end of the
// content. The finished operation before it is still returned, the open one is not, and left_open
// tells the caller so.
TEST(ContentTokens, ContentLeftOpenStopsAtItsStart) {
  for (const char* content : {"1 2 m (abc", "1 2 m [1 2", "1 2 m <</A 1", "1 2 m <414"}) {
    bool open = false;
    EXPECT_EQ(operations(content, &open), std::vector<std::string>{"1 2 m"}) << content;
    EXPECT_TRUE(open) << content;
  }
}

// Strings decoded into the lexer's buffer stay valid to the operation's end,
// however many the operation holds.
TEST(ContentTokens, DecodedStringsOfOneOperation) {
  std::string content = "[";
  std::vector<std::string> want;
  // The digits after the backslash are octal: for i = 3 the content has \103, which is 64 + 3 =
  // 67, the letter C. The escape makes each text differ from its bytes in the content, so it has
  // to be decoded.
  for (int i = 0; i < 200; ++i) {
    content += "(s\\" + std::to_string(100 + i % 8) + ")";
    want.push_back(std::string("s") + static_cast<char>(64 + i % 8));
  }
  content += "] TJ";
  ContentLexer lexer(content);
  ContentOperation op;
  ASSERT_TRUE(lexer.next(op));
  ASSERT_EQ(op.operands.size(), 1u);
  const auto items = op.array(op.operands[0]);
  ASSERT_EQ(items.size(), want.size());
  // Compared only after all 200 are decoded: a buffer that moved while growing would leave the
  // earlier texts dangling.
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(items[i].text, want[i]) << i;
}

// Numbers outside arrays take a shorter reading than those inside; both
// come to the same value, bit for bit, with every count of digits on either
// side of the point, signs, and the numbers of a page engraved here.
TEST(ContentTokens, NumbersReadAloneAsInArrays) {
  // 16777217 is 2^24 + 1, the smallest positive whole number a float cannot hold exactly, so the
  // way of rounding matters here.
  std::vector<std::string> numbers = {"7096.5", "-0.1992", "4.32031",  "0.0001", "99999.999999", ".5", "-.000001", "5.",
                                      "+12.25", "1e5",     "16777217", "0.1",    "33554431.5"};
  // A fixed seed, so that a failure can be repeated. The unsigned arithmetic wraps at 32 bits, and
  // digits come from the top byte because the low bits of such a generator repeat quickly.
  std::uint32_t seed = 98;
  const auto digits = [&](int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
      seed = seed * 1664525u + 1013904223u;
      out += static_cast<char>('0' + (seed >> 24) % 10);
    }
    return out;
  };
  // With no fraction digits, odd rounds end in a bare point and even ones have none. With no
  // digits at all, what remains is a sign, a point, both or an empty text, and the check below
  // passes over these.
  for (int whole = 0; whole <= 7; ++whole)
    for (int fraction = 0; fraction <= 8; ++fraction)
      for (int round = 0; round < 20; ++round)
        numbers.push_back((round % 3 == 0 ? "-" : "") + digits(whole) + (fraction || round % 2 ? "." : "") +
                          digits(fraction));
  // Fractions written to a fixed count of digits, zeros after the last
  // that is not one, past the eight bytes of the short reading.
  for (int whole = 0; whole <= 6; ++whole)
    for (int fraction = 0; fraction <= 7; ++fraction)
      for (int zeros = 1; zeros <= 12; zeros += (zeros < 4 ? 1 : 4))
        for (int round = 0; round < 6; ++round) {
          std::string kept = digits(fraction);
          // A last digit of 0 would join the zeros added next, so it becomes 7 and their run keeps
          // its intended length: 1, 2, 3, 4, 8 or 12.
          if (!kept.empty() && kept.back() == '0') kept.back() = '7';
          numbers.push_back((round % 2 ? "-" : "") + digits(whole) + "." + kept + std::string(zeros, '0'));
        }
  for (const std::string& number : numbers) {
    const std::string content = number + " w [" + number + "] d";
    ContentLexer alone(content);
    ContentOperation op;
    ASSERT_TRUE(alone.next(op)) << number;
    if (op.operands.empty()) {
      // Not a number (a lone point or sign): a word inside an array too.
      ASSERT_TRUE(alone.next(op)) << number;
      continue;
    }
    // A copy, because the next call refills op.
    const ContentOperand first = op.operands[0];
    ASSERT_TRUE(alone.next(op)) << number;
    ASSERT_EQ(op.operands.size(), 1u) << number;
    const auto items = op.array(op.operands[0]);
    ASSERT_EQ(items.size(), 1u) << number;
    EXPECT_EQ(first.kind, items[0].kind) << number;
    EXPECT_EQ(first.integer, items[0].integer) << number;
    // Compared as bits, since == on floats would take -0 for 0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(first.number), std::bit_cast<std::uint32_t>(items[0].number)) << number;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
