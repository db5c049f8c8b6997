#pragma once
// Content streams split into operations, over the decoded bytes: the
// operands of each operation up to its operator, borrowed from the content
// (or from the lexer's own buffer where a string has escapes or a name has
// #xx codes), with no allocation once the lexer's buffers have grown to the
// largest operation. The object model stays qpdf's; content is read here.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvarine::score_reader {

// The character classes of PDF's syntax: 1 white space, 2 delimiter, 0 the
// regular characters that make words.
inline constexpr std::array<std::uint8_t, 256> kPdfCharClass = [] {
  std::array<std::uint8_t, 256> t{};
  for (unsigned char c : {0, 9, 10, 12, 13, 32}) t[c] = 1;
  for (unsigned char c : {'(', ')', '<', '>', '[', ']', '{', '}', '/', '%'}) t[c] = 2;
  return t;
}();
constexpr bool is_pdf_white(unsigned char c) { return kPdfCharClass[c] == 1; }
constexpr bool is_pdf_regular(unsigned char c) { return kPdfCharClass[c] == 0; }

// The regular characters that start no number: a word led by one is an
// operator or a keyword.
inline constexpr std::array<bool, 256> kStartsKeyword = [] {
  std::array<bool, 256> t{};
  for (unsigned c = 0; c < 256; ++c) t[c] = is_pdf_regular(static_cast<unsigned char>(c));
  for (unsigned char c : {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '+', '-', '.'}) t[c] = false;
  return t;
}();

struct ContentOperand {
  enum class Kind : std::uint8_t { Null, Boolean, Integer, Real, Name, String, Array, Dictionary };
  Kind kind = Kind::Null;
  bool boolean = false;
  float number = 0;  // Integer and Real
  std::int64_t integer = 0;
  std::string_view text;  // Name (with its slash) and String (the bytes it stands for)
  // Array: its elements, Elements[first, first + count) of the operation;
  // arrays and dictionaries inside an array are elements without contents.
  std::uint32_t first = 0, count = 0;

  bool is_number() const { return kind == Kind::Integer || kind == Kind::Real; }
  bool is_name() const { return kind == Kind::Name; }
  bool is_string() const { return kind == Kind::String; }
};

struct ContentOperation {
  std::string_view op;
  std::span<const ContentOperand> operands;
  std::span<const ContentOperand> elements;
  // "BI": the operands are the inline image's dictionary, key and value by
  // turns, and this its data as the content holds it.
  std::string_view image_data;

  std::span<const ContentOperand> array(const ContentOperand& a) const { return elements.subspan(a.first, a.count); }
};

class ContentLexer {
 public:
  explicit ContentLexer(std::string_view content = {}) : data_(content) {}

  // Starts again on other content, keeping the buffers.
  void restart(std::string_view content) {
    data_ = content;
    pos_ = 0;
    left_open_ = false;
  }

  // The next operation; false at the end of the content, or where a string,
  // array or dictionary is left open (what came before stands).
  bool next(ContentOperation& out);

  // Whether the content ended inside a string, array or dictionary.
  bool left_open() const { return left_open_; }

 private:
  enum class Token : std::uint8_t { End, Open, Operand, Operator, ArrayOpen, ArrayClose, DictOpen, DictClose };
  // What the short path made of a word: an operand kept, the operator
  // (`keyword`), the end of the content, a string left open, or a word it
  // leaves to token().
  enum class Quick : std::uint8_t { Kept, Operator, End, Open, Other };
  void start_operation();
  // `fresh`: a new operation, not one next() began.
  bool read(ContentOperation& out, bool image_dictionary, bool fresh);
  // Where the operands of the operation go: their storage, how many are
  // kept and how many it has room for.
  struct Slots {
    ContentOperand* items;
    std::size_t size, room;
  };
  Slots operand_slots() { return {operands_.items.data(), operands_.size, operands_.room}; }
  // Room for more operands than `size`, those kept staying.
  [[gnu::noinline]] void grow(std::size_t size);
  Quick quick(const char*& p, const char* begin, const char* end, Slots& slots, std::string_view& keyword);
  Token token(ContentOperand& operand, std::string_view& keyword);
  bool literal_string(ContentOperand& operand);
  bool hex_string(ContentOperand& operand);
  void name(ContentOperand& operand);
  // The operation complete at its operator `keyword`.
  bool operator_read(ContentOperation& out, std::string_view keyword, bool image_dictionary);
  bool inline_image(ContentOperation& out);

  std::string_view data_;
  std::size_t pos_ = 0;
  // The operands of the operation read, kept from one to the next: a token
  // is read into the place after the last, which keeping it takes.
  struct Operands {
    std::vector<ContentOperand> items;
    std::size_t size = 0;
    std::size_t room = 0;  // items.size(), kept apart: every token asks for it
    void clear() { size = 0; }
    ContentOperand& slot() {
      if (size == room) {
        items.resize(room * 2 + 16);
        room = items.size();
      }
      return items[size];
    }
    void keep() { ++size; }
    ContentOperand& operator[](std::size_t i) { return items[i]; }
    ContentOperand& back() { return items[size - 1]; }
    std::span<const ContentOperand> view() const { return {items.data(), size}; }
  };
  Operands operands_, elements_;
  ContentOperand skipped_;
  // Decoded strings and names of the operation; their operands point into
  // it once the operation is complete.
  std::string buffer_;
  struct Buffered {
    bool element;
    std::uint32_t index, offset, length;
  };
  std::vector<Buffered> buffered_;
  std::size_t decoded_from_ = 0;  // buffer_ offset of the text being decoded
  bool left_open_ = false;
};

// The numbers of a content stream read from a load of eight bytes, as the
// lexer's short path reads them.
namespace short_numbers {

// The value of the first `count` (1 to 7) digit values of `values`, a byte
// each, the first byte the highest digit: the digits moved to the high bytes
// behind zeros, then joined by pairs, fours and eights.
[[gnu::always_inline]] inline std::uint64_t digits_value(std::uint64_t values, unsigned count) {
  std::uint64_t v = values << (8 * (8 - count));
  v = v * 10 + (v >> 8);
  return (((v & 0x000000FF000000FFu) * 0x000F424000000064u) +
          (((v >> 16) & 0x000000FF000000FFu) * 0x0000271000000001u)) >>
         32;
}

// Of eight bytes turned into digit values (each xor '0'), the high bit of
// each byte that is no digit: a digit's byte holds its value, any other 10
// or more, which adding 0x76 to its low seven bits or its own high bit marks.
constexpr std::uint64_t non_digit_bytes(std::uint64_t values) {
  return (((values & 0x7F7F7F7F7F7F7F7Fu) + 0x7676767676767676u) | values) & 0x8080808080808080u;
}

// Powers of ten up to the sixth, to divide a number's fraction digits by.
constexpr std::array<double, 7> kPowersOfTen = {1, 10, 100, 1000, 10000, 100000, 1000000};

// The short numbers of read_short_number whose fraction runs past the first
// eight bytes, as programs write them with a fixed count of fraction digits
// ("0.200000000", "194.232283"): `q` after the sign, `whole` (at most five)
// digits before the point, `values` the first eight bytes turned into
// digit values. The fraction's digits are found in two more loads; taken
// only where at most six of them are read or every digit past the sixth is
// a zero. read_number adds such a zero as nothing (a zero times its place
// value, added to a sum that is never negative), so its reading is that of
// the number cut after the sixth, and the whole digits and the kept
// fraction's as one integer divided by the fraction's power of ten are the
// same double as read_short_number's of the number cut after its last
// digit that is not a zero (each the one correctly rounded quotient of the
// same value). Null where the reading declines.
const char* read_padded_fraction(const char* q, unsigned whole, std::uint64_t values, const char* end, bool negative,
                                 ContentOperand& o);

// The numbers most pages are made of, read from one load of eight bytes: a
// sign, at most five whole digits, then a point and digits, all ended
// within those eight bytes. The digits on both sides of the point are added
// up together as one integer, which is then divided by the power of ten of
// the fraction. For these numbers that and read_number's sum of the digits'
// place values come to the same float: neither errs by more than a few
// units in the last place of a double, and a decimal that short lies
// farther than that from every point where a float rounds the other way (it
// can only lie on one with a whole part of six digits or more). Anything
// else, and every word that is not a number, is left to read_number (null
// where the short reading declines).
// `q` is the number after its sign, if it has one; `negative` whether that
// is a minus.
[[gnu::always_inline]] inline const char* read_short_number(const char* q, const char* const end, bool negative,
                                                            ContentOperand& o) {
  if constexpr (std::endian::native != std::endian::little) return nullptr;
  if (end - q < 8) return nullptr;
  std::uint64_t bytes;
  std::memcpy(&bytes, q, sizeof bytes);
  const std::uint64_t values = bytes ^ 0x3030303030303030u;
  const std::uint64_t others = non_digit_bytes(values);
  if (others == 0) return nullptr;
  const auto whole = static_cast<unsigned>(std::countr_zero(others)) / 8;
  if (whole > 5) return nullptr;
  if (q[whole] != '.') {
    if (whole == 0 || is_pdf_regular(static_cast<unsigned char>(q[whole]))) return nullptr;
    // One digit alone, as most integers of a page are ("0 0 0 RG"), is its
    // byte's value.
    const auto value = static_cast<std::int64_t>(whole == 1 ? values & 0xFF : digits_value(values, whole));
    o = ContentOperand{};
    o.kind = ContentOperand::Kind::Integer;
    o.integer = negative ? -value : value;
    o.number = static_cast<float>(o.integer);
    return q + whole;
  }
  // The fraction's digits, up to the first other byte after the point.
  const std::uint64_t after = others >> (8 * whole + 8);
  if (after == 0) return read_padded_fraction(q, whole, values, end, negative, o);
  const auto fraction = static_cast<unsigned>(std::countr_zero(after)) / 8;
  if (whole + fraction == 0) return nullptr;
  q += whole + 1 + fraction;
  if (is_pdf_regular(static_cast<unsigned char>(*q))) return nullptr;
  // The point taken out: the whole digits, then the fraction's after them.
  const std::uint64_t low = values & ((std::uint64_t{1} << (8 * whole)) - 1);
  const std::uint64_t joined = low | ((values >> (8 * whole + 8)) << (8 * whole));
  const double value = static_cast<double>(digits_value(joined, whole + fraction)) / kPowersOfTen[fraction];
  o = ContentOperand{};
  o.kind = ContentOperand::Kind::Real;
  o.number = static_cast<float>(negative ? -value : value);
  return q;
}

}  // namespace short_numbers

// The short path of the lexer, inlined where content is read operation by
// operation: a call per operation costs as much as reading its operator.

// Inlined into next() and read(), which end every operation with it.
[[gnu::always_inline]] inline bool ContentLexer::operator_read(ContentOperation& out, std::string_view keyword,
                                                               bool image_dictionary) {
  for (const Buffered& b : buffered_) {
    auto& list = b.element ? elements_ : operands_;
    list[b.index].text = std::string_view(buffer_).substr(b.offset, b.length);
    list[b.index].first = list[b.index].count = 0;
  }
  out.op = keyword;
  out.image_data = {};
  if (keyword == "BI" && !image_dictionary) return inline_image(out);
  out.operands = operands_.view();
  out.elements = elements_.view();
  return true;
}

// Outside arrays and dictionaries, the numbers, names and operators that
// make up most of a page are read here in a few steps; whatever else comes,
// and a word the short reading declines, is left to token() (Other, `p` at
// its start).
[[gnu::always_inline]] inline ContentLexer::Quick ContentLexer::quick(const char*& p, const char* const begin,
                                                                      const char* const end, Slots& slots,
                                                                      std::string_view& keyword) {
  // The place the next operand is read into, made first where the list is
  // full.
  const auto slot = [&]() -> ContentOperand& {
    if (slots.size == slots.room) {
      grow(slots.size);
      slots.items = operands_.items.data();
      slots.room = operands_.room;
    }
    return slots.items[slots.size];
  };
  // White space skipped in one loop that also finds the end and keeps
  // the character it stops at.
  unsigned char c;
  for (;; ++p) {
    if (p == end) {
      pos_ = data_.size();
      left_open_ = false;
      return Quick::End;
    }
    c = static_cast<unsigned char>(*p);
    if (!is_pdf_white(c)) break;
  }
  // A number led by a digit, as most are, has no sign to look for.
  if (static_cast<unsigned char>(c - '0') <= 9) {
    if (const char* after = short_numbers::read_short_number(p, end, false, slot())) {
      ++slots.size;
      p = after;
      return Quick::Kept;
    }
  } else if (kStartsKeyword[c]) {
    // A word no number starts with: an operator, or true, false or null.
    const char* j = p + 1;
    while (j < end && is_pdf_regular(static_cast<unsigned char>(*j))) ++j;
    const std::string_view word(p, static_cast<std::size_t>(j - p));
    if (word != "true" && word != "false" && word != "null") {
      pos_ = static_cast<std::size_t>(j - begin);
      keyword = word;
      return Quick::Operator;
    }
  } else if (c == '-' || c == '+' || c == '.') {
    if (const char* after = short_numbers::read_short_number(p + (c != '.'), end, c == '-', slot())) {
      ++slots.size;
      p = after;
      return Quick::Kept;
    }
  } else if (c == '/') {
    // A name without #xx codes, which stands as the content writes it.
    const char* j = p + 1;
    bool coded = false;
    for (; j < end && is_pdf_regular(static_cast<unsigned char>(*j)); ++j) coded = coded || *j == '#';
    if (!coded) {
      ContentOperand& o = slot();
      o = ContentOperand{};
      o.kind = ContentOperand::Kind::Name;
      o.text = std::string_view(p, static_cast<std::size_t>(j - p));
      ++slots.size;
      p = j;
      return Quick::Kept;
    }
  } else if (c == '<' && end - p >= 2 && p[1] != '<') {
    // A string in hexadecimal ("<0001> Tj"), decoded into the buffer.
    pos_ = static_cast<std::size_t>(p - begin);
    ContentOperand& o = slot();
    o = ContentOperand{};
    if (!hex_string(o)) {
      left_open_ = true;
      return Quick::Open;
    }
    buffered_.push_back({false, static_cast<std::uint32_t>(slots.size), o.first, o.count});
    ++slots.size;
    p = begin + pos_;
    return Quick::Kept;
  } else if (c == '[' && end - p >= 2 && p[1] == ']') {
    // An empty array, as a solid line's dash pattern is written ("[]0 d").
    ContentOperand& o = slot();
    o = ContentOperand{};
    o.kind = ContentOperand::Kind::Array;
    o.first = static_cast<std::uint32_t>(elements_.size);
    ++slots.size;
    p += 2;
    return Quick::Kept;
  }
  return Quick::Other;
}

inline void ContentLexer::start_operation() {
  operands_.clear();
  elements_.clear();
  buffer_.clear();
  buffered_.clear();
}

// An operation read on the short path alone, its entry and exit light: read()
// takes over at the first word the short path leaves to token().
// The content's bounds and the operands' place are held in locals for the
// whole operation: kept in the lexer, each operand written would have them
// read again, as the compiler cannot tell the two apart.
[[gnu::always_inline]] inline bool ContentLexer::next(ContentOperation& out) {
  start_operation();
  const char* const begin = data_.data();
  const char* const end = begin + data_.size();
  const char* p = begin + pos_;
  Slots slots = operand_slots();
  std::string_view keyword;
  for (;;) {
    const Quick q = quick(p, begin, end, slots, keyword);
    if (q == Quick::Kept) continue;
    operands_.size = slots.size;
    switch (q) {
      case Quick::Kept: break;
      case Quick::Operator: return operator_read(out, keyword, false);
      case Quick::End:
      case Quick::Open: return false;
      case Quick::Other: break;
    }
    pos_ = static_cast<std::size_t>(p - begin);
    return read(out, false, false);
  }
}

}  // namespace tolvarine::score_reader
