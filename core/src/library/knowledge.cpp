/*
 * Turns the built-in table of composers and works into records once, on first use, then finds them
 * in free text. Text and aliases both go through normalize_for_match before they are compared, so
 * case and punctuation do not count. find_known_work joins the two tables: it looks for a
 * composer, tries catalogue numbers, then falls back on aliases. Returned pointers and spans refer
 * to one static table that does not change once built.
 */
#include "tolvarine/core/library/knowledge.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/library/catalog.hpp"

namespace tolvarine::core::library {
namespace {

constexpr std::string_view kRows =
#include "library/data/known_music.inc"
    ;

// Keeps empty pieces, so columns do not shift, and gives at least one piece even for empty input,
// so f[0] in tables() exists.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  for (std::size_t start = 0;;) {
    const std::size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string_view::npos ? s.npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

std::vector<std::string> phrases(std::string_view field) {
  std::vector<std::string> out;
  // A lone "-" stands for no phrases, while "a|b" gives two. An empty field gives one empty
  // phrase, which occurs_as_words refuses.
  if (field == "-") return out;
  for (auto p : split(field, '|')) out.emplace_back(p);
  return out;
}

std::optional<std::string> optional_field(std::string_view field) {
  if (field == "-") return std::nullopt;
  return std::string(field);
}

struct Tables {
  std::vector<KnownComposer> composers;
  std::vector<KnownWork> works;
};

[[noreturn]] void bad_row(std::string_view line) {
  std::fprintf(stderr, "known music: unreadable row: %.*s\n", static_cast<int>(line.size()), line.data());
  std::abort();
}

const Tables& tables() {
  static const Tables t = [] {
    Tables out;
    for (std::string_view line : split(kRows, '\n')) {
      if (line.empty()) continue;
      const auto f = split(line, '\t');
      // A row needs its exact number of columns; anything else that is not blank aborts the
      // program when the table is first used.
      if (f[0] == "composer" && f.size() == 4)
        out.composers.push_back({std::string(f[1]), phrases(f[3]), std::string(f[2])});
      else if (f[0] == "work" && f.size() == 6)
        out.works.push_back(
            {std::string(f[1]), std::string(f[2]), phrases(f[3]), optional_field(f[4]), optional_field(f[5])});
      else bad_row(line);
    }
    return out;
  }();
  return t;
}

// Padding both sides with spaces limits hits to whole words: "bach" is found in "j s bach" but not
// in "offenbach". Both arguments must already be normalised.
bool occurs_as_words(const std::string& normalised_text, std::string_view phrase) {
  if (phrase.empty()) return false;
  const std::string padded_text = " " + normalised_text + " ";
  const std::string padded_phrase = " " + std::string(phrase) + " ";
  return padded_text.find(padded_phrase) != std::string::npos;
}

}  // namespace

std::span<const KnownComposer> known_composers() { return tables().composers; }
std::span<const KnownWork> known_works() { return tables().works; }

std::string normalize_for_match(std::string_view text) {
  const std::string lower = base::to_lower(text);
  std::string out;
  bool space = false;
  for (std::size_t pos = 0; pos < lower.size();) {
    const std::size_t at = pos;
    const char32_t c = base::next_scalar(lower, pos);
    if (!base::is_alphabetic(c) && !(c >= '0' && c <= '9') && !base::is_letter_or_digit(c)) {
      // A run of separators becomes one pending space, written only before the next kept
      // character, so none stands at either end: "Bach, J.S. (BWV 846)" gives "bach j s bwv 846".
      space = !out.empty();
      continue;
    }
    if (space) out.push_back(' ');
    space = false;
    out.append(lower, at, pos - at);
  }
  return out;
}

// Compares aliases only, not name; the first row in table order wins.
const KnownComposer* find_composer_in_text(std::string_view text) {
  const std::string t = normalize_for_match(text);
  for (const auto& c : tables().composers)
    for (const auto& alias : c.aliases)
      if (occurs_as_words(t, normalize_for_match(alias))) return &c;
  return nullptr;
}

const KnownComposer* find_composer_by_name(std::string_view name) {
  const std::string n = normalize_for_match(name);
  for (const auto& c : tables().composers) {
    if (normalize_for_match(c.name) == n) return &c;
    for (const auto& alias : c.aliases)
      if (normalize_for_match(alias) == n) return &c;
  }
  return nullptr;
}

std::optional<WorkMatch> find_known_work(std::string_view text) {
  const KnownComposer* composer = find_composer_in_text(text);
  const std::vector<std::string> numbers = catalog_numbers_in_text(text);
  const std::string normalised = normalize_for_match(text);
  const KnownWork* match = nullptr;
  if (!numbers.empty()) {
    for (const auto& w : tables().works) {
      if (!w.catalog) continue;
      const std::string& cat = *w.catalog;
      // Numbers with these prefixes match even when the text names no composer. Others, such as
      // opus numbers, recur across composers and count only for the composer found above.
      const bool one_composer_numbering = cat.starts_with("BWV") || cat.starts_with("K.") || cat.starts_with("RV") ||
                                          cat.starts_with("HWV");
      if (!one_composer_numbering && !(composer && composer->name == w.composer)) continue;
      if (std::find(numbers.begin(), numbers.end(), cat) != numbers.end()) {
        match = &w;
        break;
      }
    }
  }
  // Also reached when the text holds numbers but none fit. If no composer was found, the works of
  // every composer are tried.
  if (!match) {
    for (const auto& w : tables().works) {
      if (composer && composer->name != w.composer) continue;
      for (const auto& alias : w.aliases)
        if (occurs_as_words(normalised, normalize_for_match(alias))) {
          match = &w;
          break;
        }
      if (match) break;
    }
  }
  if (!match) return std::nullopt;
  const KnownComposer* row = find_composer_by_name(match->composer);
  return WorkMatch{match->composer, row ? row->era : std::string("Classical"), match->key};
}

}  // namespace tolvarine::core::library
