/*
 * Answers questions about a library held in memory and makes small edits to setlists, keeping no
 * state between calls. A search first narrows the scores to one library, then gathers score,
 * bookmark and setlist hits, each group sorted with matches at the start of a title in mind. The
 * folder view collects file names and ids in a Trie and turns it recursively into nodes, which
 * path matching and id collection then walk. Text is folded once per item before it is compared or
 * sorted. Several results are pointers into the caller's data and last only as long as that stays
 * unchanged.
 */
#include "tolvarine/core/library/browse.hpp"

#include <algorithm>
#include <limits>
#include <map>
#include <unordered_map>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/library/search.hpp"

namespace tolvarine::core::library {
namespace {

// Keeps joined texts apart, so a search word cannot match across the seam: "ab" followed by "cd"
// does not contain "bc".
constexpr std::string_view kSeparator = " \x1f ";

// Each word must occur somewhere as a part of the text, in any order. No words at all would match
// everything, which search_library rules out beforehand.
bool all_words_in(const std::string& folded, const std::vector<std::string>& words) {
  for (const auto& w : words)
    if (folded.find(w) == std::string::npos) return false;
  return true;
}

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

struct Trie {
  std::vector<std::pair<std::string, std::string>> files;  // (file name, score id)
  std::map<std::string, Trie> children;
  // Creates the nodes it does not find, so it also serves to add empty folders. A count below
  // parts.size() leaves off the tail, such as a file name; 0 returns this node. Map nodes do not
  // move, so the reference survives later additions.
  Trie& walk(const std::vector<std::string>& parts, std::size_t count) {
    Trie* t = this;
    for (std::size_t i = 0; i < count; ++i) t = &t->children[parts[i]];
    return *t;
  }
};

// Natural order over texts folded once each, not once per comparison.
template <class T, class Text>
void stable_sort_folded(std::vector<T>& items, Text&& text) {
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) keys.emplace_back(normalize_search_text(text(items[i])), i);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return natural_order_folded(a.first, b.first) < 0; });
  std::vector<T> out;
  out.reserve(items.size());
  // Only the keys were sorted; each position occurs once among them, so no item is moved from
  // twice.
  for (auto& [key, i] : keys) out.push_back(std::move(items[i]));
  items = std::move(out);
}

// The pointers lead into t, which must outlive the list and stay unchanged.
std::vector<std::pair<const std::string*, const Trie*>> sorted_children(const Trie& t) {
  std::vector<std::pair<const std::string*, const Trie*>> out;
  for (const auto& [name, child] : t.children) out.emplace_back(&name, &child);
  stable_sort_folded(out, [](const auto& e) -> const std::string& { return *e.first; });
  return out;
}

// score_ids holds only the folder's own scores, while score_count covers the whole subtree: two
// own files and children with 3 and 1 give a count of 6.
LibraryFolderNode build_folder_node(const Trie& t, std::string key, std::string name, std::filesystem::path path,
                                    std::optional<std::filesystem::path> root_path,
                                    const std::optional<std::string>& root_id, bool is_virtual) {
  LibraryFolderNode n;
  auto files = t.files;
  stable_sort_folded(files, [](const auto& f) -> const std::string& { return f.first; });
  for (auto& f : files) n.score_ids.push_back(std::move(f.second));
  n.score_count = n.score_ids.size();
  for (const auto& [component, child] : sorted_children(t)) {
    std::optional<std::filesystem::path> child_root;
    if (root_path) child_root = *root_path / *component;
    n.children.push_back(build_folder_node(*child, key + "/" + *component, *component, path / *component,
                                           std::move(child_root), root_id, is_virtual));
    n.score_count += n.children.back().score_count;
  }
  // Moved only after the loop, as the children's keys and paths are built from these values.
  n.key = std::move(key);
  n.name = std::move(name);
  n.path = std::move(path);
  n.root_path = std::move(root_path);
  n.root_id = root_id;
  n.is_virtual = is_virtual;
  return n;
}

// Depth first: a folder's own scores come before those of its subfolders.
void collect_ids(const LibraryFolderNode& node, bool recursive, std::vector<std::string>& out) {
  out.insert(out.end(), node.score_ids.begin(), node.score_ids.end());
  if (recursive)
    for (const auto& c : node.children) collect_ids(c, true, out);
}

// Restores the rule that an item's sequence equals its position; needed after each removal or
// move.
void renumber(SetlistRecord& s) {
  for (std::size_t i = 0; i < s.items.size(); ++i) s.items[i].sequence = i;
}

}  // namespace

// No id and the default library both mean all scores, whatever library_ids says. That test comes
// first, so an empty library_id is not dereferenced.
std::vector<const ScoreRecord*> scores_in_library(const std::vector<ScoreRecord>& scores,
                                                  const std::optional<std::string>& library_id) {
  std::vector<const ScoreRecord*> out;
  const bool all = !library_id || *library_id == kDefaultLibraryId;
  for (const auto& s : scores)
    if (all || std::find(s.library_ids.begin(), s.library_ids.end(), *library_id) != s.library_ids.end())
      out.push_back(&s);
  return out;
}

std::vector<LibrarySearchHit> search_library(const UserLibraryManifest& manifest, std::string_view text,
                                             LibrarySearchKind kind, const std::optional<std::string>& library_id) {
  std::vector<LibrarySearchHit> hits;
  const std::vector<std::string> words = split_search_words(text);
  // A text without words finds nothing, rather than everything.
  if (words.empty()) return hits;
  const std::string prefix = join(words, " ");
  const auto pool = scores_in_library(manifest.scores, library_id);
  const bool all = kind == LibrarySearchKind::All;

  if (all || kind == LibrarySearchKind::Scores) {
    LibraryQuery query;
    query.text = std::string(text);
    const ParsedSearch parsed = parse_search_text(text);
    std::vector<const ScoreRecord*> found;
    for (const ScoreRecord* s : pool) {
      if (!score_matches_query(*s, query, parsed.words, std::nullopt)) continue;
      // When the search names a key, a score without one, or with one that cannot be read, differs
      // from it and drops out.
      if (parsed.key) {
        const auto k = s->key_signature ? normalize_key_text(*s->key_signature) : std::nullopt;
        if (k != parsed.key) continue;
      }
      found.push_back(s);
    }
    // The sort key is made once per score. Scores that compare equal keep their manifest order,
    // since the sort is stable.
    std::vector<std::pair<PrefixKey, const ScoreRecord*>> keyed;
    keyed.reserve(found.size());
    for (const ScoreRecord* s : found) keyed.emplace_back(prefix_key(s->title, prefix), s);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return prefix_order(a.first, b.first) < 0; });
    for (const auto& [key, s] : keyed)
      hits.emplace_back(
          ScoreHit{s->id, s->title, join(s->composers, ", "), s->key_signature, s->page_count, s->missing, s->rating});
  }

  if (all || kind == LibrarySearchKind::Bookmarks) {
    struct Found {
      const ScoreRecord* score;
      const ScoreBookmark* bookmark;
      PrefixKey title;
      std::string score_title;  // folded
    };
    std::vector<Found> found;
    std::string folded_score, folded;
    for (const ScoreRecord* s : pool) {
      if (s->bookmarks.empty()) continue;
      folded_score = normalize_search_text(s->title);
      for (const auto& b : s->bookmarks) {
        folded = normalize_search_text(b.title);
        // The words may come from either title: for bookmark "coda" in score "sonata", both words
        // match the joined text. Afterwards the buffer is cut back to this length, so ranking sees
        // the bookmark's title alone.
        const std::size_t title_end = folded.size();
        folded += kSeparator;
        folded += folded_score;
        if (!all_words_in(folded, words)) continue;
        folded.resize(title_end);
        found.push_back({s, &b, {folded.starts_with(prefix), folded}, folded_score});
      }
    }
    // Ties on the bookmark title are settled by the score's title, then by the start page.
    std::stable_sort(found.begin(), found.end(), [&](const Found& x, const Found& y) {
      if (const auto o = prefix_order(x.title, y.title); o != 0) return o < 0;
      if (const auto o = natural_order_folded(x.score_title, y.score_title); o != 0) return o < 0;
      return x.bookmark->start_page < y.bookmark->start_page;
    });
    for (const Found& f : found)
      hits.emplace_back(BookmarkHit{f.bookmark->page_count, f.bookmark->id, f.score->id, f.score->title,
                                    f.bookmark->title, f.bookmark->start_page});
  }

  if (all || kind == LibrarySearchKind::Setlists) {
    const bool every_library = !library_id || *library_id == kDefaultLibraryId;
    std::vector<const SetlistRecord*> found;
    for (const auto& set : manifest.setlists) {
      // A setlist that belongs to no library shows up in each of them.
      if (!every_library && set.library_id && *set.library_id != *library_id) continue;
      std::string folded = normalize_search_text(set.name);
      // Titles given to single items help a setlist to be found, but the ranking below uses only
      // its name.
      for (const auto& item : set.items)
        if (item.custom_title) {
          folded += kSeparator;
          fold_text_into(*item.custom_title, folded);
        }
      if (all_words_in(folded, words)) found.push_back(&set);
    }
    std::vector<std::pair<PrefixKey, const SetlistRecord*>> keyed;
    keyed.reserve(found.size());
    for (const SetlistRecord* set : found) keyed.emplace_back(prefix_key(set->name, prefix), set);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return prefix_order(a.first, b.first) < 0; });
    // The keys view the ids inside manifest, so no text is copied. The map is built only if a
    // setlist was found.
    std::unordered_map<std::string_view, const ScoreRecord*> by_id;  // the first score of each id
    if (!keyed.empty())
      for (const ScoreRecord& s : manifest.scores) by_id.emplace(s.id, &s);
    for (const auto& [key, set] : keyed) {
      std::uint64_t total = 0;
      // Items whose score is unknown or has no duration add nothing. Capping at each step keeps
      // the total within 32 bits, so the cast below cannot wrap; the item count still includes
      // them.
      for (const auto& item : set->items)
        if (const auto at = by_id.find(item.score_id); at != by_id.end() && at->second->duration_seconds)
          total = std::min<std::uint64_t>(total + *at->second->duration_seconds,
                                          std::numeric_limits<std::uint32_t>::max());
      hits.emplace_back(SetlistHit{set->id, set->name, set->items.size(), static_cast<std::uint32_t>(total)});
    }
  }
  return hits;
}

// The same counting runs for composers, genres and tags, with a member pointer choosing the list.
LibraryFacets collect_score_rows(const std::vector<ScoreRecord>& scores, const std::optional<std::string>& library_id) {
  const auto pool = scores_in_library(scores, library_id);
  auto rows = [&](std::vector<std::string> ScoreRecord::*field) {
    struct Row {
      LibraryFacetRow row;
      std::size_t first;
    };
    std::vector<Row> out;
    std::map<std::string, std::size_t> by_key;
    std::size_t number = 0;
    for (const ScoreRecord* s : pool)
      for (const std::string& entry : s->*field) {
        const std::size_t n = number++;
        const std::string_view trimmed = base::trim(entry);
        if (trimmed.empty()) continue;
        // Entries with the same folded key share a row under the first spelling met: "#solo" and
        // then "solo" give one row "#solo" with a count of 2.
        std::string key = normalize_search_text(without_leading_hashes(trimmed));
        // out.size() is the position the new row gets if the key is fresh; for a known key the
        // stored position is used.
        const auto [it, fresh] = by_key.emplace(std::move(key), out.size());
        if (fresh) out.push_back({{std::string(trimmed), 1}, n});
        else ++out[it->second].row.count;
      }
    // Most frequent first, then by name, then by first appearance, so the order is the same on
    // each run.
    std::stable_sort(out.begin(), out.end(), [](const Row& a, const Row& b) {
      if (a.row.count != b.row.count) return a.row.count > b.row.count;
      if (const auto o = search_sort_key(a.row.name, b.row.name); o != 0) return o < 0;
      return a.first < b.first;
    });
    std::vector<LibraryFacetRow> result;
    for (auto& r : out) result.push_back(std::move(r.row));
    return result;
  };
  return {rows(&ScoreRecord::composers), rows(&ScoreRecord::genres), rows(&ScoreRecord::tags)};
}

// With "Jazz" and "Jazz (2)" in use, the name "Jazz" becomes "Jazz (3)". The comparison is exact,
// and the caller must add the result to used itself.
std::string unique_folder_name(std::string_view name, const std::vector<std::string>& used) {
  auto taken = [&](std::string_view n) { return std::find(used.begin(), used.end(), n) != used.end(); };
  if (!taken(name)) return std::string(name);
  for (std::uint64_t n = 2;; ++n) {
    std::string candidate = std::string(name) + " (" + std::to_string(n) + ")";
    if (!taken(candidate)) return candidate;
  }
}

// Blank pieces vanish, so "Jazz/ Duets /" gives "Jazz" and "Duets". Where no slash is left, end is
// the text's size and the next start lies past it, which ends the loop.
std::vector<std::string> virtual_folder_components(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('/', start), text.size());
    const std::string_view piece = base::trim(text.substr(start, end - start));
    if (!piece.empty()) out.push_back(base::utf8_lossy(piece));
    start = end + 1;
  }
  return out;
}

// Watched roots come first, then virtual folders. Both draw on the same used names, so no two top
// folders share a path. A score with a root and a virtual folder appears under both.
std::vector<LibraryFolderNode> build_library_folder_tree(const std::vector<ScoreRecord>& scores,
                                                         const std::vector<WatchedDirectoryRoot>& watched_roots,
                                                         const std::vector<std::string>& virtual_folders) {
  std::vector<std::string> used;
  std::vector<LibraryFolderNode> result;
  for (const auto& root : watched_roots) {
    Trie trie;
    for (const auto& s : scores) {
      if (!s.root_id || *s.root_id != root.id || !s.relative_path) continue;
      const auto parts = path_component_texts(*s.relative_path);
      // The last part is the file itself, so "Bach/Suites/1.pdf" lands in Bach, then Suites. An
      // empty path is handled apart because size() - 1 would wrap.
      trie.walk(parts, parts.empty() ? 0 : parts.size() - 1).files.emplace_back(score_file_name(s), s.id);
    }
    std::string name = unique_folder_name(root.display_name, used);
    used.push_back(name);
    result.push_back(
        build_folder_node(trie, "root:" + root.id, name, std::filesystem::path(name), root.root_path, root.id, false));
  }
  Trie virtual_trie;
  // Listed folders are walked before the scores, so those without any score appear too.
  for (const auto& v : virtual_folders) {
    const auto parts = virtual_folder_components(v);
    virtual_trie.walk(parts, parts.size());
  }
  for (const auto& s : scores) {
    if (!s.virtual_folder_path) continue;
    const auto parts = virtual_folder_components(*s.virtual_folder_path);
    virtual_trie.walk(parts, parts.size()).files.emplace_back(score_file_name(s), s.id);
  }
  for (const auto& [component, child] : sorted_children(virtual_trie)) {
    std::string name = unique_folder_name(*component, used);
    used.push_back(name);
    // The key keeps the plain name while the path takes the unique one: beside a watched root
    // "Jazz", a virtual "Jazz" has the key "virtual:Jazz" and the path "Jazz (2)".
    result.push_back(build_folder_node(*child, "virtual:" + *component, name, std::filesystem::path(name), std::nullopt,
                                       std::nullopt, true));
  }
  return result;
}

// Node paths start at the top level, so the full path is compared at each depth. Comparing whole
// components keeps "Jazz" from matching "Jazz Duets". Only an exact match counts; a path below an
// existing folder gives null, not the nearest parent.
const LibraryFolderNode* match_score_path(const std::vector<LibraryFolderNode>& nodes,
                                          const std::filesystem::path& path) {
  const auto wanted = path_component_texts(path);
  for (const auto& node : nodes) {
    const auto mine = path_component_texts(node.path);
    if (mine.size() > wanted.size() || !std::equal(mine.begin(), mine.end(), wanted.begin())) continue;
    if (mine.size() == wanted.size()) return &node;
    if (const LibraryFolderNode* found = match_score_path(node.children, path)) return found;
  }
  return nullptr;
}

// Begins with the root label and an empty path, then adds one crumb per part: "Bach/Suites" yields
// the paths "Bach" and "Bach/Suites".
std::vector<FolderCrumb> build_folder_breadcrumbs(const std::filesystem::path& path, std::string_view root_label) {
  std::vector<FolderCrumb> out{{std::string(root_label), {}, true}};
  std::filesystem::path running;
  for (const auto& part : path_component_texts(path)) {
    running /= part;
    out.push_back({part, running, false});
  }
  return out;
}

std::vector<std::string> folder_score_ids(const LibraryFolderNode& node, bool recursive) {
  std::vector<std::string> out;
  collect_ids(node, recursive, out);
  return out;
}

// Returns the first match or null. The pointer leads into manifest.scores and goes stale once that
// vector grows or shrinks.
ScoreRecord* find_score_record(UserLibraryManifest& manifest, std::string_view id) {
  for (auto& s : manifest.scores)
    if (s.id == id) return &s;
  return nullptr;
}

const ScoreRecord* find_score_record(const UserLibraryManifest& manifest, std::string_view id) {
  for (const auto& s : manifest.scores)
    if (s.id == id) return &s;
  return nullptr;
}

SetlistRecord* find_setlist(UserLibraryManifest& manifest, std::string_view id) {
  for (auto& s : manifest.setlists)
    if (s.id == id) return &s;
  return nullptr;
}

std::string score_file_name(const ScoreRecord& score) { return path_file_name_text(score.file_path); }

// An index past the end is ignored and leaves the setlist as it was.
void remove_setlist_item(SetlistRecord& setlist, std::size_t index) {
  if (index >= setlist.items.size()) return;
  setlist.items.erase(setlist.items.begin() + static_cast<std::ptrdiff_t>(index));
  renumber(setlist);
}

// The target is the item's final position, counted after its removal: moving 0 to 2 in A, B, C, D
// gives B, C, A, D. If either index is out of range nothing changes.
void move_setlist_item(SetlistRecord& setlist, std::size_t from, std::size_t to) {
  if (from >= setlist.items.size() || to >= setlist.items.size()) return;
  SetlistItem item = std::move(setlist.items[from]);
  setlist.items.erase(setlist.items.begin() + static_cast<std::ptrdiff_t>(from));
  setlist.items.insert(setlist.items.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
  renumber(setlist);
}

}  // namespace tolvarine::core::library
