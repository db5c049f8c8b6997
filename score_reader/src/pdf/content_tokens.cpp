#include "pdf/content_tokens.hpp"

#include <array>
#include <limits>

#include "tolvarine/base/hex.hpp"

namespace tolvarine::score_reader {

namespace {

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

// A PDF number at the start of `t`, read up to the end of its word (white
// space, a delimiter or the end): an optional sign, digits with at most one
// point among them, at least one digit. Integers too long for 64 bits read
// as reals. The length read, or 0 when the word is not a number.
std::size_t read_number(std::string_view t, ContentOperand& o) {
  const char* p = t.data();
  const char* const end = p + t.size();
  // One comparison a character: below '0' the difference wraps past 9.
  const auto digit_at = [](const char* q) { return static_cast<unsigned char>(*q - '0') <= 9; };
  const auto digit = [&] { return p < end && digit_at(p); };
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // The whole part: its first 15 digits are exact in a double too.
  const char* const whole_start = p;
  const char* const exact_end = end - p > 15 ? p + 15 : end;
  std::uint64_t whole = 0;
  while (p < exact_end && digit_at(p)) whole = whole * 10 + static_cast<unsigned>(*p++ - '0');
  double value = static_cast<double>(whole);
  bool overflow = false;
  for (; digit(); ++p) {
    const unsigned d = static_cast<unsigned>(*p - '0');
    value = value * 10 + d;
    if (whole > (std::numeric_limits<std::uint64_t>::max() - d) / 10) overflow = true;
    else whole = whole * 10 + d;
  }
  bool digits = p > whole_start;
  const bool point = p < end && *p == '.';
  if (point) {
    ++p;
    double scale = 1;
    for (std::size_t places = 0; digit(); ++p, ++places) {
      digits = true;
      scale = places < kPlaces ? kPlaceValues[places] : scale / 10;
      value += static_cast<unsigned>(*p - '0') * scale;
    }
  }
  // Another point, a sign or a letter in the word: no number.
  if (!digits || (p < end && is_regular(static_cast<unsigned char>(*p)))) return 0;
  const auto length = static_cast<std::size_t>(p - t.data());
  if (!point && !overflow && whole <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    o.kind = ContentOperand::Kind::Integer;
    o.integer = negative ? -static_cast<std::int64_t>(whole) : static_cast<std::int64_t>(whole);
    o.number = static_cast<float>(o.integer);
    return length;
  }
  o.kind = ContentOperand::Kind::Real;
  o.number = static_cast<float>(negative ? -value : value);
  return length;
}

}  // namespace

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

ContentLexer::Token ContentLexer::token(ContentOperand& o) {
  o = ContentOperand{};
  while (pos_ < data_.size()) {
    const auto c = static_cast<unsigned char>(data_[pos_]);
    const std::uint8_t kind = kClass[c];
    if (kind == 1) {
      ++pos_;
      continue;
    }
    // Delimiters; the regular characters that start numbers and operators,
    // most of the words, pass the one test above and this one.
    if (kind == 2) {
      switch (c) {
        case '%':
          while (pos_ < data_.size() && data_[pos_] != '\n' && data_[pos_] != '\r') ++pos_;
          continue;
        case '(': return literal_string(o) ? Token::Operand : Token::Open;
        case '<':
          if (pos_ + 1 < data_.size() && data_[pos_ + 1] == '<') {
            pos_ += 2;
            return Token::DictOpen;
          }
          return hex_string(o) ? Token::Operand : Token::Open;
        case '>':
          if (pos_ + 1 < data_.size() && data_[pos_ + 1] == '>') {
            pos_ += 2;
            return Token::DictClose;
          }
          ++pos_;  // a stray bracket
          continue;
        case '[': ++pos_; return Token::ArrayOpen;
        case ']': ++pos_; return Token::ArrayClose;
        case ')':
        case '{':
        case '}': ++pos_; continue;  // stray brackets
        case '/': name(o); return Token::Operand;
        default: break;
      }
    }
    // Numbers are read as they are scanned: they are most of a page's words.
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.')
      if (const std::size_t n = read_number(data_.substr(pos_), o)) {
        pos_ += n;
        return Token::Operand;
      }
    std::size_t j = pos_;
    while (j < data_.size() && is_regular(static_cast<unsigned char>(data_[j]))) ++j;
    const std::string_view word = data_.substr(pos_, j - pos_);
    pos_ = j;
    const char w = word[0];
    if ((w == 't' || w == 'f') && (word == "true" || word == "false")) {
      o.kind = ContentOperand::Kind::Boolean;
      o.boolean = word == "true";
      return Token::Operand;
    }
    if (w == 'n' && word == "null") return Token::Operand;
    keyword_ = word;
    return Token::Operator;
  }
  return Token::End;
}

bool ContentLexer::next(ContentOperation& out) { return read(out, false); }

bool ContentLexer::read(ContentOperation& out, bool image_dictionary) {
  operands_.clear();
  elements_.clear();
  buffer_.clear();
  buffered_.clear();
  // Open arrays and dictionaries, innermost last: only the elements of an
  // array standing as an operand are kept.
  std::uint32_t depth = 0;
  bool array_operand = false;
  constexpr std::uint32_t kMaxDepth = 256;
  ContentOperand o;
  for (;;) {
    const Token t = token(o);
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
          for (const Buffered& b : buffered_) {
            auto& list = b.element ? elements_ : operands_;
            list[b.index].text = std::string_view(buffer_).substr(b.offset, b.length);
            list[b.index].first = list[b.index].count = 0;
          }
          out.op = keyword_;
          out.image_data = {};
          if (keyword_ == "BI" && !image_dictionary) return inline_image(out);
          out.operands = operands_.view();
          out.elements = elements_.view();
          return true;
        }
        // The token's operand is stored as it stands (the next token starts
        // a fresh one): a bracket's is marked as an array or dictionary.
        if (t == Token::ArrayOpen) o.kind = ContentOperand::Kind::Array;
        if (t == Token::DictOpen) o.kind = ContentOperand::Kind::Dictionary;
        if (depth == 0) {
          if (t == Token::ArrayOpen) o.first = static_cast<std::uint32_t>(elements_.size);
          if (buffered) buffered_.push_back({false, static_cast<std::uint32_t>(operands_.size), o.first, o.count});
          operands_.push_back(o);
          array_operand = t == Token::ArrayOpen;
        } else if (depth == 1 && array_operand) {
          if (t == Token::ArrayOpen || t == Token::DictOpen) o.first = 0;
          if (buffered) buffered_.push_back({true, static_cast<std::uint32_t>(elements_.size), o.first, o.count});
          elements_.push_back(o);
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
  }
}

bool ContentLexer::inline_image(ContentOperation& out) {
  // The dictionary: the operands before "ID".
  ContentOperation dict;
  do {
    if (!read(dict, true)) return false;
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
