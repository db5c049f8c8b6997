#pragma once
// Content streams split into operations, over the decoded bytes: the
// operands of each operation up to its operator, borrowed from the content
// (or from the lexer's own buffer where a string has escapes or a name has
// #xx codes), with no allocation once the lexer's buffers have grown to the
// largest operation. The object model stays qpdf's; content is read here.

#include <array>
#include <cstdint>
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

}  // namespace tolvarine::score_reader
