/*
 * Builds a PDF file in memory from numbered objects. Objects go into Document under a number;
 * save() then walks the numbers from 1 up, writes each object through put_object, notes the byte
 * offset where it starts, and ends with a cross-reference stream listing those offsets. Streams
 * get their Length from make_stream and can be deflated by compress_stream before they are stored.
 * Each number up to the highest must hold an object by the time save() runs.
 */
#include "tolvarine/render/small_pdf/document.hpp"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <new>

#include "tolvarine/base/float_text.hpp"

namespace tolvarine::render::small_pdf {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// Bytes as a literal string: parentheses and backslashes escaped, the rest
// as octal escapes unless printable.
void put_text(Bytes& out, std::string_view bytes) {
  out.push_back('(');
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '(' || b == ')' || b == '\\') {
      out.push_back('\\');
      out.push_back(b);
    } else if (b >= 0x20 && b < 0x7F) {
      out.push_back(b);
    } else {
      char escape[8];
      // Three octal digits each time, so that a digit following in the text is not read as part of
      // the escape: byte 0x0A and then '1' give \0121.
      std::snprintf(escape, sizeof escape, "\\%03o", b);
      put(out, escape);
    }
  }
  out.push_back(')');
}

// A name, its bytes outside the regular characters written as #xx.
void put_name(Bytes& out, std::string_view name) {
  out.push_back('/');
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    // The number sign is escaped too, since it starts an escape: "A#B" is written /A#23B.
    if (b > 0x20 && b < 0x7F && std::string_view("#()<>[]{}/%").find(c) == std::string_view::npos) {
      out.push_back(b);
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "#%02X", b);
      put(out, escape);
    }
  }
}

void put_object(Bytes& out, const Object& object);

void put_dictionary(Bytes& out, const Dictionary& dictionary) {
  put(out, "<<");
  for (const auto& [key, value] : dictionary.entries()) {
    out.push_back(' ');
    put_name(out, key);
    out.push_back(' ');
    put_object(out, value);
  }
  put(out, " >>");
}

void put_object(Bytes& out, const Object& object) {
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int64_t>) {
          put(out, std::to_string(v));
        } else if constexpr (std::is_same_v<T, float>) {
          put(out, real_text(v));
        } else if constexpr (std::is_same_v<T, Name>) {
          put_name(out, v.text);
        } else if constexpr (std::is_same_v<T, Text>) {
          put_text(out, v.bytes);
        } else if constexpr (std::is_same_v<T, Array>) {
          out.push_back('[');
          for (std::size_t i = 0; i < v.size(); ++i) {
            if (i != 0) out.push_back(' ');
            put_object(out, v[i]);
          }
          out.push_back(']');
        } else if constexpr (std::is_same_v<T, Dictionary>) {
          put_dictionary(out, v);
        } else if constexpr (std::is_same_v<T, Stream>) {
          // Length is written as the dictionary has it, so it must equal the content size; the
          // line break before "endstream" is not counted.
          put_dictionary(out, v.dictionary);
          put(out, "\nstream\n");
          out.insert(out.end(), v.content.begin(), v.content.end());
          put(out, "\nendstream");
        } else {
          put(out, std::to_string(v.number) + " " + std::to_string(v.generation) + " R");
        }
      },
      object.value);
}

}  // namespace

Dictionary::Dictionary(std::initializer_list<std::pair<std::string_view, Object>> entries) {
  for (const auto& [key, value] : entries) set(key, value);
}

// Keys stay unique and keep the place where they were first set: setting one again replaces its
// value without changing the written order.
Dictionary& Dictionary::set(std::string_view key, Object value) {
  for (auto& [k, v] : entries_)
    if (k == key) {
      v = std::move(value);
      return *this;
    }
  entries_.emplace_back(std::string(key), std::move(value));
  return *this;
}

const Object* Dictionary::find(std::string_view key) const {
  for (const auto& [k, v] : entries_)
    if (k == key) return &v;
  return nullptr;
}

Stream make_stream(Dictionary dictionary, std::vector<std::uint8_t> content) {
  dictionary.set("Length", static_cast<std::int64_t>(content.size()));
  return {std::move(dictionary), std::move(content)};
}

Stream make_stream(Dictionary dictionary, std::string_view content) {
  return make_stream(std::move(dictionary), Bytes(content.begin(), content.end()));
}

Result<void, std::string> compress_stream(Stream& stream) {
  // A stream that already has a filter is left alone, so a second call does not deflate twice.
  if (stream.dictionary.find("Filter")) return {};
  uLongf length = ::compressBound(static_cast<uLong>(stream.content.size()));
  Bytes deflated;
  try {
    deflated.resize(length);
  } catch (const std::bad_alloc&) {
    return tl::unexpected(std::string("out of memory"));
  }
  const int status = ::compress2(deflated.data(), &length, stream.content.data(),
                                 static_cast<uLong>(stream.content.size()), Z_BEST_COMPRESSION);
  if (status == Z_MEM_ERROR) return tl::unexpected(std::string("out of memory"));
  if (status != Z_OK) return tl::unexpected("deflate failed (zlib error " + std::to_string(status) + ")");
  // Content that does not shrink stays as it was, with no Filter. Empty content ends here too, as
  // zlib writes a few bytes even for nothing.
  if (length >= stream.content.size()) return {};
  deflated.resize(length);
  deflated.shrink_to_fit();
  stream.content = std::move(deflated);
  stream.dictionary.set("Filter", Name{"FlateDecode"});
  stream.dictionary.set("Length", static_cast<std::int64_t>(length));
  return {};
}

std::string real_text(float value) {
  if (!std::isfinite(value)) return base::f32_text(value);
  if (value == std::floor(value) && std::fabs(value) < 1e9f) return std::to_string(static_cast<long long>(value));
  std::string text = base::f32_text(value);
  if (text.find('e') == std::string::npos) return text;
  // PDF numbers have no exponent form, so the value is printed with six decimals. The largest
  // float has 39 digits before the point, which fits the buffer.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", static_cast<double>(value));
  text = buffer;
  while (text.back() == '0') text.pop_back();
  // The loop above stops at the point at the latest: 0.0000001 prints as "0.000000", is cut to
  // "0." and ends as "0".
  if (text.back() == '.') text.pop_back();
  return text;
}

Reference Document::add(Object object) {
  const std::uint64_t number = reserve();
  objects_.insert_or_assign(number, std::move(object));
  return {number, 0};
}

// Replaces an object already there. It does not raise highest_, where save() stops, so the number
// must not lie above it.
void Document::store_at(std::uint64_t number, Object object) { objects_.insert_or_assign(number, std::move(object)); }

Result<std::vector<std::uint8_t>, std::string> Document::save() const {
  Bytes file;
  try {
    put(file, "%PDF-" + version_ + "\n%\xE2\xE3\xCF\xD3\n");
    std::vector<std::uint64_t> offsets;  // of objects 1, 2, ... and the cross-reference stream
    offsets.reserve(highest_ + 1);
    for (std::uint64_t number = 1; number <= highest_; ++number) {
      const auto it = objects_.find(number);
      if (it == objects_.end()) return tl::unexpected("object " + std::to_string(number) + " was never written");
      offsets.push_back(file.size());
      put(file, std::to_string(number) + " 0 obj\n");
      put_object(file, it->second);
      put(file, "\nendobj\n");
    }
    const std::uint64_t xref = highest_ + 1;
    // The cross-reference stream lists itself as well, so its own offset, the present end of the
    // file, joins the others before it is written.
    offsets.push_back(file.size());
    // Offsets get four bytes each. The last one is the largest, so checking it covers them all.
    if (file.size() > 0xFFFFFFFFu) return tl::unexpected(std::string("the file is too large"));
    Bytes entries;
    entries.reserve(offsets.size() * 7);
    for (const std::uint64_t offset : offsets) {
      // Seven bytes an entry, matching W below: type 1 for an object at an offset, the offset with
      // its high byte first (0x1234 gives 00 00 12 34), and generation 0.
      entries.push_back(1);
      for (int shift = 24; shift >= 0; shift -= 8) entries.push_back(static_cast<std::uint8_t>(offset >> shift));
      entries.insert(entries.end(), 2, 0);
    }
    // With three objects xref is 4: Size is 5, one past the highest number, and Index announces
    // four entries starting at object 1.
    Dictionary dictionary{{"Type", Name{"XRef"}},
                          {"Size", static_cast<std::int64_t>(xref + 1)},
                          {"W", Array{1, 4, 2}},
                          {"Index", Array{1, static_cast<std::int64_t>(xref)}}};
    // Trailer entries come after the ones above and replace any with the same key; Length is set
    // later still, by make_stream.
    for (const auto& [key, value] : trailer_.entries()) dictionary.set(key, value);
    put(file, std::to_string(xref) + " 0 obj\n");
    put_object(file, make_stream(std::move(dictionary), std::move(entries)));
    put(file, "\nendobj\nstartxref\n" + std::to_string(offsets.back()) + "\n%%EOF\n");
  } catch (const std::bad_alloc&) {
    return tl::unexpected(std::string("out of memory"));
  }
  return file;
}

}  // namespace tolvarine::render::small_pdf
