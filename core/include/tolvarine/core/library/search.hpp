#pragma once
// The library list: texts folded and compared in natural order, key names,
// search words, the filter record and `search_scores`, which filters and
// orders the scores of a manifest without copying them.
//
// Folding replaces every character by its full Unicode lower-case mapping,
// one character at a time and without context (a capital sigma is always a
// small sigma); accents, digits, punctuation and white space stay.

#include <array>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/core/library/records.hpp"

namespace tolvarine::core::library {

// Appends the folded text to `out` (invalid UTF-8 as U+FFFD).
void fold_text_into(std::string_view text, std::string& out);
std::string normalize_search_text(std::string_view text);
// The text without the "#" characters it begins with.
std::string_view without_leading_hashes(std::string_view text);

// Fold, split at runs of Unicode white space, drop the leading "#" of each
// piece, drop empty pieces.
std::vector<std::string> split_search_words(std::string_view text);

// Natural order of two texts: folded, digit runs compared as numbers
// ("Etude 2" before "Etude 10", "007" equal to "7"), everything else by code
// point; letter case never decides.
std::weak_ordering search_sort_key(std::string_view a, std::string_view b);
// The same over texts already folded.
std::weak_ordering natural_order_folded(std::string_view a, std::string_view b);

// The prefix-first order over texts folded once each: texts that begin with
// `folded_prefix` (after folding) come first; within each group, natural
// order.
struct PrefixKey {
  bool prefixed = false;
  std::string folded;
};
PrefixKey prefix_key(std::string_view text, std::string_view folded_prefix);
std::weak_ordering prefix_order(const PrefixKey& a, const PrefixKey& b);

// Both trimmed of Unicode white space and folded, then equal.
bool text_equals_folded(std::string_view a, std::string_view b);

// The canonical key name of a key text ("Es-Dur" gives "Eb major", "c"
// gives "C minor"), or none.
std::optional<std::string> normalize_key_text(std::string_view text);

struct ParsedSearch {
  std::vector<std::string> words;
  std::optional<std::string> key;
};
// The search words, with the first key pair ("c minor", "es dur") taken out
// as a key name.
ParsedSearch parse_search_text(std::string_view text);

// The folded text the search words are looked for in: title, notes,
// composers, arrangers, genres, tags without their "#", the key and the file
// name, each apart from the next by " \x1f ", written into `out` (which is
// cleared first), so that one buffer serves every score.
void score_search_text_into(const ScoreRecord& score, std::string& out);

struct LibraryQuery {
  std::string text;
  std::optional<std::string> library_id;
  std::optional<std::string> root_id;
  std::optional<std::filesystem::path> folder_path;
  std::optional<std::string> composer;
  std::optional<std::string> genre;
  std::optional<std::string> tag;
  std::optional<std::string> key_signature;
  std::optional<std::uint8_t> min_rating;
  std::optional<std::uint8_t> difficulty;
  bool include_subfolders = false;
  bool operator==(const LibraryQuery&) const = default;
};

enum class LibrarySortKey : std::uint8_t { Title, Composer, DateAdded, LastOpened, Rating, Difficulty };

bool score_matches_query(const ScoreRecord& score, const LibraryQuery& query, const std::vector<std::string>& words,
                         const std::optional<std::string>& key_filter);

// The matching scores in the chosen order; the pointers stay valid while the
// list is unchanged. The query is parsed once per call and every score is
// tested once; its search text is built only when the cheaper conditions
// passed and search words remain.
std::vector<const ScoreRecord*> search_scores(const std::vector<ScoreRecord>& scores, const LibraryQuery& query,
                                              bool descending, LibrarySortKey sort_key);

// What a search over one list of scores can keep between calls: every
// score's folded search text (with the scores holding each three-byte piece)
// and key name, and the whole list in each order
// asked for so far. It belongs to whoever holds the list and is made again
// when the holder's revision (bumped on every change of the list but those
// that only add scores at its end, within its capacity) differs, or the list
// moved or is shorter than when it was made; scores added at the end since
// are left out until then.
struct ScoreSearchCache {
  std::uint64_t revision = ~std::uint64_t{0};
  const ScoreRecord* scores = nullptr;
  std::size_t count = 0;
  std::string texts;
  std::vector<std::size_t> text_ends;
  std::vector<std::optional<std::string>> keys;
  std::vector<std::uint32_t> bucket_starts, bucket_scores;           // scores by three-byte pieces of their texts
  std::array<std::optional<std::vector<std::uint32_t>>, 12> orders;  // by sort key, then descending
};
// The same answer as above, from the cache: the scores are tested in the
// cached order and nothing is folded or sorted while the list is unchanged.
std::vector<const ScoreRecord*> search_scores(const std::vector<ScoreRecord>& scores, const LibraryQuery& query,
                                              bool descending, LibrarySortKey sort_key, ScoreSearchCache& cache,
                                              std::uint64_t revision);

// The normal components of a path (no root, ".", ".."), each as text with
// invalid UTF-8 replaced.
std::vector<std::string> path_component_texts(const std::filesystem::path& path);
// The last normal component as text, or empty.
std::string path_file_name_text(const std::filesystem::path& path);

}  // namespace tolvarine::core::library
