#pragma once
// A small PDF built in memory and written out whole: the picture and blank
// page writers hold their objects here. The file is PDF 1.5 with one object
// per number, generation 0 throughout, the objects in ascending number and
// an uncompressed cross-reference stream last (numbered one above the
// highest object, carrying the trailer's entries).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::render::small_pdf {

class Object;
using Array = std::vector<Object>;

struct Name {
  std::string text;  // without its slash
};
// A literal string's bytes.
struct Text {
  std::string bytes;
};
struct Reference {
  std::uint64_t number = 0;
  std::uint16_t generation = 0;
};

// Entries in the order they were set; setting a key that is there replaces
// its value in place.
class Dictionary {
 public:
  Dictionary() = default;
  Dictionary(std::initializer_list<std::pair<std::string_view, Object>> entries);
  Dictionary& set(std::string_view key, Object value);
  const Object* find(std::string_view key) const;
  const std::vector<std::pair<std::string, Object>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, Object>> entries_;
};

// A dictionary and its content; made by make_stream, which sets Length.
struct Stream {
  Dictionary dictionary;
  std::vector<std::uint8_t> content;
};

class Object {
 public:
  using Value = std::variant<std::int64_t, float, Name, Text, Array, Dictionary, Stream, Reference>;
  Object(std::int64_t v) : value(v) {}
  Object(int v) : value(std::int64_t{v}) {}
  Object(float v) : value(v) {}
  Object(Name v) : value(std::move(v)) {}
  Object(Text v) : value(std::move(v)) {}
  Object(Array v) : value(std::move(v)) {}
  Object(Dictionary v) : value(std::move(v)) {}
  Object(Stream v) : value(std::move(v)) {}
  Object(Reference v) : value(v) {}
  Value value;
};

// A stream of the dictionary and content, its Length the content's size.
Stream make_stream(Dictionary dictionary, std::vector<std::uint8_t> content);
Stream make_stream(Dictionary dictionary, std::string_view content);

// Leaves a stream whose dictionary has a Filter alone; otherwise deflates
// its content (zlib, the highest level) and keeps that, with Filter
// FlateDecode and Length updated, only when it is smaller.
Result<void, std::string> compress_stream(Stream& stream);

// A real as the writers write it: a whole number without a fraction, any
// other in plain decimal (PDF reals have no exponent).
std::string real_text(float value);

class Document {
 public:
  explicit Document(std::string version) : version_(std::move(version)) {}

  // The highest number plus one, nothing stored under it yet.
  std::uint64_t reserve() { return ++highest_; }
  Reference add(Object object);
  // Stores under a number reserved earlier.
  void store_at(std::uint64_t number, Object object);
  Dictionary& trailer() { return trailer_; }

  // The whole file. Fails when a reserved number was never filled or the
  // file outgrows the cross-reference stream's four-byte offsets.
  Result<std::vector<std::uint8_t>, std::string> save() const;

 private:
  std::string version_;
  std::map<std::uint64_t, Object> objects_;
  std::uint64_t highest_ = 0;
  Dictionary trailer_;
};

}  // namespace tolvarine::render::small_pdf
