/*
 * Guesses the title, composers, key, catalogue number, genres and tags of a score from its path,
 * the metadata inside the PDF and, as a last resort, the text of its first page.
 * sniff_score_metadata asks the sources in that order, merges their answers into one
 * SniffedMetadata and then checks it against the known works and composers. The confidence reached
 * from the file name helps decide whether the page text is read at all. Nothing is kept between
 * calls but the compiled key pattern.
 */
#include "tolvarine/core/library/sniffer.hpp"

#include <algorithm>

#include "library/unicode_regex.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/library/catalog.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/knowledge.hpp"
#include "tolvarine/core/library/search.hpp"

namespace tolvarine::core::library {
namespace {

// The mode word is required, so a lone "A" in a title is not taken for a key. Group 1 is the note
// with its accidental and group 2 the mode. A leading "in" belongs to the whole match but to
// neither group, so cutting the match out of "Sonata in B-flat major" takes the "in" away too.
const detail::UnicodeRegex& key_pattern() {
  static const detail::UnicodeRegex pattern(
      u"(?:\\bin\\s+)?\\b([A-G](?:b|#|\u266D|\u266F|-flat|-sharp|\\s+flat|\\s+sharp)?)[\\s-]*"
      u"(major|minor|maj|min|dur|moll)\\b",
      detail::kCaseInsensitive, "key regex");
  return pattern;
}

// Kept in lowercase because they are sought as substrings of a lowercased author. An author that
// holds one is taken for a program or an account, not a person.
constexpr std::string_view kProducerWords[] = {"sibelius",  "finale", "musescore", "dorico",       "lilypond",
                                               "microsoft", "adobe",  "scanner",   "administrator"};
constexpr std::string_view kTitleSuffixes[] = {".docx", ".doc", ".mus", ".sib", ".mscz", ".musx", ".pdf", ".dorico"};

// The words are views into text and are valid only while its storage lives. Reading goes scalar by
// scalar, so a multi-byte space ends a word without being cut in half.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = std::string_view::npos;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    const char32_t c = base::next_scalar(text, pos);
    if (base::is_white_space(c)) {
      if (start != std::string_view::npos) out.push_back(text.substr(start, at - start));
      start = std::string_view::npos;
    } else if (start == std::string_view::npos) {
      start = at;
    }
  }
  if (start != std::string_view::npos) out.push_back(text.substr(start));
  return out;
}

// A letter counts as uppercase when lowercasing changes it. A letter of a script without case
// therefore gives false, while a digit or a quotation mark gives true.
bool is_uppercase_or_not_letter(char32_t c) {
  if (!base::is_alphabetic(c)) return true;
  const std::string one = [&] {
    std::string s;
    base::append_utf8(s, c);
    return s;
  }();
  return base::to_lower(one) != one;
}

// Keeps the byte length, so a suffix found in the lowered copy sits at the same offset in the
// original.
std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

}  // namespace

// "# Piano  Solos!" becomes "piano-solos": a run of other characters gives one dash, and neither
// end keeps one. Text without letters or digits gives an empty slug, which callers have to drop.
std::string tag_slug(std::string_view text) {
  std::string_view t = base::trim(text);
  while (!t.empty() && t.front() == '#') t.remove_prefix(1);
  const std::string lower = base::to_lower(t);
  std::string out;
  for (std::size_t pos = 0; pos < lower.size();) {
    const std::size_t at = pos;
    const char32_t c = base::next_scalar(lower, pos);
    if (base::is_alphabetic(c) || base::is_letter_or_digit(c)) out.append(lower, at, pos - at);
    else if (!out.empty() && out.back() != '-') out.push_back('-');
  }
  while (!out.empty() && out.back() == '-') out.pop_back();
  return out;
}

// Splits at "&", ";", "/" and the word "and", so "A & B and C" gives three names. A comma does not
// split, which keeps "Bach, J. S." in one piece. Empty parts are dropped.
std::vector<std::string> split_person_names(std::string_view text) {
  std::vector<std::string> out;
  std::string_view rest = text;
  auto take_piece = [&](std::string_view piece) {
    for (std::size_t start = 0;;) {
      const std::size_t at = piece.find(" and ", start);
      const std::string_view part = base::trim(piece.substr(start, at == piece.npos ? piece.npos : at - start));
      if (!part.empty()) out.emplace_back(part);
      if (at == piece.npos) break;
      // Steps over the five characters of " and "; the spaces in it keep a name such as "Anderson"
      // whole.
      start = at + 5;
    }
  };
  for (;;) {
    const std::size_t at = rest.find_first_of("&;/");
    take_piece(rest.substr(0, at));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  return out;
}

// The spelling already in target wins and its order is kept. Each item is compared with the
// growing target, so duplicates within source collapse as well.
void append_unique_ignoring_case(std::vector<std::string>& target, const std::vector<std::string>& source) {
  for (const auto& s : source)
    if (std::none_of(target.begin(), target.end(),
                     [&](const std::string& t) { return equals_ignoring_ascii_case(t, s); }))
      target.push_back(s);
}

// begin and end are byte offsets into the text that was searched, which is the input itself when
// that is valid UTF-8. They span the whole phrase, so a caller can cut it out of a title.
std::optional<KeyPhrase> key_phrase_in_text(std::string_view input) {
  const std::string lossy = base::is_valid_utf8(input) ? std::string() : base::utf8_lossy(input);
  const std::string_view text = lossy.empty() ? input : std::string_view(lossy);
  const auto m = key_pattern().find_first(text);
  if (!m) return std::nullopt;
  const auto& g = m->groups;
  const std::string joined = std::string(text.substr(g[1].begin, g[1].end - g[1].begin)) + " " +
                             std::string(text.substr(g[2].begin, g[2].end - g[2].begin));
  auto key = normalize_key_text(joined);
  if (!key) return std::nullopt;
  return KeyPhrase{std::move(*key), g[0].begin, g[0].end};
}

// Accepts one to five words without digits or a key phrase, which turns away "Sonata No. 14" and
// "Prelude in C major".
bool looks_like_composer(std::string_view text) {
  const auto words = words_of(base::trim(text));
  if (words.empty() || words.size() > 5) return false;
  if (std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  if (key_phrase_in_text(text)) return false;
  // Asked before the capitals test, so a known name with a lowercase particle can still pass.
  if (find_composer_in_text(text)) return true;
  return std::all_of(words.begin(), words.end(), [](std::string_view w) {
    std::size_t pos = 0;
    return is_uppercase_or_not_letter(base::next_scalar(w, pos));
  });
}

// From the stem "Beethoven - Sonata in C minor" it takes the composer "Beethoven" and the key, and
// leaves "Sonata " to be tidied into the title. Folder names are used only for a relative path, as
// the folders of an absolute one say where the library lies rather than what the score is.
SniffedMetadata metadata_from_file_name(std::string_view path_text) {
  SniffedMetadata m;
  const std::filesystem::path path{std::string(path_text)};
  const std::string stem = title_from_file_stem(path);
  std::string title = stem;
  if (const std::size_t dash = stem.find(" - "); dash != std::string::npos) {
    const std::string left = stem.substr(0, dash), right = stem.substr(dash + 3);
    // The left side is tried first and so wins when both sides look like names. If neither does,
    // the whole stem stays the title.
    if (looks_like_composer(left)) {
      m.composers = split_person_names(left);
      title = std::string(base::trim(right));
    } else if (looks_like_composer(right)) {
      m.composers = split_person_names(right);
      title = std::string(base::trim(left));
    }
  }
  if (const auto key = key_phrase_in_text(title)) {
    m.key_signature = key->key;
    title = title.substr(0, key->begin) + title.substr(key->end);
  }
  // Searched after the key phrase is cut out but before tidying; the first number found is kept.
  if (const auto numbers = catalog_numbers_in_text(title); !numbers.empty()) m.catalog_number = numbers.front();
  m.title = tidy_title(title);
  // Tidying can leave nothing, for instance when the name was little more than a key, and the
  // title must not end up empty while there is a stem.
  if (m.title.empty()) m.title = stem;
  if (!path.is_absolute()) {
    auto folders = path_component_texts(path);
    // The last component is the file itself, not a folder.
    if (!folders.empty()) folders.pop_back();
    for (const std::string& folder : folders) {
      const std::string slug = tag_slug(folder);
      if (!slug.empty() && std::find(m.tags.begin(), m.tags.end(), slug) == m.tags.end()) m.tags.push_back(slug);
      const std::string_view trimmed = base::trim(folder);
      for (std::string_view genre : kGenreWords)
        if (equals_ignoring_ascii_case(trimmed, genre)) {
          m.genres.emplace_back(genre);
          break;
        }
      // Folders are read from the outermost inwards, and the first one that names a known composer
      // settles it. A composer from the file name is not replaced.
      if (m.composers.empty())
        if (const KnownComposer* c = find_composer_by_name(folder)) m.composers.push_back(c->name);
    }
  }
  m.confidence = !m.composers.empty() || m.key_signature || m.catalog_number ? MetadataConfidence::Inferred
                                                                             : MetadataConfidence::Uncertain;
  return m;
}

// Returns nothing unless a usable title or author is found; a subject or keywords alone are not
// enough. With just an author the title is empty, and the caller has to keep its own.
std::optional<SniffedMetadata> metadata_from_pdf_info(PdfBytes bytes) {
  std::optional<std::string> title;
  auto raw_title = pdf_info_string(bytes, "/Title");
  // XMP is asked only when the Info entry is absent. An entry that is present but later rejected
  // does not lead back here.
  if (!raw_title) raw_title = xmp_first_value(bytes, "dc:title");
  if (raw_title) {
    std::string t(base::trim(*raw_title));
    // The prefix is 17 characters long, so the size test lets through exactly the strings that can
    // hold it.
    if (t.size() > 16 && t.starts_with("Microsoft Word - ")) t.erase(0, 17);
    // One pass in array order, lowering the shortened title again each time: "Waltz.pdf.docx"
    // loses ".docx" first and then ".pdf".
    for (std::string_view suffix : kTitleSuffixes)
      if (lower_ascii(t).ends_with(suffix)) t.erase(t.size() - suffix.size());
    const std::string lower = base::to_lower(t);
    // Placeholder titles are refused after the suffix is gone, so "Untitled.mscz" is caught too.
    // The title from the file name then stands.
    if (!(lower == "untitled" || lower.starts_with("untitled ") || lower == "score")) {
      std::string tidied = tidy_title(t);
      if (!tidied.empty()) title = std::move(tidied);
    }
  }
  std::optional<std::string> author;
  auto raw_author = pdf_info_string(bytes, "/Author");
  if (!raw_author) raw_author = xmp_first_value(bytes, "dc:creator");
  if (raw_author) {
    const std::string a(base::trim(*raw_author));
    const std::string lower = base::to_lower(a);
    if (!a.empty() && std::none_of(std::begin(kProducerWords), std::end(kProducerWords),
                                   [&](std::string_view w) { return lower.find(w) != std::string::npos; }))
      author = a;
  }
  if (!title && !author) return std::nullopt;
  SniffedMetadata m;
  m.title = title.value_or("");
  if (author) m.composers = split_person_names(*author);
  if (const auto subject = pdf_info_string(bytes, "/Subject")) {
    const std::string_view s = base::trim(*subject);
    // The limit is in bytes; a longer subject is taken for a description rather than a genre.
    if (!s.empty() && s.size() <= 40) m.genres.emplace_back(s);
  }
  if (const auto keywords = pdf_info_string(bytes, "/Keywords")) {
    std::string_view rest = *keywords;
    // "Piano; Solo, piano" gives the tags "piano" and "solo"; the last piece has no separator
    // after it and ends the loop.
    for (;;) {
      const std::size_t at = rest.find_first_of(";,");
      const std::string slug = tag_slug(rest.substr(0, at));
      if (!slug.empty() && std::find(m.tags.begin(), m.tags.end(), slug) == m.tags.end()) m.tags.push_back(slug);
      if (at == std::string_view::npos) break;
      rest.remove_prefix(at + 1);
    }
  }
  // Unlike in the file name, the key phrase stays in the title here.
  if (const auto key = key_phrase_in_text(m.title)) m.key_signature = key->key;
  if (const auto numbers = catalog_numbers_in_text(m.title); !numbers.empty()) m.catalog_number = numbers.front();
  m.confidence = MetadataConfidence::High;
  return m;
}

// Considers the first eight lines that hold at least three letters, which passes over page numbers
// and stray marks. Returns nothing when no line can serve as a title, even if a composer was
// found.
std::optional<SniffedMetadata> metadata_from_first_page_text(std::string_view text) {
  std::vector<std::string> lines;
  // A start equal to the size is still allowed: it stands for the empty line after a final
  // newline.
  for (std::size_t start = 0; start <= text.size() && lines.size() < 8;) {
    const std::size_t at = text.find('\n', start);
    std::string_view line = text.substr(start, at == text.npos ? text.npos : at - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = base::trim(line);
    std::size_t letters = 0;
    for (std::size_t pos = 0; pos < line.size() && letters < 3;)
      if (base::is_alphabetic(base::next_scalar(line, pos))) ++letters;
    if (letters >= 3) lines.emplace_back(line);
    if (at == text.npos) break;
    start = at + 1;
  }
  if (lines.empty()) return std::nullopt;
  std::optional<std::string> composer;
  for (const auto& line : lines)
    if (const KnownComposer* c = find_composer_in_text(line)) {
      composer = c->name;
      break;
    }
  const std::string* title_line = nullptr;
  // The title is the first line of at most 80 bytes that names no known composer, so a composer
  // printed above the title does not become the title.
  for (const auto& line : lines)
    if (line.size() <= 80 && !find_composer_in_text(line)) {
      title_line = &line;
      break;
    }
  if (!title_line) return std::nullopt;
  SniffedMetadata m;
  m.title = tidy_title(*title_line);
  if (composer) m.composers = {*composer};
  m.confidence = MetadataConfidence::Uncertain;
  return m;
}

SniffedMetadata sniff_score_metadata(std::string_view path_text, std::optional<PdfBytes> bytes,
                                     const FirstPageText& first_page_text) {
  SniffedMetadata result = metadata_from_file_name(path_text);
  std::optional<SniffedMetadata> info;
  if (bytes) info = metadata_from_pdf_info(*bytes);
  // PDF metadata outranks the file name for title, composers and key, but an empty field wipes
  // nothing out. Genres and tags are joined, and a catalogue number from the file name stands.
  if (info) {
    if (!info->title.empty()) result.title = info->title;
    if (!info->composers.empty()) result.composers = info->composers;
    append_unique_ignoring_case(result.genres, info->genres);
    append_unique_ignoring_case(result.tags, info->tags);
    if (info->key_signature) result.key_signature = info->key_signature;
    if (!result.catalog_number) result.catalog_number = info->catalog_number;
    result.confidence = MetadataConfidence::High;
  } else if (bytes && result.confidence == MetadataConfidence::Uncertain && first_page_text) {
    // Reached only when the PDF gave no metadata and the file name gave no composer, key or
    // catalogue number.
    if (const auto text = first_page_text(*bytes))
      if (const auto page = metadata_from_first_page_text(*text)) {
        if (!page->title.empty()) result.title = page->title;
        if (result.composers.empty()) result.composers = page->composers;
        result.confidence = MetadataConfidence::Inferred;
      }
  }

  std::string text;
  for (std::size_t i = 0; i < result.composers.size(); ++i) text += (i ? " " : "") + result.composers[i];
  text += " " + result.title + " " + result.catalog_number.value_or("");
  if (const auto m = find_known_work(text)) {
    bool changed = false;
    if (result.composers.empty()) {
      result.composers = {m->composer};
      changed = true;
    } else {
      // Names agree when they are equal after normalizing or share their last word, so a shortened
      // first name does not hide a match. The check for an empty name keeps two empty last words
      // from counting as equal.
      const std::string wanted = normalize_for_match(m->composer);
      auto last_word = [](const std::string& s) {
        return s.substr(s.rfind(' ') == std::string::npos ? 0 : s.rfind(' ') + 1);
      };
      const bool any = std::any_of(result.composers.begin(), result.composers.end(), [&](const std::string& c) {
        const std::string n = normalize_for_match(c);
        return n == wanted || (!n.empty() && last_word(n) == last_word(wanted));
      });
      // One agreeing name replaces the whole list with the composer of the work. If none agrees,
      // the list stays, yet key and era are still filled in below.
      if (any) {
        result.composers = {m->composer};
        changed = true;
      }
    }
    if (!result.key_signature && m->key) {
      result.key_signature = m->key;
      changed = true;
    }
    if (std::none_of(result.genres.begin(), result.genres.end(),
                     [&](const std::string& g) { return equals_ignoring_ascii_case(g, m->era); })) {
      result.genres.push_back(m->era);
      changed = true;
    }
    if (changed && result.confidence == MetadataConfidence::Uncertain) result.confidence = MetadataConfidence::Inferred;
  } else {
    // Without a known work, only the first composer is looked up; the title is searched just when
    // there is no composer at all.
    const KnownComposer* c = !result.composers.empty() ? find_composer_by_name(result.composers.front())
                                                       : find_composer_in_text(result.title);
    if (c) {
      result.composers = {c->name};
      if (std::find(result.genres.begin(), result.genres.end(), c->era) == result.genres.end())
        result.genres.push_back(c->era);
      if (result.confidence == MetadataConfidence::Uncertain) result.confidence = MetadataConfidence::Inferred;
    }
  }
  return result;
}

}  // namespace tolvarine::core::library
