#pragma once
// The composers and well-known works the library recognises in file names,
// PDF titles and first-page text: canonical names with their periods, works
// with their catalogue numbers and keys, and the text form phrases are
// compared in. The rows are one data file of the program.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvarine::core::library {

struct KnownComposer {
  std::string name;
  std::vector<std::string> aliases;  // in normalised form
  std::string era;                   // a genre word
};

struct KnownWork {
  std::string composer;  // the name of a composer row
  std::string title;
  std::vector<std::string> aliases;
  std::optional<std::string> catalog;  // canonical, as catalog.hpp writes it
  std::optional<std::string> key;      // "C# minor"
};

struct WorkMatch {
  std::string composer;
  std::string era;
  std::optional<std::string> key;
  bool operator==(const WorkMatch&) const = default;
};

std::span<const KnownComposer> known_composers();
std::span<const KnownWork> known_works();

// Lower-cased, every character that is neither a letter nor a digit made a
// space, words joined by single spaces ("T.A. Verel" gives "t a verel").
std::string normalize_for_match(std::string_view text);

// The first composer row (in table order) one of whose aliases stands in the
// text as whole words.
const KnownComposer* find_composer_in_text(std::string_view text);
// The row whose name or one of whose aliases equals the name, normalised.
const KnownComposer* find_composer_by_name(std::string_view name);
// A work found by its catalogue number (numbering systems of one composer,
// or with its composer named) or else by a match phrase.
std::optional<WorkMatch> find_known_work(std::string_view text);

}  // namespace tolvarine::core::library
