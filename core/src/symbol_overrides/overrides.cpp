/*
 * Reads and writes the user's symbol corrections as JSON and holds small helpers for the keys and
 * names they use. parse_symbol_overrides walks the top object and hands each member to a list
 * reader. Glyph and font entries are cut out as text and parsed by a reader of their own, so a bad
 * entry is dropped alone, while broken outer JSON or an unreadable system list empties the whole
 * result. write_symbol_overrides produces the object form that the parser accepts. Systems are
 * grouped under a score key, the one score_key_of makes from the PDF's bytes.
 */
#include "tolvarine/core/symbol_overrides/overrides.hpp"

#include <algorithm>
#include <array>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/base/json_writer.hpp"

namespace tolvarine::core {
namespace {

namespace json = base::json;

// The accepted target names. A glyph entry whose target is not among them is dropped when read.
constexpr std::array<std::string_view, 27> kRoleNames = {
    "head-half", "head-whole", "head-black",  "rest-whole",  "rest-half",    "rest-quarter", "rest-eighth",
    "rest-16th", "rest-32nd",  "flag-down-1", "flag-down-2", "flag-down-3",  "flag-up-1",    "flag-up-2",
    "flag-up-3", "sharp",      "flat",        "natural",     "double-sharp", "double-flat",  "clef-f",
    "clef-c",    "clef-g",     "dot",         "paren",       "ignore",       "text"};

bool known_role(std::string_view name) {
  return std::find(kRoleNames.begin(), kRoleNames.end(), name) != kRoleNames.end();
}

// The values of an array in order, between `least` and `most` of them.
template <class F>
bool each_element(json::Reader& r, std::size_t least, std::size_t most, F&& element) {
  // `element` gets the index and must consume exactly one value, since the loop then asks the
  // reader for the next.
  if (!r.begin_array()) return false;
  json::Items items;
  std::size_t n = 0;
  while (true) {
    auto more = r.next_element(items);
    if (!more) return false;
    if (!*more) break;
    // A surplus element fails before it is read; too few are caught by the count after the loop.
    if (n == most || !element(n)) return false;
    ++n;
  }
  return n >= least && static_cast<bool>(r.end_array());
}

bool read_string(json::Reader& r, std::string& out) {
  // The kind is checked first, so any other type is refused before the reader is asked for a
  // string.
  if (r.peek_kind() != json::Kind::string) return false;
  auto s = r.string();
  if (!s) return false;
  out = std::move(*s);
  return true;
}

bool read_print(json::Reader& r, std::uint64_t& out) {
  auto v = r.u64();
  if (!v) return false;
  out = *v;
  return true;
}

bool read_target(json::Reader& r, std::string& out) { return read_string(r, out) && known_role(out); }

bool read_score(json::Reader& r, std::optional<std::string>& out) {
  // An explicit null leaves the score empty and still succeeds, the same result as leaving the
  // member out.
  if (r.peek_kind() == json::Kind::null) return static_cast<bool>(r.null());
  std::string s;
  if (!read_string(r, s)) return false;
  out = std::move(s);
  return true;
}

// Accepts an object with named members or an array in the order font, print, target and an
// optional score. Returns nothing unless the first three were read and the text ends there.
std::optional<GlyphRoleOverride> read_glyph(std::string_view text) {
  json::Reader r(text);
  GlyphRoleOverride g;
  bool font = false, print = false, target = false;
  bool read = false;
  if (r.peek_kind() == json::Kind::array) {
    read = each_element(r, 3, 4, [&](std::size_t i) {
      switch (i) {
        // The assignment records that the field was read and also returns the outcome, so a
        // failure stops the walk.
        case 0: return font = read_string(r, g.font);
        case 1: return print = read_print(r, g.print);
        case 2: return target = read_target(r, g.target);
        default: return read_score(r, g.score);
      }
    });
  } else {
    read = read_members_once(r, [&](const std::string& name) {
      if (name == "font") return font = read_string(r, g.font);
      if (name == "print") return print = read_print(r, g.print);
      if (name == "target") return target = read_target(r, g.target);
      if (name == "score") return read_score(r, g.score);
      // Unknown members are skipped, so an entry with extra fields still reads.
      return static_cast<bool>(r.skip());
    });
  }
  // The flags are needed because an object lacking a member still walks to its end without error.
  if (!read || !font || !print || !target || !r.finish()) return std::nullopt;
  return g;
}

// Takes the kind as a plain string, "music", or as an object with that name as its single key and
// null as the value, {"music": null}. Any other name fails.
bool read_kind(json::Reader& r, FontKind& out) {
  std::string name;
  if (r.peek_kind() == json::Kind::object) {
    std::size_t members = 0;
    const bool read = read_members_once(r, [&](const std::string& key) {
      ++members;
      name = key;
      return r.peek_kind() == json::Kind::null && static_cast<bool>(r.null());
    });
    if (!read || members != 1) return false;
  } else if (!read_string(r, name)) {
    return false;
  }
  if (name == "music") out = FontKind::Music;
  else if (name == "text") out = FontKind::Text;
  else return false;
  return true;
}

std::optional<FontRoleOverride> read_font(std::string_view text) {
  json::Reader r(text);
  FontRoleOverride f;
  bool font = false, kind = false, read = false;
  if (r.peek_kind() == json::Kind::array) {
    read = each_element(r, 2, 2, [&](std::size_t i) {
      return i == 0 ? (font = read_string(r, f.font)) : (kind = read_kind(r, f.kind));
    });
  } else {
    read = read_members_once(r, [&](const std::string& name) {
      if (name == "font") return font = read_string(r, f.font);
      if (name == "kind") return kind = read_kind(r, f.kind);
      return static_cast<bool>(r.skip());
    });
  }
  if (!read || !font || !kind || !r.finish()) return std::nullopt;
  return f;
}

// The elements of an array member, each read on its own from its text.
template <class T, class F>
bool read_list(json::Reader& r, std::vector<T>& out, F&& element) {
  // A member of another type is skipped and leaves the list empty, without failing the document.
  if (r.peek_kind() != json::Kind::array) return static_cast<bool>(r.skip());
  if (!r.begin_array()) return false;
  json::Items items;
  while (true) {
    auto more = r.next_element(items);
    if (!more) return false;
    if (!*more) break;
    auto text = r.capture();
    if (!text) return false;
    // The outer reader has already moved past the captured text, so a record that does not parse
    // is left out and the loop goes on with the next.
    if (auto record = element(*text)) out.push_back(std::move(*record));
  }
  return static_cast<bool>(r.end_array());
}

bool read_systems(json::Reader& r, std::map<std::string, std::vector<SystemOverride>>& out) {
  if (r.peek_kind() != json::Kind::object) return static_cast<bool>(r.skip());
  if (!r.begin_object()) return false;
  json::Items items;
  while (true) {
    auto key = r.next_key(items);
    if (!key) return false;
    if (!*key) break;
    std::string score(**key);
    if (!r.colon()) return false;
    auto list = read_system_override_list(r);
    // Unlike glyphs and fonts, a list that cannot be read here fails the whole parse.
    if (!list) return false;
    out[score] = std::move(*list);
  }
  return static_cast<bool>(r.end_object());
}

bool all_upper(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

// Gives all or nothing at the top level: text that is not an object, breaks off or has something
// after the object returns empty overrides, even if some lists had already been filled.
SymbolOverrides parse_symbol_overrides(std::string_view text) {
  json::Reader r(text);
  if (r.peek_kind() != json::Kind::object) return {};
  SymbolOverrides out;
  std::vector<std::string> seen;
  const bool read = read_members_once(r, [&](const std::string& name) {
    if (name == "glyphs") return read_list(r, out.glyphs, read_glyph);
    if (name == "fonts") return read_list(r, out.fonts, read_font);
    if (name == "systems") return read_systems(r, out.systems);
    return static_cast<bool>(r.skip());
  });
  if (!read || !r.finish()) return {};
  return out;
}

std::string write_symbol_overrides(const SymbolOverrides& o) {
  std::string out = "{\"glyphs\":[";
  for (std::size_t i = 0; i < o.glyphs.size(); ++i) {
    const GlyphRoleOverride& g = o.glyphs[i];
    if (i > 0) out += ',';
    out += "{\"font\":";
    json::append_string(out, g.font);
    out += ",\"print\":" + std::to_string(g.print) + ",\"target\":";
    json::append_string(out, g.target);
    // The score is written only when set; read_glyph accepts an entry without it.
    if (g.score) {
      out += ",\"score\":";
      json::append_string(out, *g.score);
    }
    out += '}';
  }
  out += "],\"fonts\":[";
  for (std::size_t i = 0; i < o.fonts.size(); ++i) {
    if (i > 0) out += ',';
    out += "{\"font\":";
    json::append_string(out, o.fonts[i].font);
    out += o.fonts[i].kind == FontKind::Text ? ",\"kind\":\"text\"}" : ",\"kind\":\"music\"}";
  }
  out += ']';
  // Left out when there are no systems, whereas glyphs and fonts are written even when empty. The
  // map keeps scores sorted, so equal overrides give equal text.
  if (!o.systems.empty()) {
    out += ",\"systems\":{";
    bool first = true;
    for (const auto& [score, list] : o.systems) {
      if (!first) out += ',';
      first = false;
      json::append_string(out, score);
      out += ":[";
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        out += write_system_override(list[i]);
      }
      out += ']';
    }
    out += '}';
  }
  return out + '}';
}

// Removes a tag of six capitals and a plus sign: "ABCDEF+Music" becomes "Music", while
// "Abcdef+Music" and "ABC+Music" stay whole. The result is a view into the argument and must not
// outlive it.
std::string_view strip_font_subset_prefix(std::string_view name) {
  const std::size_t plus = name.find('+');
  if (plus == 6 && all_upper(name.substr(0, 6))) return name.substr(7);
  return name;
}

// Undoes the newest correction of one page and leaves those of other pages in place. Returns false
// when the score or the page has none.
bool remove_last_system_override(SymbolOverrides& overrides, const std::string& score_key, std::uint64_t page) {
  const auto list = overrides.systems.find(score_key);
  if (list == overrides.systems.end()) return false;
  auto& edits = list->second;
  const auto last = std::find_if(edits.rbegin(), edits.rend(),
                                 [page](const SystemOverride& e) { return e.page == page; });
  if (last == edits.rend()) return false;
  // A reverse iterator's base points one element further on, so it is advanced first to reach the
  // one found. For pages 1, 2, 1 and page 1 this erases the third entry.
  edits.erase(std::next(last).base());
  // An emptied list is removed with its key, so no score remains with nothing under it. `edits`
  // refers into that entry and must not be used afterwards.
  if (edits.empty()) overrides.systems.erase(list);
  return true;
}

// The key depends on the content alone: a renamed file keeps its corrections, a changed byte loses
// them.
std::string score_key_of(std::span<const std::uint8_t> pdf) { return base::sha256_bytes_hex(pdf); }

}  // namespace tolvarine::core
