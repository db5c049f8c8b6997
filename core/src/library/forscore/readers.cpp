/*
 * Converts between forScore's files and the library's records. Reading takes three routes: a
 * gzip-compressed binary plist becomes a ForscoreScore with its PDF, metadata and bookmarks; a CSV
 * index becomes ForscoreMetadata rows; setlist markup becomes a ParsedSetlist. Writing covers the
 * last two formats, starting from ScoreRecord and SetlistRecord. Bad optional values turn into
 * defaults or nothing, whereas a broken score file returns a ForscoreError. Page numbers count
 * from 1 in the files and from 0 in index rows and score records, so reader and writer must shift
 * them together.
 */
#include "tolvarine/core/library/forscore/readers.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/containers/zip.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/pdf_info.hpp"
#include "tolvarine/core/library/search.hpp"

namespace tolvarine::core::library {
namespace {

using plist::PlistArray;
using plist::PlistData;
using plist::PlistDictionary;
using plist::PlistReal;
using plist::PlistValue;

const std::string* text_of(const PlistValue& v) { return std::get_if<std::string>(&v.v); }

// An optional "+" (or "-" when `signed_ok`), then one or more ASCII digits.
template <class Int>
std::optional<Int> decimal(std::string_view s, bool signed_ok) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || (signed_ok && s.front() == '-'))) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  // Accumulated as a negative number when negative, so the minimum fits.
  Int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const Int d = static_cast<Int>(c - '0');
    if (negative) {
      // Checked before the step, since signed overflow is undefined; the digit is moved to the
      // other side, so v * 10 - d may reach exactly the minimum.
      if (v < (std::numeric_limits<Int>::min() + d) / 10) return std::nullopt;
      v = static_cast<Int>(v * 10 - d);
    } else {
      // For uint8_t, 25 followed by 5 passes because (255 - 5) / 10 is 25, while 25 followed by 6
      // fails against 24, so "256" yields nothing instead of wrapping.
      if (v > (std::numeric_limits<Int>::max() - d) / 10) return std::nullopt;
      v = static_cast<Int>(v * 10 + d);
    }
  }
  return v;
}

std::vector<std::string> split_tags(std::string_view text, std::string_view separators) {
  std::vector<std::string> out;
  // Parts that are empty after cleaning vanish, so "jazz,, trio" gives "jazz" and "trio"; reaching
  // the end sets start past size and ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
    std::string part = clean_text(text.substr(start, end - start));
    if (!part.empty()) out.push_back(std::move(part));
    start = end + 1;
  }
  return out;
}

}  // namespace

std::optional<std::string> plist_value_text(const PlistValue& value) {
  const std::string* s = text_of(value);
  if (!s) return std::nullopt;
  std::string cleaned = clean_text(*s);
  if (cleaned.empty()) return std::nullopt;
  return cleaned;
}

std::optional<std::int64_t> plist_value_integer(const PlistValue& value) {
  if (const auto* i = std::get_if<std::uint64_t>(&value.v)) return static_cast<std::int64_t>(*i);
  if (const auto* r = std::get_if<PlistReal>(&value.v)) {
    if (!std::isfinite(r->value)) return std::nullopt;
    const double t = std::trunc(r->value);
    // The literal rounds to 2^63 as a double, one more than int64_t can hold, so >= clamps before
    // a cast that would be undefined.
    if (t >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (t <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(t);
  }
  if (const std::string* s = text_of(value)) return decimal<std::int64_t>(base::trim(*s), true);
  return std::nullopt;
}

std::optional<ForscoreBookmark> read_plist_bookmark(const PlistDictionary& d) {
  const auto title_it = d.find("Title");
  if (title_it == d.end() || !text_of(title_it->second)) return std::nullopt;
  std::string title = clean_text(*text_of(title_it->second));
  if (title.empty()) return std::nullopt;
  ForscoreBookmark b;
  auto integer = [&](const char* key) -> std::optional<std::int64_t> {
    const auto it = d.find(key);
    return it == d.end() ? std::nullopt : plist_value_integer(it->second);
  };
  const auto first = integer("First Page");
  // Pages count from 1, so 0 and negatives become 1; clamping while still signed keeps -1 from
  // turning into a huge unsigned value.
  b.first_page = first ? static_cast<std::uint64_t>(std::max<std::int64_t>(*first, 1)) : 1;
  const auto last = integer("Last Page");
  // The range never runs backwards: first 5 with last 3 gives last 5, and a missing last page
  // means a single page.
  b.last_page = last ? std::max<std::uint64_t>(static_cast<std::uint64_t>(std::max<std::int64_t>(*last, 0)),
                                               b.first_page)
                     : b.first_page;
  const auto indent = integer("Indent");
  b.indent = indent ? static_cast<std::uint64_t>(std::max<std::int64_t>(*indent, 0)) : 1;
  if (const auto it = d.find("Identifier"); it != d.end())
    if (const std::string* s = text_of(it->second))
      if (const std::string_view t = base::trim(*s); !t.empty()) b.identifier = std::string(t);
  b.composer = split_title_composer(title).second;
  b.title = std::move(title);
  return b;
}

Result<ForscoreScore, ForscoreError> read_forscore_score_file(std::span<const std::uint8_t> bytes,
                                                              const ImportLimits& limits, std::uint64_t& total,
                                                              std::string_view name) {
  // 0x1F 0x8B is the gzip signature; testing it first gives other input a clear error without
  // trying to inflate it.
  if (bytes.size() < 2 || bytes[0] != 0x1F || bytes[1] != 0x8B)
    return tl::unexpected(ForscoreError{ForscoreFailure::Decompress, std::string(name) + ": not gzip"});
  auto plain = containers::read_gzip_bounded(bytes, limits, total, name);
  if (!plain) return tl::unexpected(forscore_error(plain.error()));
  auto root = plist::open_binary_plist(*plain);
  if (!root) return tl::unexpected(ForscoreError{ForscoreFailure::Container, std::move(root).error()});
  auto* dict = std::get_if<PlistDictionary>(&root->v);
  if (!dict) return tl::unexpected(ForscoreError{ForscoreFailure::UnexpectedLayout, {}});
  const auto pdf_it = dict->find("pdfData");
  const auto* pdf = pdf_it == dict->end() ? nullptr : std::get_if<PlistData>(&pdf_it->second.v);
  if (!pdf || pdf->empty()) return tl::unexpected(ForscoreError{ForscoreFailure::NoPdf, {}});

  ForscoreScore score;
  ForscoreMetadata& m = score.metadata;
  std::string prefix;
  // Metadata keys have the form "prefix|field", for example "Song.pdf|Title"; keys without a bar,
  // such as pdfData, are skipped. Fields from differing prefixes merge into this one score, and
  // where two keys fill the same member, as tags and keywords do, the later one in iteration order
  // overwrites the earlier.
  for (const auto& [key, value] : *dict) {
    const std::size_t bar = key.find('|');
    if (bar == std::string::npos) continue;
    // The first non-empty prefix becomes the file name and, failing a title, the source of the
    // title.
    if (prefix.empty()) prefix = key.substr(0, bar);
    std::string field = key.substr(bar + 1);
    for (char& c : field)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    const std::string* s = text_of(value);
    if (field == "title") {
      m.title = s ? clean_text(*s) : std::string();
    } else if (field == "composer" || field == "key") {
      std::optional<std::string> v;
      if (s)
        if (std::string c = clean_text(*s); !c.empty()) v = std::move(c);
      (field == "composer" ? m.composer : m.key) = std::move(v);
    } else if (field == "genre") {
      m.genre = plist_value_text(value);
    } else if (field == "tags" || field == "keywords") {
      m.tags.clear();
      if (s) {
        m.tags = split_tags(*s, ",;");
      } else if (const auto* a = std::get_if<PlistArray>(&value.v)) {
        for (const auto& e : *a)
          if (const std::string* t = text_of(e))
            if (std::string c = clean_text(*t); !c.empty()) m.tags.push_back(std::move(c));
      }
    } else if (field == "duration" || field == "time") {
      if (s) {
        m.duration_seconds = parse_duration_text(*s);
      } else {
        const auto v = plist_value_integer(value);
        // A numeric duration must fit uint32_t; -1 or 5000000000 leaves it unset rather than
        // wrapped.
        m.duration_seconds = v && *v >= 0 && *v <= 4'294'967'295
                                 ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*v))
                                 : std::nullopt;
      }
    } else if (field == "rating" || field == "difficulty") {
      const auto v = plist_value_integer(value);
      std::optional<std::uint8_t> stored;
      // Zero means unrated, so it is stored as no value: 9 becomes 5, and both 0 and -3 become
      // nothing.
      if (v && std::clamp<std::int64_t>(*v, 0, 5) != 0)
        stored = static_cast<std::uint8_t>(std::clamp<std::int64_t>(*v, 0, 5));
      (field == "rating" ? m.rating : m.difficulty) = stored;
    } else if (field == "bookmarks") {
      if (const auto* a = std::get_if<PlistArray>(&value.v)) {
        score.bookmarks.clear();
        for (const auto& e : *a)
          if (const auto* d = std::get_if<PlistDictionary>(&e.v))
            if (auto b = read_plist_bookmark(*d)) score.bookmarks.push_back(std::move(*b));
      }
    }
  }
  // The two fallbacks run in this order so the title is non-empty at the end even when no key
  // carries a prefix.
  if (m.title.empty()) m.title = title_from_file_stem(std::filesystem::path(prefix));
  if (m.title.empty()) m.title = "Untitled Score";
  m.file = prefix;
  score.pdf_page_count = count_pdf_pages(*pdf);
  score.pdf = std::vector<std::uint8_t>(pdf->begin(), pdf->end());
  return score;
}

// --- the CSV index ------------------------------------------------------------

char detect_csv_delimiter(std::string_view text) {
  // Decides from the first non-blank line alone and returns a comma when there is none.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    start = end + 1;
    if (base::trim(line).empty()) continue;
    std::size_t commas = 0, semis = 0, tabs = 0;
    bool quoted = false;
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      else if (!quoted && c == ',') ++commas;
      else if (!quoted && c == ';') ++semis;
      else if (!quoted && c == '\t') ++tabs;
    }
    // "Title;Composer;Genre" has 2 semicolons and no tabs, so 0 < 2 selects the semicolon. Commas
    // must outnumber semicolons to win, and a tab wins when it is at least as frequent as both; no
    // separator at all means comma.
    if (tabs < std::max(commas, semis)) return commas > semis ? ',' : ';';
    return tabs == 0 ? ',' : '\t';
  }
  return ',';
}

std::vector<std::vector<std::string>> parse_csv_records(std::string_view text, char delimiter) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string cell;
  bool quoted = false;
  // One pass with a single state flag: inside quotes, delimiters and line breaks are plain
  // content, and a quote that is not doubled closes the section. Outside, a carriage return is
  // dropped so CRLF and LF files read alike.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        cell += c;
      }
      continue;
    }
    // A quote opens a quoted section only at the start of a cell; after other characters it stays
    // a literal character.
    if (c == '"' && cell.empty()) {
      quoted = true;
    } else if (c == delimiter) {
      record.push_back(std::move(cell));
      cell.clear();
    } else if (c == '\n') {
      record.push_back(std::move(cell));
      cell.clear();
      records.push_back(std::move(record));
      record.clear();
    } else if (c != '\r') {
      cell += c;
    }
  }
  // Saves a last line that lacks a newline; after a final newline both are empty and no extra
  // record appears.
  if (!cell.empty() || !record.empty()) {
    record.push_back(std::move(cell));
    records.push_back(std::move(record));
  }
  return records;
}

std::vector<ForscoreMetadata> read_forscore_index_csv(std::string_view text) {
  // A UTF-8 byte order mark would otherwise stick to the first header name and keep that column
  // from matching.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const char delimiter = detect_csv_delimiter(text);
  const auto records = parse_csv_records(text, delimiter);
  std::vector<ForscoreMetadata> rows;
  if (records.empty()) return rows;
  // Columns are located by header name, ignoring ASCII case, so their order is free and unknown
  // ones are ignored; when a name repeats, the first wins. kNames must stay in Column order.
  enum Column { Title, Composer, Genre, Tags, Rating, Difficulty, Time, Key, Page, Reference, Count };
  static constexpr std::string_view kNames[] = {"title",      "composer", "genre", "tags", "rating",
                                                "difficulty", "time",     "key",   "page", "reference"};
  std::optional<std::size_t> column[Count];
  for (std::size_t i = 0; i < records[0].size(); ++i) {
    std::string name(base::trim(records[0][i]));
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    for (int k = 0; k < Count; ++k)
      if (!column[k] && name == kNames[k]) column[k] = i;
  }
  // In a comma file a multi-tag cell must be quoted and a semicolon stays part of the tag; in
  // other files both separators split.
  const std::string_view tag_separators = delimiter == ',' ? "," : ",;";
  for (std::size_t r = 1; r < records.size(); ++r) {
    const auto& rec = records[r];
    if (std::all_of(rec.begin(), rec.end(), [](const std::string& c) { return base::trim(c).empty(); })) continue;
    auto cell = [&](Column k) -> std::string {
      if (!column[k] || *column[k] >= rec.size()) return {};
      return clean_text(rec[*column[k]]);
    };
    auto optional_text = [&](Column k) -> std::optional<std::string> {
      std::string v = cell(k);
      if (v.empty()) return std::nullopt;
      return v;
    };
    auto small = [&](Column k) -> std::optional<std::uint8_t> {
      // Values above 255 do not fit and give nothing, while 6 to 255 are capped at 5; 0 counts as
      // unset.
      const auto v = decimal<std::uint8_t>(cell(k), false);
      if (!v || *v == 0) return std::nullopt;
      return std::min<std::uint8_t>(*v, 5);
    };
    ForscoreMetadata row;
    row.title = cell(Title);
    row.composer = optional_text(Composer);
    row.genre = optional_text(Genre);
    if (const std::string tags = cell(Tags); !tags.empty()) row.tags = split_tags(tags, tag_separators);
    row.rating = small(Rating);
    row.difficulty = small(Difficulty);
    row.duration_seconds = parse_duration_text(cell(Time));
    row.key = optional_text(Key);
    const auto page = decimal<std::uint64_t>(cell(Page), false);
    // The file's page 3 becomes index 2; missing, zero or unreadable pages become index 0. The
    // test for >= 1 also stops 0 - 1 from wrapping.
    row.page_index = page && *page >= 1 ? *page - 1 : 0;
    row.file = cell(Reference);
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view glue) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += glue;
    out += parts[i];
  }
  return out;
}

std::optional<std::string> joined_or_none(const std::vector<std::string>& parts) {
  if (parts.empty()) return std::nullopt;
  return joined(parts, "; ");
}

}  // namespace

// The first row stands for the whole score and each bookmark adds a copy with its own title and
// pages, inheriting composer, genre, tags, rating and file.
std::vector<ForscoreMetadata> forscore_index_rows(const ScoreRecord& score) {
  ForscoreMetadata row;
  row.title = score.title;
  row.tags = score.tags;
  row.file = path_file_name_text(score.file_path);
  row.composer = joined_or_none(score.composers);
  row.genre = joined_or_none(score.genres);
  row.key = score.key_signature;
  row.duration_seconds = score.duration_seconds;
  if (score.rating) row.rating = score.rating;
  if (score.difficulty) row.difficulty = score.difficulty;
  std::vector<ForscoreMetadata> rows{row};
  for (const ScoreBookmark& b : score.bookmarks) {
    ForscoreMetadata r = row;
    r.title = b.title;
    r.page_count = b.page_count;
    r.page_index = b.start_page;
    // The duration belongs to the whole piece, so bookmark rows leave it out.
    r.duration_seconds.reset();
    rows.push_back(std::move(r));
  }
  return rows;
}

std::string csv_field(std::string_view text) {
  // Quotes only where needed: a text holding a quote, comma or line break gets outer quotes and
  // every inner quote doubled, which parse_csv_records turns back.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string forscore_csv_line(const ForscoreMetadata& row) {
  // The cells must stand in the column order of kForscoreIndexHeader, since the reader matches by
  // header name. Tags are joined with commas, so two or more get the cell quoted, and the page
  // index goes back to counting from 1.
  const std::string cells[] = {
      row.title,
      row.composer.value_or(""),
      row.genre.value_or(""),
      joined(row.tags, ", "),
      row.rating ? std::to_string(*row.rating) : std::string(),
      row.difficulty ? std::to_string(*row.difficulty) : std::string(),
      row.duration_seconds ? format_duration_hms(*row.duration_seconds) : std::string(),
      row.key.value_or(""),
      std::to_string(row.page_index + 1),
      row.file,
  };
  std::string line;
  for (std::size_t i = 0; i < std::size(cells); ++i) {
    if (i) line += ',';
    line += csv_field(cells[i]);
  }
  return line;
}

std::string write_forscore_index_csv(const ScoreRecord* score) {
  std::string text(kForscoreIndexHeader);
  text += "\r\n";
  if (score)
    for (const auto& row : forscore_index_rows(*score)) text += forscore_csv_line(row) + "\r\n";
  return text;
}

// --- setlist text -------------------------------------------------------------

namespace {

// Builds a new string in one pass, so replaced characters are not scanned again; pattern must not
// be empty, or pos would never advance.
void replace_all(std::string& text, std::string_view pattern, char with) {
  std::string out;
  for (std::size_t pos = 0;;) {
    const std::size_t hit = text.find(pattern, pos);
    if (hit == std::string::npos) {
      out.append(text, pos);
      break;
    }
    out.append(text, pos, hit - pos);
    out += with;
    pos = hit + pattern.size();
  }
  text = std::move(out);
}

bool white_space_before(std::string_view text, std::size_t at) {
  if (at == 0) return true;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the start of the previous character, so
  // that multi-byte spaces are recognized too.
  std::size_t start = at - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  std::size_t pos = start;
  return base::is_white_space(base::next_scalar(text.substr(0, at), pos));
}

std::size_t skip_white_space(std::string_view text, std::size_t pos) {
  while (pos < text.size()) {
    std::size_t next = pos;
    if (!base::is_white_space(base::next_scalar(text, next))) break;
    pos = next;
  }
  return pos;
}

}  // namespace

std::optional<std::string> read_tag_attribute(std::string_view tag, std::string_view name) {
  for (std::size_t from = 0;;) {
    const std::size_t hit = tag.find(name, from);
    if (hit == std::string_view::npos || name.empty()) return std::nullopt;
    from = hit + name.size();
    const std::size_t eq = skip_white_space(tag, from);
    // Skips matches inside longer names: a search for title passes over subtitle, which has no
    // space before the match, and page passes over pages, where an s follows instead of the equals
    // sign.
    if (!white_space_before(tag, hit) || eq >= tag.size() || tag[eq] != '=') continue;
    const std::size_t q = skip_white_space(tag, eq + 1);
    if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return std::nullopt;
    const std::size_t close = tag.find(tag[q], q + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string value(tag.substr(q + 1, close - q - 1));
    replace_all(value, "&lt;", '<');
    replace_all(value, "&gt;", '>');
    replace_all(value, "&quot;", '"');
    replace_all(value, "&apos;", '\'');
    // The ampersand must come last: "&amp;lt;" stands for the text "&lt;", and decoding the
    // ampersand first would turn it into "<".
    replace_all(value, "&amp;", '&');
    return clean_text(value);
  }
}

std::optional<ParsedSetlist> parse_forscore_setlist(std::string_view text) {
  const std::size_t open = text.find("<setlist");
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = text.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  ParsedSetlist out;
  out.name = read_tag_attribute(text.substr(open, close - open), "name").value_or("");
  for (std::size_t pos = close;;) {
    const std::size_t item = text.find("<item", pos);
    if (item == std::string_view::npos) break;
    std::size_t end = text.find('>', item);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view tag = text.substr(item, end - item);
    auto number = [&](const char* attr) -> std::optional<std::uint64_t> {
      const auto v = read_tag_attribute(tag, attr);
      return v ? decimal<std::uint64_t>(*v, false) : std::nullopt;
    };
    ParsedSetlistItem it;
    // Without a readable sequence the item takes its position, so the third item gets 2; the
    // stable sort below keeps file order for equal numbers.
    it.sequence = number("sequence").value_or(out.items.size());
    it.file = read_tag_attribute(tag, "file").value_or("");
    it.title = read_tag_attribute(tag, "title").value_or("");
    if (auto c = read_tag_attribute(tag, "composer"); c && !c->empty()) it.composer = std::move(c);
    const auto page = number("page");
    it.page = page && *page != 0 ? *page : 1;
    it.pages = number("pages");
    out.items.push_back(std::move(it));
    pos = end;
  }
  std::stable_sort(out.items.begin(), out.items.end(),
                   [](const ParsedSetlistItem& a, const ParsedSetlistItem& b) { return a.sequence < b.sequence; });
  return out;
}

// The closing angle bracket is escaped too, because parse_forscore_setlist ends a tag at the first
// one it meets.
std::string xml_escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string write_forscore_setlist(const SetlistRecord& setlist, const std::vector<ScoreRecord>& scores,
                                   const std::vector<ExportFileName>& names) {
  // Does not escape: free text must pass through xml_escape before it gets here.
  auto attribute = [](std::string_view name, std::string_view value) {
    return " " + std::string(name) + "=\"" + std::string(value) + "\"";
  };
  std::string out = "<?xml" + attribute("version", "1.0") + attribute("encoding", "UTF-8") + "?>\n";
  out += "<setlist" + attribute("name", xml_escape(setlist.name)) + attribute("version", "1") + ">\n";
  std::vector<const SetlistItem*> items;
  if (!scores.empty())
    for (const auto& i : setlist.items) items.push_back(&i);
  std::stable_sort(items.begin(), items.end(),
                   [](const SetlistItem* a, const SetlistItem* b) { return a->sequence < b->sequence; });
  for (const SetlistItem* item : items) {
    const auto score = std::find_if(scores.begin(), scores.end(),
                                    [&](const ScoreRecord& s) { return s.id == item->score_id; });
    // Items whose score is not in scores are left out; the rest keep their sequence numbers, so
    // gaps can appear.
    if (score == scores.end()) continue;
    std::string file;
    for (const auto& n : names)
      if (n.score_id == score->id) {
        file = n.file_name;
        break;
      }
    const ScoreBookmark* bookmark = nullptr;
    if (item->bookmark_id)
      for (const auto& b : score->bookmarks)
        if (b.id == *item->bookmark_id) {
          bookmark = &b;
          break;
        }
    // A custom title beats the bookmark's, which beats the score's; a bookmark id with no match
    // falls back to the whole score.
    const std::string& title = item->custom_title ? *item->custom_title : bookmark ? bookmark->title : score->title;
    // A start_page of 4 is written as page 5, and an item without a bookmark gets page 1; pages
    // appears only when the bookmark has a page count.
    out += "  <item" + attribute("sequence", std::to_string(item->sequence)) + attribute("file", xml_escape(file)) +
           attribute("title", xml_escape(title)) + attribute("composer", xml_escape(joined(score->composers, "; "))) +
           attribute("page", std::to_string(bookmark ? bookmark->start_page + 1 : 1));
    if (bookmark && bookmark->page_count) out += attribute("pages", std::to_string(*bookmark->page_count));
    out += "/>\n";
  }
  out += "</setlist>\n";
  return out;
}

}  // namespace tolvarine::core::library
