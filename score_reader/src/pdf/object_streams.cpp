#include "pdf/object_streams.hpp"

#include "pdf/content_tokens.hpp"
#include "pdf/document.hpp"

#include <algorithm>
#include <charconv>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tolvarine::score_reader {

namespace {

using Text = std::string_view;

// Most entries a cross-reference may name, beyond one a byte of the file;
// most sections followed through /Prev.
constexpr std::uint64_t kMostEntries = 1 << 16;
constexpr int kMostSections = 64;

// Whether the file names object streams or annotation lists anywhere: one
// pass over its slashes.
bool names_streams_or_lists(Text file) {
  for (std::size_t at = file.find('/'); at != Text::npos; at = file.find('/', at + 1)) {
    const Text word = file.substr(at + 1, 6);
    if (word == "ObjStm" || word == "Annots") return true;
  }
  return false;
}

std::optional<std::uint64_t> digits_value(Text word) {
  if (word.empty() || word.size() > 18) return std::nullopt;
  std::uint64_t v = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return v;
}

bool is_number_word(Text word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
  });
}

// The syntax of objects, as far as dictionaries of cross-reference and
// object streams and their trailers need it: values are skipped whole and
// kept as the text they are.
struct Scanner {
  Text t;
  std::size_t p = 0;

  bool has(std::size_t n = 1) const { return p + n <= t.size(); }
  bool at(Text s) const { return p <= t.size() && t.substr(p, s.size()) == s; }

  void skip_white() {
    while (p < t.size()) {
      const auto c = static_cast<unsigned char>(t[p]);
      if (is_pdf_white(c)) {
        ++p;
      } else if (c == '%') {
        while (p < t.size() && t[p] != '\n' && t[p] != '\r') ++p;
      } else {
        break;
      }
    }
  }

  Text word() {
    const std::size_t from = p;
    while (p < t.size() && is_pdf_regular(static_cast<unsigned char>(t[p]))) ++p;
    return t.substr(from, p - from);
  }

  bool keyword(Text w) {
    skip_white();
    const std::size_t from = p;
    if (word() == w) return true;
    p = from;
    return false;
  }

  std::optional<std::uint64_t> integer() {
    skip_white();
    const std::size_t from = p;
    const auto v = digits_value(word());
    if (!v) p = from;
    return v;
  }

  bool literal_string() {
    int depth = 0;
    for (; p < t.size(); ++p) {
      const char c = t[p];
      if (c == '\\') {
        if (++p == t.size()) return false;
      } else if (c == '(') {
        ++depth;
      } else if (c == ')' && --depth == 0) {
        ++p;
        return true;
      }
    }
    return false;
  }

  // One value from here; false where there is none or it is not closed.
  bool value(int depth) {
    if (depth > 32) return false;
    skip_white();
    if (!has()) return false;
    const char c = t[p];
    if (at("<<")) {
      p += 2;
      for (;;) {
        skip_white();
        if (at(">>")) {
          p += 2;
          return true;
        }
        if (!has() || t[p] != '/') return false;
        ++p;
        word();
        if (!value(depth + 1)) return false;
      }
    }
    if (c == '[') {
      ++p;
      for (;;) {
        skip_white();
        if (has() && t[p] == ']') {
          ++p;
          return true;
        }
        if (!value(depth + 1)) return false;
      }
    }
    if (c == '(') return literal_string();
    if (c == '<') {
      const std::size_t end = t.find('>', p);
      if (end == Text::npos) return false;
      p = end + 1;
      return true;
    }
    if (c == '/') {
      ++p;
      word();
      return true;
    }
    const Text w = word();
    if (digits_value(w)) {
      // "N G R" is one value.
      const std::size_t after = p;
      if (integer() && keyword("R")) return true;
      p = after;
      return true;
    }
    return is_number_word(w) || w == "true" || w == "false" || w == "null";
  }
};

struct DictEntry {
  Text key;    // with its slash
  Text value;  // as the file writes it
};
using Dict = std::vector<DictEntry>;

// A dictionary from here, its keys in order; none where it is not closed or
// a key comes twice or is written with #xx codes.
std::optional<Dict> read_dict(Scanner& s) {
  s.skip_white();
  if (!s.at("<<")) return std::nullopt;
  s.p += 2;
  Dict out;
  for (;;) {
    s.skip_white();
    if (s.at(">>")) {
      s.p += 2;
      return out;
    }
    if (!s.has() || s.t[s.p] != '/') return std::nullopt;
    const std::size_t key_from = s.p++;
    s.word();
    const Text key = s.t.substr(key_from, s.p - key_from);
    if (key.find('#') != Text::npos) return std::nullopt;
    if (std::any_of(out.begin(), out.end(), [&](const DictEntry& e) { return e.key == key; })) return std::nullopt;
    s.skip_white();
    const std::size_t value_from = s.p;
    if (!s.value(1)) return std::nullopt;
    out.push_back({key, s.t.substr(value_from, s.p - value_from)});
  }
}

std::optional<Text> get(const Dict& d, Text key) {
  for (const DictEntry& e : d)
    if (e.key == key) return e.value;
  return std::nullopt;
}

std::optional<std::uint64_t> integer_of(const Dict& d, Text key) {
  const auto v = get(d, key);
  return v ? digits_value(*v) : std::nullopt;
}

std::optional<std::vector<std::uint64_t>> integers_of(const Dict& d, Text key) {
  const auto v = get(d, key);
  if (!v) return std::nullopt;
  Scanner s{*v};
  if (!s.has() || s.t[0] != '[') return std::nullopt;
  s.p = 1;
  std::vector<std::uint64_t> out;
  while (auto n = s.integer()) out.push_back(*n);
  s.skip_white();
  if (!s.at("]") || s.p + 1 != s.t.size()) return std::nullopt;
  return out;
}

// A stream object "N G obj << ... >> stream ... endstream" at `offset`.
struct StreamObject {
  Dict dict;
  std::span<const unsigned char> data;
};

std::optional<StreamObject> stream_at(Text file, std::uint64_t offset, std::uint64_t number, std::uint64_t generation) {
  if (offset >= file.size()) return std::nullopt;
  Scanner s{file, static_cast<std::size_t>(offset)};
  if (s.integer() != number || s.integer() != generation || !s.keyword("obj")) return std::nullopt;
  auto dict = read_dict(s);
  if (!dict || !s.keyword("stream")) return std::nullopt;
  if (s.at("\r\n")) s.p += 2;
  else if (s.at("\n")) s.p += 1;
  else return std::nullopt;
  const auto length = integer_of(*dict, "/Length");
  if (!length || *length > file.size() - s.p) return std::nullopt;
  const std::size_t data_from = s.p;
  s.p += static_cast<std::size_t>(*length);
  if (!s.keyword("endstream")) return std::nullopt;
  return StreamObject{
      std::move(*dict),
      {reinterpret_cast<const unsigned char*>(file.data()) + data_from, static_cast<std::size_t>(*length)}};
}

// Undoes PNG predictors of one byte a pixel, row by row.
bool undo_png_predictors(std::vector<unsigned char>& data, std::size_t columns) {
  const std::size_t row = columns + 1;
  if (columns == 0 || data.size() % row != 0) return false;
  std::vector<unsigned char> out(data.size() / row * columns);
  const unsigned char* above = nullptr;
  for (std::size_t r = 0; r < data.size() / row; ++r) {
    const unsigned char type = data[r * row];
    const unsigned char* in = data.data() + r * row + 1;
    unsigned char* cur = out.data() + r * columns;
    for (std::size_t i = 0; i < columns; ++i) {
      const int left = i > 0 ? cur[i - 1] : 0;
      const int up = above ? above[i] : 0;
      const int up_left = i > 0 && above ? above[i - 1] : 0;
      int guess = 0;
      switch (type) {
        case 0: break;
        case 1: guess = left; break;
        case 2: guess = up; break;
        case 3: guess = (left + up) / 2; break;
        case 4: {
          const int p = left + up - up_left;
          const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - up_left);
          guess = pa <= pb && pa <= pc ? left : pb <= pc ? up : up_left;
          break;
        }
        default: return false;
      }
      cur[i] = static_cast<unsigned char>(in[i] + guess);
    }
    above = cur;
  }
  data = std::move(out);
  return true;
}

// The stream's data decoded: no filter, or /FlateDecode whole; a predictor
// only where `predicted` allows one (the columns it gives come back in it).
std::optional<std::vector<unsigned char>> decoded(const StreamObject& stream, bool predicted) {
  std::vector<unsigned char> out;
  const auto filter = get(stream.dict, "/Filter");
  if (!filter) {
    out.assign(stream.data.begin(), stream.data.end());
  } else {
    if (*filter != "/FlateDecode" && *filter != "[/FlateDecode]" && *filter != "[ /FlateDecode ]") return std::nullopt;
    if (!inflate_zlib_whole(stream.data, [&](std::span<const unsigned char> b) { out.assign(b.begin(), b.end()); }))
      return std::nullopt;
  }
  const auto parms_text = get(stream.dict, "/DecodeParms");
  if (!parms_text) return out;
  if (!predicted || !filter) return std::nullopt;
  Scanner s{*parms_text};
  const auto parms = read_dict(s);
  if (!parms) return std::nullopt;
  for (const DictEntry& e : *parms)
    if (e.key != "/Predictor" && e.key != "/Columns" && e.key != "/Colors" && e.key != "/BitsPerComponent")
      return std::nullopt;
  if (integer_of(*parms, "/Colors").value_or(1) != 1 || integer_of(*parms, "/BitsPerComponent").value_or(8) != 8)
    return std::nullopt;
  const auto predictor = integer_of(*parms, "/Predictor");
  if (!predictor) return get(*parms, "/Predictor") ? std::nullopt : std::optional(std::move(out));
  if (*predictor == 1) return out;
  const auto columns = integer_of(*parms, "/Columns");
  if (*predictor < 10 || *predictor > 15 || (get(*parms, "/Columns") && !columns)) return std::nullopt;
  if (!undo_png_predictors(out, static_cast<std::size_t>(columns.value_or(1)))) return std::nullopt;
  return out;
}

// What the newest section that names an object says of it.
struct Entry {
  enum class State : std::uint8_t { Unnamed, Free, Plain, Packed };
  State state = State::Unnamed;
  std::uint64_t offset_or_stream = 0;
  std::uint32_t generation = 0;
  int section = -1;
};

// One entry of a cross-reference section: type 0 free, 1 plain (offset and
// generation), 2 packed (object stream and index).
struct Row {
  std::uint64_t number, type, f1, f2;
};

// The rows of one section put into the entries not named by a newer one,
// as the library does: a free entry hides older ones of its number, an
// entry hides older ones of its number and generation. Another generation
// named by an older section is a second object, which the table written
// later cannot hold: false then, as for a number named twice in a section.
bool apply_rows(const std::vector<Row>& rows, int section, std::vector<Entry>& entries) {
  for (const Row& r : rows) {
    if (r.number >= entries.size()) return false;
    Entry& e = entries[r.number];
    if (e.section == section) return false;
    if (r.number == 0) {
      if (r.type != 0) return false;
      continue;
    }
    if (r.type > 2) return false;
    const std::uint64_t generation = r.type == 1 ? r.f2 : 0;
    if (generation > 65535) return false;
    if (e.state == Entry::State::Free) continue;
    if (e.state != Entry::State::Unnamed) {
      if (r.type != 0 && generation != e.generation) return false;
      continue;
    }
    e.section = section;
    e.generation = static_cast<std::uint32_t>(generation);
    e.offset_or_stream = r.f1;
    e.state = r.type == 0 ? Entry::State::Free : r.type == 1 ? Entry::State::Plain : Entry::State::Packed;
  }
  return true;
}

// The rows of a cross-reference stream; none where its fields or its data
// do not hold together.
std::optional<std::vector<Row>> stream_rows(const StreamObject& xref, std::size_t most) {
  const auto widths = integers_of(xref.dict, "/W");
  if (!widths || widths->size() != 3) return std::nullopt;
  std::size_t row = 0;
  for (const std::uint64_t w : *widths) {
    if (w > 8) return std::nullopt;
    row += static_cast<std::size_t>(w);
  }
  if (row == 0 || (*widths)[1] == 0) return std::nullopt;
  const auto size = integer_of(xref.dict, "/Size");
  if (!size) return std::nullopt;
  std::vector<std::uint64_t> index = {0, *size};
  if (get(xref.dict, "/Index")) {
    const auto listed = integers_of(xref.dict, "/Index");
    if (!listed || listed->size() % 2 != 0) return std::nullopt;
    index = *listed;
  }
  const auto data = decoded(xref, true);
  if (!data) return std::nullopt;
  std::uint64_t count = 0;
  for (std::size_t i = 0; i < index.size(); i += 2) {
    if (index[i] > most || index[i + 1] > most - index[i]) return std::nullopt;
    count += index[i + 1];
    if (count > most) return std::nullopt;
  }
  if (data->size() != count * row) return std::nullopt;
  const unsigned char* at = data->data();
  const auto field = [&](std::uint64_t width, std::uint64_t fallback) {
    if (width == 0) return fallback;
    std::uint64_t v = 0;
    for (std::uint64_t k = 0; k < width; ++k) v = v << 8 | *at++;
    return v;
  };
  std::vector<Row> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < index.size(); i += 2)
    for (std::uint64_t number = index[i]; number < index[i] + index[i + 1]; ++number) {
      const std::uint64_t type = field((*widths)[0], 1);
      const std::uint64_t f1 = field((*widths)[1], 0);
      const std::uint64_t f2 = field((*widths)[2], 0);
      rows.push_back({number, type, f1, f2});
    }
  return rows;
}

// A cross-reference table from `s` ("xref", then its subsections of entries
// of twenty bytes each) and the trailer after it; none where an entry is
// written any other way.
std::optional<std::vector<Row>> table_rows(Scanner& s, std::size_t most) {
  if (!s.keyword("xref")) return std::nullopt;
  std::vector<Row> rows;
  const auto digits = [&](std::size_t from, std::size_t n) { return digits_value(s.t.substr(from, n)); };
  while (!s.keyword("trailer")) {
    const auto first = s.integer();
    const auto count = s.integer();
    if (!first || !count || *first > most || *count > most - *first || rows.size() + *count > most) return std::nullopt;
    s.skip_white();
    for (std::uint64_t i = 0; i < *count; ++i) {
      if (!s.has(20)) return std::nullopt;
      const std::size_t p = s.p;
      const auto offset = digits(p, 10);
      const auto generation = digits(p + 11, 5);
      const char kind = s.t[p + 17];
      const Text end = s.t.substr(p + 18, 2);
      if (!offset || !generation || s.t[p + 10] != ' ' || s.t[p + 16] != ' ' || (kind != 'n' && kind != 'f') ||
          (end != " \n" && end != " \r" && end != "\r\n"))
        return std::nullopt;
      rows.push_back({*first + i, kind == 'n' ? 1u : 0u, *offset, *generation});
      s.p += 20;
    }
  }
  return rows;
}

// Appended as bytes: inserted from the text's own characters, the copy would
// go a character at a time, chars and bytes being types apart.
void append(std::vector<std::uint8_t>& out, Text text) {
  const auto* const from = reinterpret_cast<const std::uint8_t*>(text.data());
  out.insert(out.end(), from, from + text.size());
}

void append_number(std::vector<std::uint8_t>& out, std::uint64_t v) {
  char digits[20];
  const char* const end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  append(out, Text(digits, static_cast<std::size_t>(end - digits)));
}

void append_header(std::vector<std::uint8_t>& out, std::uint64_t number, std::uint32_t generation = 0) {
  append_number(out, number);
  append(out, " ");
  append_number(out, generation);
  append(out, " obj\n");
}

// The unpacked file as it is written: the file's bytes, then the copies of
// the packed objects and of the plain ones written again (and the lists
// lifted out of them), each one's offset kept for the cross-reference.
struct Output {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint64_t> offsets;  // by object number; 0 for none
};

// An object written again as a plain one. A dictionary's /Annots array (the
// annotations of a page, which reading never looks at) is written as an
// object of its own that the dictionary refers to: the library parses a
// page's dictionary whole, and a page of an engraver's links to its source
// holds hundreds of references, each an object of the library's to make
// and destroy.
// `keyed`: whether the text holds "/Annots" anywhere.
void write_object(Output& out, std::uint64_t number, std::uint32_t generation, Text text, bool keyed) {
  out.offsets[number] = out.bytes.size();
  append_header(out.bytes, number, generation);
  std::optional<DictEntry> annots;
  if (keyed) {
    Scanner s{text};
    if (const auto dict = read_dict(s)) {
      s.skip_white();
      for (const DictEntry& e : *dict)
        if (e.key == "/Annots" && e.value.starts_with('[') && s.p == text.size()) annots = e;
    }
  }
  if (!annots) {
    append(out.bytes, text);
    append(out.bytes, "\nendobj\n");
    return;
  }
  const std::uint64_t list = out.offsets.size();
  const std::size_t value_at = static_cast<std::size_t>(annots->value.data() - text.data());
  // Spaces around the reference: the file may write the list against its
  // key ("/Annots[").
  append(out.bytes, text.substr(0, value_at));
  append(out.bytes, " ");
  append_number(out.bytes, list);
  append(out.bytes, " 0 R ");
  append(out.bytes, text.substr(value_at + annots->value.size()));
  append(out.bytes, "\nendobj\n");
  out.offsets.push_back(out.bytes.size());
  append_header(out.bytes, list);
  append(out.bytes, annots->value);
  append(out.bytes, "\nendobj\n");
}

// Where "/Annots" starts in the text, in order: looked for once in a whole
// object stream, in strides of up to its length, rather than from every
// slash of every object in it (an engraver's links to its source are most
// of the objects and full of slashes). The key cannot overlap itself, so
// each search goes on from the end of the last found.
std::vector<std::size_t> annots_keys(Text text) {
  static constexpr Text kKey = "/Annots";
  static const std::boyer_moore_horspool_searcher searcher(kKey.begin(), kKey.end());
  std::vector<std::size_t> out;
  for (auto from = text.begin();;) {
    const auto [at, after] = searcher(from, text.end());
    if (at == text.end()) return out;
    out.push_back(static_cast<std::size_t>(at - text.begin()));
    from = after;
  }
}

// Writes the objects of one object stream that the cross-reference finds
// in it; false where the stream is not one or does not hold them apart.
bool unpack_stream(Text file, std::uint64_t stream_number, const std::vector<Entry>& entries, Output& out,
                   std::size_t& decoded_bytes, std::vector<std::uint64_t>& seen_in) {
  if (stream_number >= entries.size()) return false;
  const Entry& holder = entries[stream_number];
  if (holder.state != Entry::State::Plain || holder.generation != 0) return false;
  const auto stream = stream_at(file, holder.offset_or_stream, stream_number, 0);
  if (!stream || get(stream->dict, "/Type") != "/ObjStm") return false;
  const auto count = integer_of(stream->dict, "/N");
  const auto first = integer_of(stream->dict, "/First");
  if (!count || !first) return false;
  const auto data = decoded(*stream, false);
  if (!data || *first > data->size()) return false;
  decoded_bytes += data->size();
  if (decoded_bytes > kMaxDecodedBytes) return false;
  const Text text(reinterpret_cast<const char*>(data->data()), data->size());
  Scanner header{text.substr(0, static_cast<std::size_t>(*first))};
  struct Place {
    std::uint64_t number, offset;
  };
  std::vector<Place> places;
  places.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(*count, text.size())));
  for (std::uint64_t i = 0; i < *count; ++i) {
    const auto number = header.integer();
    const auto offset = header.integer();
    if (!number || !offset || *number == 0 || *number == stream_number || *offset > text.size() - *first) return false;
    places.push_back({*number, *first + *offset});
  }
  if (!std::is_sorted(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.offset < b.offset; }))
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.offset < b.offset; });
  const std::vector<std::size_t> keys = annots_keys(text);
  std::size_t key = 0;  // the first key at or after the object written
  for (std::size_t i = 0; i < places.size(); ++i) {
    const Place& place = places[i];
    const std::uint64_t end = i + 1 < places.size() ? places[i + 1].offset : text.size();
    if (end == place.offset) return false;
    // Only what the cross-reference finds here: a newer section may name
    // the number elsewhere.
    if (place.number >= entries.size()) continue;
    const Entry& e = entries[place.number];
    if (e.state != Entry::State::Packed || e.offset_or_stream != stream_number) continue;
    if (seen_in[place.number] == stream_number + 1) return false;  // listed twice
    seen_in[place.number] = stream_number + 1;
    while (key < keys.size() && keys[key] < place.offset) ++key;
    const bool keyed = key < keys.size() && keys[key] + 7 <= end;
    write_object(out, place.number, 0, text.substr(place.offset, end - place.offset), keyed);
  }
  return true;
}

// The plain objects whose dictionary holds an /Annots array, to be written
// again with the list lifted out (write_object): found by the key in the
// file's bytes, each in the object that starts last before it; those that
// are streams or hold more than the dictionary are left as they are.
struct Lifted {
  std::uint64_t number;
  std::uint32_t generation;
  Text dict;
};

std::vector<Lifted> annotated_plain_objects(Text file, const std::vector<Entry>& entries) {
  std::vector<Lifted> out;
  std::size_t at = file.find("/Annots");
  if (at == Text::npos) return out;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> starts;  // offset, number
  for (std::size_t number = 0; number < entries.size(); ++number)
    if (entries[number].state == Entry::State::Plain) starts.emplace_back(entries[number].offset_or_stream, number);
  std::sort(starts.begin(), starts.end());
  for (; at != Text::npos; at = file.find("/Annots", at + 7)) {
    const auto after = std::upper_bound(starts.begin(), starts.end(),
                                        std::pair<std::uint64_t, std::uint64_t>{at, ~std::uint64_t{0}});
    if (after == starts.begin()) continue;
    const auto [offset, number] = *std::prev(after);
    if (!out.empty() && out.back().number == number) continue;
    Scanner s{file, static_cast<std::size_t>(offset)};
    if (!s.integer() || !s.integer() || !s.keyword("obj")) continue;
    s.skip_white();
    const std::size_t from = s.p;
    const auto dict = read_dict(s);
    const std::size_t to = s.p;
    if (!dict || !s.keyword("endobj") || at >= to) continue;
    if (std::any_of(dict->begin(), dict->end(),
                    [](const DictEntry& d) { return d.key == "/Annots" && d.value.starts_with('['); }))
      out.push_back({number, entries[number].generation, file.substr(from, to - from)});
  }
  return out;
}

bool plain_object_at(Text file, std::uint64_t offset, std::uint64_t number, std::uint64_t generation) {
  if (offset == 0 || offset >= file.size()) return false;
  Scanner s{file, static_cast<std::size_t>(offset)};
  return s.integer() == number && s.integer() == generation && s.keyword("obj");
}

// The cross-reference stream that ends the unpacked file: every object
// plain, where its copy or the file has it, or free; the newest trailer's
// entries but those of its own stream.
void write_cross_reference(Output& out, const std::vector<Entry>& entries, const Dict& trailer) {
  const std::uint64_t self = out.offsets.size();
  const std::uint64_t at = out.bytes.size();
  std::size_t width = 1;
  while (width < 8 && (at >> (8 * width)) != 0) ++width;
  std::vector<std::uint8_t> rows;
  rows.reserve((self + 1) * (width + 3));
  const auto row = [&](std::uint8_t type, std::uint64_t offset, std::uint32_t generation) {
    rows.push_back(type);
    for (std::size_t k = width; k-- > 0;) rows.push_back(static_cast<std::uint8_t>(offset >> (8 * k)));
    rows.push_back(static_cast<std::uint8_t>(generation >> 8));
    rows.push_back(static_cast<std::uint8_t>(generation));
  };
  for (std::uint64_t number = 0; number < self; ++number) {
    const Entry* e = number < entries.size() ? &entries[number] : nullptr;
    if (number == 0) row(0, 0, 65535);
    else if (out.offsets[number] != 0) row(1, out.offsets[number], e ? e->generation : 0);
    else if (e && e->state == Entry::State::Plain) row(1, e->offset_or_stream, e->generation);
    else row(0, 0, 0);
  }
  row(1, at, 0);
  append_header(out.bytes, self);
  append(out.bytes, "<< /Type /XRef /Size ");
  append_number(out.bytes, self + 1);
  append(out.bytes, " /W [1 ");
  append_number(out.bytes, width);
  append(out.bytes, " 2] /Length ");
  append_number(out.bytes, rows.size());
  for (const DictEntry& e : trailer) {
    if (e.key == "/Size" || e.key == "/Prev" || e.key == "/Type" || e.key == "/W" || e.key == "/Index" ||
        e.key == "/Length" || e.key == "/Filter" || e.key == "/DecodeParms" || e.key == "/DL")
      continue;
    append(out.bytes, " ");
    append(out.bytes, e.key);
    append(out.bytes, " ");
    append(out.bytes, e.value);
  }
  append(out.bytes, " >>\nstream\n");
  out.bytes.insert(out.bytes.end(), rows.begin(), rows.end());
  append(out.bytes, "\nendstream\nendobj\nstartxref\n");
  append_number(out.bytes, at);
  append(out.bytes, "\n%%EOF\n");
}

// What unpack_object_streams gives, outside its guard.
std::optional<std::vector<std::uint8_t>> unpacked(std::span<const std::uint8_t> bytes) {
  const Text file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!names_streams_or_lists(file)) return std::nullopt;
  const std::size_t tail = file.size() > 1024 ? file.size() - 1024 : 0;
  const std::size_t startxref = file.rfind("startxref");
  if (startxref == Text::npos || startxref < tail) return std::nullopt;
  Scanner start{file, startxref + 9};
  std::optional<std::uint64_t> next = start.integer();

  // The sections, newest first: cross-reference streams or tables (a
  // table that also names a stream, of a file written for readers of both,
  // is left to the library).
  const std::size_t most = static_cast<std::size_t>(std::max<std::uint64_t>(kMostEntries, bytes.size()));
  Dict trailer;
  std::vector<Entry> entries;
  std::unordered_set<std::uint64_t> visited;
  for (int section = 0; next; ++section) {
    if (section == kMostSections || !visited.insert(*next).second || *next >= file.size()) return std::nullopt;
    Scanner s{file, static_cast<std::size_t>(*next)};
    std::optional<std::vector<Row>> rows;
    Dict dict;
    if (s.keyword("xref")) {
      s.p = static_cast<std::size_t>(*next);
      rows = table_rows(s, most);
      auto read = rows ? read_dict(s) : std::nullopt;
      if (!read) return std::nullopt;
      dict = std::move(*read);
    } else {
      const auto number = s.integer();
      const auto generation = s.integer();
      if (!number || !generation) return std::nullopt;
      auto xref = stream_at(file, *next, *number, *generation);
      if (!xref || get(xref->dict, "/Type") != "/XRef") return std::nullopt;
      rows = stream_rows(*xref, most);
      dict = std::move(xref->dict);
    }
    if (!rows || get(dict, "/XRefStm")) return std::nullopt;
    if (section == 0) {
      trailer = dict;
      const auto size = integer_of(trailer, "/Size");
      if (!size || *size > most || get(trailer, "/Encrypt") || !get(trailer, "/Root")) return std::nullopt;
      entries.resize(static_cast<std::size_t>(*size));
    }
    if (!apply_rows(*rows, section, entries)) return std::nullopt;
    next.reset();
    if (get(dict, "/Prev")) {
      next = integer_of(dict, "/Prev");
      if (!next) return std::nullopt;
    }
  }

  // Plain objects where the entries say; the objects of object streams.
  std::vector<std::uint64_t> streams;
  for (std::size_t number = 0; number < entries.size(); ++number) {
    const Entry& e = entries[number];
    if (e.state == Entry::State::Plain && !plain_object_at(file, e.offset_or_stream, number, e.generation))
      return std::nullopt;
    if (e.state == Entry::State::Packed) streams.push_back(e.offset_or_stream);
  }
  const std::vector<Lifted> lifted = annotated_plain_objects(file, entries);
  if (streams.empty() && lifted.empty()) return std::nullopt;
  std::sort(streams.begin(), streams.end());
  streams.erase(std::unique(streams.begin(), streams.end()), streams.end());
  Output out;
  out.bytes.reserve(bytes.size() * (streams.empty() ? 1 : 3) + entries.size() * 16 + 65536);
  out.bytes.assign(bytes.begin(), bytes.end());
  append(out.bytes, "\n");
  out.offsets.assign(entries.size(), 0);
  std::size_t decoded_bytes = 0;
  std::vector<std::uint64_t> seen_in(entries.size(), 0);
  for (const std::uint64_t stream : streams)
    if (!unpack_stream(file, stream, entries, out, decoded_bytes, seen_in)) return std::nullopt;
  // Every object a stream is said to hold was found in it.
  for (std::size_t number = 0; number < entries.size(); ++number)
    if (entries[number].state == Entry::State::Packed && out.offsets[number] == 0) return std::nullopt;
  for (const Lifted& l : lifted)
    write_object(out, l.number, l.generation, l.dict, l.dict.find("/Annots") != Text::npos);
  write_cross_reference(out, entries, trailer);
  return std::move(out.bytes);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> unpack_object_streams(std::span<const std::uint8_t> bytes) {
  // Nothing here throws but on a failed allocation, which leaves the file
  // as it stands too.
  try {
    return unpacked(bytes);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace tolvarine::score_reader
