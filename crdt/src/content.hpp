#pragma once
// The content of an item: its values (for the maps of this document) or a
// peer's content kept as it came, and the UTF-16 measure of texts that Yjs
// counts clocks in.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "key_table.hpp"
#include "tolvarine/crdt/value.hpp"

namespace tolvarine::crdt::detail {

// The values of one item: nearly always exactly one, kept inline; more
// live in a list of their own. One word says which: 0 none, 1 the inline
// one, else the list (which then holds them all).
class Values {
 public:
  Values() = default;
  Values(const Values& o) : one_(o.one_), rep_(o.rep_) {
    if (o.list()) rep_ = reinterpret_cast<std::uintptr_t>(new std::vector<Value>(*o.list()));
  }
  Values(Values&& o) noexcept : one_(std::move(o.one_)), rep_(o.rep_) { o.rep_ = 0; }
  Values& operator=(const Values& o) {
    if (this != &o) *this = Values(o);
    return *this;
  }
  Values& operator=(Values&& o) noexcept {
    if (this != &o) {
      drop_list();
      one_ = std::move(o.one_);
      rep_ = o.rep_;
      o.rep_ = 0;
    }
    return *this;
  }
  ~Values() { drop_list(); }

  bool empty() const { return size() == 0; }
  std::size_t size() const { return rep_ <= kOne ? rep_ : list()->size(); }
  Value& operator[](std::size_t i) { return rep_ == kOne ? one_ : (*list())[i]; }
  const Value& operator[](std::size_t i) const { return rep_ == kOne ? one_ : (*list())[i]; }
  const Value& front() const { return (*this)[0]; }
  const Value& back() const { return (*this)[size() - 1]; }
  void reserve(std::size_t n) {
    if (n > 1) make_list().reserve(n);
  }
  void push_back(Value v) {
    if (rep_ == 0) {
      one_ = std::move(v);
      rep_ = kOne;
    } else {
      make_list().push_back(std::move(v));
    }
  }
  // Keeps the first `n` values and answers the others.
  Values split_off(std::size_t n) {
    Values tail;
    for (std::size_t i = n; i < size(); ++i) tail.push_back(std::move((*this)[i]));
    Values head;
    for (std::size_t i = 0; i < n; ++i) head.push_back(std::move((*this)[i]));
    *this = std::move(head);
    return tail;
  }
  void erase_front(std::size_t n) { *this = split_off(n); }
  void append(Values&& other) {
    for (std::size_t i = 0; i < other.size(); ++i) push_back(std::move(other[i]));
  }

 private:
  static constexpr std::uintptr_t kOne = 1;
  std::vector<Value>* list() const { return rep_ > kOne ? reinterpret_cast<std::vector<Value>*>(rep_) : nullptr; }
  // The list, made (with the inline value moved into it) when there is none.
  std::vector<Value>& make_list() {
    if (auto* l = list()) return *l;
    auto* l = new std::vector<Value>();
    if (rep_ == kOne) {
      l->push_back(std::move(one_));
      one_ = Value();
    }
    rep_ = reinterpret_cast<std::uintptr_t>(l);
    return *l;
  }
  void drop_list() noexcept { delete list(); }
  Value one_;
  std::uintptr_t rep_ = 0;
};

// Content references of the wire format. Maps of this document hold Binary
// and Any; the others come from peers that use texts, arrays, rich text,
// nested types or sub-documents, and are kept as they came (opaque).
enum class ContentKind : std::uint8_t {
  Deleted = 1,
  Json = 2,
  Binary = 3,
  String = 4,
  Embed = 5,
  Format = 6,
  Type = 7,
  Any = 8,
  Doc = 9
};

// The content of an opaque item, in the form its encoding is written from.
struct Opaque {
  // String: the text (its length counts UTF-16 code units); Embed: JSON
  // text; Format: the value's JSON text; Type: the XML element or hook name;
  // Doc: the sub-document's guid.
  std::string text;
  std::string key;                // Format: the attribute
  std::vector<std::string> json;  // Json: one JSON text (or "undefined") per element
  std::uint64_t type_ref = 0;     // Type: which shared type
  Value options;                  // Doc: the sub-document's options
  std::uint32_t branch = kNone;   // Type, once integrated: the branch it is
};

// Length of a text in UTF-16 code units.
std::uint64_t utf16_length(std::string_view text);
// Splits a text at a UTF-16 offset; a surrogate pair cut in two becomes two
// U+FFFD, as Yjs splits its strings. Answers the right part.
std::string split_utf16(std::string& text, std::uint64_t offset);

}  // namespace tolvarine::crdt::detail
