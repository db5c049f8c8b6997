#include "pdf/content_tokens.hpp"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "tolvarine/base/hex.hpp"

namespace tolvarine::score_reader {

namespace {

using short_numbers::digits_value;
using short_numbers::non_digit_bytes;

// Character classes: 1 white space, 2 delimiter, 0 regular.
constexpr const auto& kClass = kPdfCharClass;
constexpr bool is_white(unsigned char c) { return is_pdf_white(c); }
constexpr bool is_regular(unsigned char c) { return is_pdf_regular(c); }

// The place values of the digits after a point, each the one before divided
// by ten as the digits are read, made once: a division per digit costs more
// than the rest of a number.
constexpr std::size_t kPlaces = 24;
constexpr std::array<double, kPlaces> kPlaceValues = [] {
  std::array<double, kPlaces> t{};
  double scale = 1;
  for (double& v : t) v = scale /= 10;
  return t;
}();

// The digits opening the eight bytes at `p`, found and added up together
// rather than a byte at a time: how many there are (8 where all eight are,
// their value then left out) and the number they make.
struct DigitRun {
  unsigned count;
  std::uint64_t value;
};
[[gnu::always_inline]] inline DigitRun leading_digits(const char* p) {
  if constexpr (std::endian::native != std::endian::little) return {8, 0};
  std::uint64_t bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  const std::uint64_t values = bytes ^ 0x3030303030303030u;
  const std::uint64_t others = non_digit_bytes(values);
  if (others == 0) return {8, 0};
  const auto count = static_cast<unsigned>(std::countr_zero(others)) / 8;
  if (count == 0) return {0, 0};
  return {count, digits_value(values, count)};
}

// A PDF number at `p`, read up to the end of its word (white space, a
// delimiter or `end`): an optional sign, digits with at most one point among
// them, at least one digit. Integers too long for 64 bits read as reals.
// Where the number ends, or null when the word is not a number.
const char* read_number(const char* p, const char* const end, ContentOperand& o) {
  // One comparison a character: below '0' the difference wraps past 9.
  const auto digit_value = [](const char* q) { return static_cast<unsigned>(static_cast<unsigned char>(*q - '0')); };
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // The whole part: its first 15 digits are exact in a double too.
  const char* const whole_start = p;
  const char* const exact_end = end - p > 15 ? p + 15 : end;
  std::uint64_t whole = 0;
  double value = 0;
  bool overflow = false;
  const DigitRun run = end - p >= 8 ? leading_digits(p) : DigitRun{8, 0};
  if (run.count < 8) {
    whole = run.value;
    p += run.count;
    value = static_cast<double>(whole);
  } else {
    for (unsigned d; p < exact_end && (d = digit_value(p)) <= 9; ++p) whole = whole * 10 + d;
    value = static_cast<double>(whole);
    for (unsigned d; p < end && (d = digit_value(p)) <= 9; ++p) {
      value = value * 10 + d;
      if (whole > (std::numeric_limits<std::uint64_t>::max() - d) / 10) overflow = true;
      else whole = whole * 10 + d;
    }
  }
  bool digits = p > whole_start;
  const bool point = p < end && *p == '.';
  if (point) {
    ++p;
    const char* const fraction_start = p;
    double scale = 1;
    for (unsigned d; p < end && (d = digit_value(p)) <= 9; ++p) {
      const auto places = static_cast<std::size_t>(p - fraction_start);
      scale = places < kPlaces ? kPlaceValues[places] : scale / 10;
      value += d * scale;
    }
    digits = digits || p > fraction_start;
  }
  // Another point, a sign or a letter in the word: no number.
  if (!digits || (p < end && is_regular(static_cast<unsigned char>(*p)))) return nullptr;
  if (!point && !overflow && whole <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    o.kind = ContentOperand::Kind::Integer;
    o.integer = negative ? -static_cast<std::int64_t>(whole) : static_cast<std::int64_t>(whole);
    o.number = static_cast<float>(o.integer);
    return p;
  }
  o.kind = ContentOperand::Kind::Real;
  o.number = static_cast<float>(negative ? -value : value);
  return p;
}

}  // namespace

namespace short_numbers {

const char* read_padded_fraction(const char* q, unsigned whole, std::uint64_t values, const char* const end,
                                 bool negative, ContentOperand& o) {
  const char* const fraction = q + whole + 1;
  if (end - fraction < 16) return nullptr;
  std::uint64_t first_bytes, second_bytes;
  std::memcpy(&first_bytes, fraction, sizeof first_bytes);
  std::memcpy(&second_bytes, fraction + 8, sizeof second_bytes);
  const std::uint64_t first = first_bytes ^ 0x3030303030303030u, second = second_bytes ^ 0x3030303030303030u;
  const std::uint64_t first_others = non_digit_bytes(first), second_others = non_digit_bytes(second);
  unsigned count = 0;
  if (first_others != 0) count = static_cast<unsigned>(std::countr_zero(first_others)) / 8;
  else if (second_others != 0) count = 8 + static_cast<unsigned>(std::countr_zero(second_others)) / 8;
  else return nullptr;
  if (count == 0 || is_regular(static_cast<unsigned char>(fraction[count]))) return nullptr;
  // The digits past the sixth, each a zero (a digit value of zero).
  const std::uint64_t first_past = count >= 8 ? first : first & ((std::uint64_t{1} << (8 * count)) - 1);
  const std::uint64_t second_past = count <= 8 ? 0 : second & ((std::uint64_t{1} << (8 * (count - 8))) - 1);
  if ((first_past >> 48) != 0 || second_past != 0) return nullptr;
  const unsigned kept = count < 6 ? count : 6;
  const std::uint64_t whole_value = whole == 0 ? 0 : digits_value(values, whole);
  const auto scale = static_cast<std::uint64_t>(kPowersOfTen[kept]);
  const double value = static_cast<double>(whole_value * scale + digits_value(first, kept)) / kPowersOfTen[kept];
  o = ContentOperand{};
  o.kind = ContentOperand::Kind::Real;
  o.number = static_cast<float>(negative ? -value : value);
  return fraction + count;
}

}  // namespace short_numbers

bool ContentLexer::literal_string(ContentOperand& o) {
  // Fast path: no escape and no carriage return before the closing bracket.
  const std::size_t start = pos_ + 1;
  int depth = 1;
  std::size_t i = start;
  for (; i < data_.size(); ++i) {
    const char c = data_[i];
    if (c == '\\' || c == '\r') break;
    if (c == '(') ++depth;
    else if (c == ')' && --depth == 0) break;
  }
  if (i >= data_.size()) return false;
  o.kind = ContentOperand::Kind::String;
  if (data_[i] == ')') {
    o.text = data_.substr(start, i - start);
    pos_ = i + 1;
    return true;
  }
  decoded_from_ = buffer_.size();
  buffer_.append(data_.substr(start, i - start));
  for (; i < data_.size(); ++i) {
    const char c = data_[i];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth == 0) break;
    } else if (c == '\r') {
      // An end of line in a string stands for a line feed.
      if (i + 1 < data_.size() && data_[i + 1] == '\n') ++i;
      buffer_ += '\n';
      continue;
    } else if (c == '\\') {
      if (++i >= data_.size()) return false;
      const char e = data_[i];
      switch (e) {
        case 'n': buffer_ += '\n'; continue;
        case 'r': buffer_ += '\r'; continue;
        case 't': buffer_ += '\t'; continue;
        case 'b': buffer_ += '\b'; continue;
        case 'f': buffer_ += '\f'; continue;
        case '\r':  // a line continued
          if (i + 1 < data_.size() && data_[i + 1] == '\n') ++i;
          continue;
        case '\n': continue;
        default: break;
      }
      if (e >= '0' && e <= '7') {
        unsigned v = static_cast<unsigned>(e - '0');
        for (int k = 0; k < 2 && i + 1 < data_.size() && data_[i + 1] >= '0' && data_[i + 1] <= '7'; ++k)
          v = v * 8 + static_cast<unsigned>(data_[++i] - '0');
        buffer_ += static_cast<char>(v & 0xFF);
        continue;
      }
      buffer_ += e;  // \( \) \\ and an unknown escape: the character itself
      continue;
    }
    buffer_ += c;
  }
  if (i >= data_.size()) return false;
  pos_ = i + 1;
  o.text = {};
  o.first = static_cast<std::uint32_t>(decoded_from_);
  o.count = static_cast<std::uint32_t>(buffer_.size() - decoded_from_);
  return true;
}

bool ContentLexer::hex_string(ContentOperand& o) {
  decoded_from_ = buffer_.size();
  int high = -1;
  std::size_t i = pos_ + 1;
  for (; i < data_.size() && data_[i] != '>'; ++i) {
    const char c = data_[i];
    if (is_white(static_cast<unsigned char>(c))) continue;
    const int v = base::hex_digit_value(c);
    if (v < 0) return false;
    if (high < 0) {
      high = v;
    } else {
      buffer_ += static_cast<char>(high * 16 + v);
      high = -1;
    }
  }
  if (i >= data_.size()) return false;
  if (high >= 0) buffer_ += static_cast<char>(high * 16);  // a lone last digit: a 0 follows it
  pos_ = i + 1;
  o.kind = ContentOperand::Kind::String;
  o.text = {};
  o.first = static_cast<std::uint32_t>(decoded_from_);
  o.count = static_cast<std::uint32_t>(buffer_.size() - decoded_from_);
  return true;
}

void ContentLexer::name(ContentOperand& o) {
  const std::size_t start = pos_;
  std::size_t j = pos_ + 1;
  bool coded = false;
  while (j < data_.size() && is_regular(static_cast<unsigned char>(data_[j]))) {
    coded = coded || data_[j] == '#';
    ++j;
  }
  pos_ = j;
  o.kind = ContentOperand::Kind::Name;
  const std::string_view raw = data_.substr(start, j - start);
  if (!coded) {
    o.text = raw;
    return;
  }
  // #xx stands for the byte xx.
  decoded_from_ = buffer_.size();
  for (std::size_t k = 0; k < raw.size(); ++k) {
    if (raw[k] == '#' && k + 2 < raw.size()) {
      const int a = base::hex_digit_value(raw[k + 1]), b = base::hex_digit_value(raw[k + 2]);
      if (a >= 0 && b >= 0) {
        buffer_ += static_cast<char>(a * 16 + b);
        k += 2;
        continue;
      }
    }
    buffer_ += raw[k];
  }
  o.text = {};
  o.first = static_cast<std::uint32_t>(decoded_from_);
  o.count = static_cast<std::uint32_t>(buffer_.size() - decoded_from_);
}

// Inlined into its one caller: a page calls it for every word it holds.
[[gnu::always_inline]] inline ContentLexer::Token ContentLexer::token(ContentOperand& o, std::string_view& keyword) {
  o = ContentOperand{};
  // The scan runs on a pointer of its own, stored back where a token ends:
  // the operand written may not alias the lexer's place.
  const char* const begin = data_.data();
  const char* const end = begin + data_.size();
  const char* p = begin + pos_;
  const auto at = [&](const char* q) { return static_cast<std::size_t>(q - begin); };
  while (p < end) {
    const auto c = static_cast<unsigned char>(*p);
    const std::uint8_t kind = kClass[c];
    if (kind == 1) {
      ++p;
      continue;
    }
    // Numbers are read as they are scanned: they are most of a page's words.
    if (kind == 0 && (static_cast<unsigned char>(c - '0') <= 9 || c == '-' || c == '+' || c == '.'))
      if (const char* after = read_number(p, end, o)) {
        pos_ = at(after);
        return Token::Operand;
      }
    // Delimiters; the regular characters that start numbers and operators,
    // most of the words, pass the one test above and this one.
    if (kind == 2) {
      pos_ = at(p);
      switch (c) {
        case '%':
          while (p < end && *p != '\n' && *p != '\r') ++p;
          continue;
        case '(': return literal_string(o) ? Token::Operand : Token::Open;
        case '<':
          if (p + 1 < end && p[1] == '<') {
            pos_ += 2;
            return Token::DictOpen;
          }
          return hex_string(o) ? Token::Operand : Token::Open;
        case '>':
          if (p + 1 < end && p[1] == '>') {
            pos_ += 2;
            return Token::DictClose;
          }
          ++p;  // a stray bracket
          continue;
        case '[': ++pos_; return Token::ArrayOpen;
        case ']': ++pos_; return Token::ArrayClose;
        case ')':
        case '{':
        case '}': ++p; continue;  // stray brackets
        case '/': name(o); return Token::Operand;
        default: break;
      }
    }
    const char* j = p;
    while (j < end && is_regular(static_cast<unsigned char>(*j))) ++j;
    const std::string_view word(p, static_cast<std::size_t>(j - p));
    pos_ = at(j);
    const char w = word[0];
    if ((w == 't' || w == 'f') && (word == "true" || word == "false")) {
      o.kind = ContentOperand::Kind::Boolean;
      o.boolean = word == "true";
      return Token::Operand;
    }
    if (w == 'n' && word == "null") return Token::Operand;
    keyword = word;
    return Token::Operator;
  }
  pos_ = data_.size();
  return Token::End;
}

void ContentLexer::grow(std::size_t size) {
  operands_.size = size;
  operands_.slot();
}

bool ContentLexer::read(ContentOperation& out, bool image_dictionary, bool fresh) {
  if (fresh) start_operation();
  // Open arrays and dictionaries, innermost last: only the elements of an
  // array standing as an operand are kept.
  std::uint32_t depth = 0;
  bool array_operand = false;
  constexpr std::uint32_t kMaxDepth = 256;
  // Each token is read straight into the place it is kept at, if kept (a
  // token inside an array or dictionary not kept into skipped_).
  // The operator's word stays in registers: written to the lexer and read
  // back whole, it would wait on the two halves just stored.
  std::string_view keyword;
  const char* const begin = data_.data();
  // The place of the scan, kept in a register while the short path reads;
  // pos_ is written where token() takes over or the operation ends.
  const char* p = begin + pos_;
  for (;;) {
    // A fresh operation tries its first word on the short path; one taken
    // over from next() starts at the word the short path left.
    if (depth == 0 && fresh) {
      Slots slots = operand_slots();
      const Quick q = quick(p, begin, begin + data_.size(), slots, keyword);
      operands_.size = slots.size;
      switch (q) {
        case Quick::Kept: continue;
        case Quick::Operator: return operator_read(out, keyword, image_dictionary);
        case Quick::End:
        case Quick::Open: return false;
        case Quick::Other: break;
      }
    }
    fresh = true;
    pos_ = static_cast<std::size_t>(p - begin);
    ContentOperand& o = depth == 0 ? operands_.slot() : depth == 1 && array_operand ? elements_.slot() : skipped_;
    const Token t = token(o, keyword);
    const bool buffered = (o.kind == ContentOperand::Kind::String || o.kind == ContentOperand::Kind::Name) &&
                          o.text.data() == nullptr && t == Token::Operand;
    switch (t) {
      case Token::End: left_open_ = depth > 0; return false;
      case Token::Open: left_open_ = true; return false;
      case Token::Operand:
      case Token::Operator:
      case Token::ArrayOpen:
      case Token::DictOpen: {
        if (t == Token::Operator) {
          if (depth > 0) break;  // a keyword inside an array or dictionary: no operand
          return operator_read(out, keyword, image_dictionary);
        }
        // The token's operand is stored as it stands (the next token starts
        // a fresh one): a bracket's is marked as an array or dictionary.
        if (t == Token::ArrayOpen) o.kind = ContentOperand::Kind::Array;
        if (t == Token::DictOpen) o.kind = ContentOperand::Kind::Dictionary;
        if (depth == 0) {
          if (t == Token::ArrayOpen) o.first = static_cast<std::uint32_t>(elements_.size);
          if (buffered) buffered_.push_back({false, static_cast<std::uint32_t>(operands_.size), o.first, o.count});
          operands_.keep();
          array_operand = t == Token::ArrayOpen;
        } else if (depth == 1 && array_operand) {
          if (t == Token::ArrayOpen || t == Token::DictOpen) o.first = 0;
          if (buffered) buffered_.push_back({true, static_cast<std::uint32_t>(elements_.size), o.first, o.count});
          elements_.keep();
          ++operands_.back().count;
        }
        if (t == Token::ArrayOpen || t == Token::DictOpen) {
          if (++depth > kMaxDepth) return false;
        }
        break;
      }
      case Token::ArrayClose:
      case Token::DictClose:
        if (depth > 0) --depth;  // a stray closing bracket is skipped
        break;
    }
    p = begin + pos_;
  }
}

bool ContentLexer::inline_image(ContentOperation& out) {
  // The dictionary: the operands before "ID".
  ContentOperation dict;
  do {
    if (!read(dict, true, true)) return false;
  } while (dict.op != "ID");
  out.op = "BI";
  out.operands = dict.operands;
  out.elements = dict.elements;
  // The data: after one white-space byte, up to the white space before an EI
  // that white space or a delimiter (or the end) follows.
  if (pos_ < data_.size() && is_white(static_cast<unsigned char>(data_[pos_]))) ++pos_;
  const std::size_t start = pos_;
  std::size_t end = data_.size();
  for (std::size_t i = start; i + 1 < data_.size(); ++i) {
    if (data_[i] != 'E' || data_[i + 1] != 'I') continue;
    if (i > start && !is_white(static_cast<unsigned char>(data_[i - 1]))) continue;
    if (i + 2 < data_.size() && is_regular(static_cast<unsigned char>(data_[i + 2]))) continue;
    end = i;
    break;
  }
  std::size_t data_end = end;
  if (data_end > start && is_white(static_cast<unsigned char>(data_[data_end - 1]))) --data_end;
  out.image_data = data_.substr(start, data_end - start);
  pos_ = std::min(data_.size(), end + 2);
  return true;
}

}  // namespace tolvarine::score_reader
