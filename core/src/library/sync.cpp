/*
 * Brings the library manifest in line with the watched folders on disk. A scan lists and hashes
 * the files, reconcile_watched_root compares that list with the records and yields changes, and
 * SyncApplication writes the changes into the manifest in time-limited slices. sync_watched_root
 * does the first two steps and drafts a record for each added file without touching the manifest.
 * The drafts must reach SyncApplication in the order of their SyncAdded changes, since the two are
 * paired by position. apply_slice has to be called until it returns true.
 */
#include "tolvarine/core/library/sync.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/import.hpp"
#include "tolvarine/core/library/manifest.hpp"
#include "tolvarine/core/library/pdf_info.hpp"
#include "tolvarine/core/library/search.hpp"

namespace tolvarine::core::library {
namespace {

// One GiB, the limit handed to the read of a whole file when a new record is drafted.
constexpr std::uint64_t kMaxScoreFile = 1ull << 30;

// A path's components joined by "/": equal for paths that are equal
// component by component.
std::string path_key(const std::filesystem::path& p) {
  std::string out;
  for (const auto& part : p) {
    const std::string& s = part.native();
    // A trailing slash yields an empty last component; skipping it makes "a/b/" and "a/b" equal.
    if (s.empty() || s == "/") continue;
    if (!out.empty()) out.push_back('/');
    out += s;
  }
  return out;
}

// A name that merely starts with a dot has no extension: ".pdf" gives an empty text, "Waltz.pdf"
// gives "pdf".
std::string extension_text(const std::filesystem::path& p) {
  const std::string name = p.filename().native();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {};
  return name.substr(dot + 1);
}

bool is_pdf(const std::filesystem::path& p) { return equals_ignoring_ascii_case(extension_text(p), "pdf"); }

// Ties a PDF to its annotation file: "Bach/Air.PDF" and "Bach/air.zelk" share one key. The stem
// ignores case, the folder does not.
std::string pair_key(const std::filesystem::path& relative) {
  const std::string name = relative.filename().native();
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  return path_key(relative.parent_path()) + "\n" + base::to_lower(stem);
}

struct Noted {
  std::filesystem::path relative, full;
  std::uint64_t size = 0, mtime = 0;
};

// Opens a folder below the root by its components, never through a link.
int open_below(int root_fd, const std::filesystem::path& relative) {
  // The loop closes each folder once the next is open, so it works on a duplicate and leaves the
  // caller's descriptor alone. An empty path returns that duplicate, which shares its read
  // position with root_fd; this does no harm as long as the root is listed once per scan.
  int fd = ::dup(root_fd);
  for (const auto& part : relative) {
    if (fd < 0) return -1;
    const int next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ::close(fd);
    fd = next;
  }
  return fd;
}

// A time before 1970 becomes 0, since a negative value would turn into a huge unsigned one.
std::uint64_t seconds_of(const struct stat& st) {
  return st.st_mtim.tv_sec > 0 ? static_cast<std::uint64_t>(st.st_mtim.tv_sec) : 0;
}

}  // namespace

bool is_library_file(const std::filesystem::path& path) {
  const std::string ext = extension_text(path);
  return equals_ignoring_ascii_case(ext, "pdf") || equals_ignoring_ascii_case(ext, "zelk");
}

// Only trouble with the root itself is an error. A folder or file below it that cannot be read is
// passed over, and the scan goes on. The root may be a link, but links below it are not followed.
Result<ScanResult, std::string> scan_watched_root(const WatchedDirectoryRoot& root,
                                                  const std::vector<ScoreRecord>& scores) {
  const std::string shown_root = base::utf8_lossy(root.root_path.native());
  struct stat st {};
  if (::stat(root.root_path.c_str(), &st) != 0) return tl::unexpected(shown_root + ": " + std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return tl::unexpected(shown_root + " is not a folder");
  const int root_fd = ::open(root.root_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root_fd < 0) return tl::unexpected(shown_root + ": " + std::strerror(errno));

  // Used to reuse stored hashes. The pointers refer into scores, which must not change during the
  // scan.
  std::unordered_map<std::string, const ScoreRecord*> known;
  for (const auto& s : scores)
    if (s.root_id && *s.root_id == root.id && s.relative_path) known[path_key(*s.relative_path)] = &s;

  ScanResult result;
  std::vector<Noted> noted;
  std::vector<std::filesystem::path> stack{std::filesystem::path()};
  while (!stack.empty()) {
    const std::filesystem::path folder = std::move(stack.back());
    stack.pop_back();
    const int fd = open_below(root_fd, folder);
    if (fd < 0) continue;
    // On success the stream owns fd and closedir closes it; only the failure path has to close it
    // by hand.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
      ::close(fd);
      continue;
    }
    while (const dirent* e = ::readdir(dir)) {
      const std::string_view name = e->d_name;
      // Leaves out hidden entries and also "." and "..", without which the walk would loop or
      // climb out of the root.
      if (name.empty() || name.front() == '.') continue;
      if (e->d_type == DT_LNK) continue;
      struct stat es {};
      // Some file systems do not report an entry type, so the link test is repeated on the status.
      // The lookup goes through the open folder, not through a path that could have changed
      // meanwhile.
      if (::fstatat(fd, e->d_name, &es, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (S_ISLNK(es.st_mode)) continue;
      const bool folder_entry = S_ISDIR(es.st_mode);
      if (!folder_entry && !S_ISREG(es.st_mode)) continue;
      std::filesystem::path child = folder / std::string(name);
      if (folder_entry && !root.is_recursive) continue;
      if (!folder_entry && !is_library_file(child)) continue;
      // Comes after the filters, so a bad name is reported only for an entry that would have been
      // used. A folder with such a name is left out with all it holds.
      if (!base::is_valid_utf8(name)) {
        result.skipped.push_back(base::utf8_lossy((root.root_path / child).native()) +
                                 ": the name is not valid UTF-8; rename it to add it to the library");
        continue;
      }
      if (folder_entry) stack.push_back(std::move(child));
      else noted.push_back({child, root.root_path / child, static_cast<std::uint64_t>(es.st_size), seconds_of(es)});
    }
    ::closedir(dir);
  }
  ::close(root_fd);

  // The PDF keys are gathered in a pass of their own, because an annotation file may be listed
  // before its PDF.
  std::unordered_set<std::string> pdf_keys;
  for (const auto& n : noted)
    if (is_pdf(n.relative)) pdf_keys.insert(pair_key(n.relative));
  for (const auto& n : noted) {
    ScannedFile f{n.relative, {}, n.size, n.mtime, false};
    // Such a file needs no hash: the pairing below removes it once its PDF is listed.
    if (!is_pdf(n.relative) && pdf_keys.contains(pair_key(n.relative))) {
      result.files.push_back(std::move(f));
      continue;
    }
    const auto k = known.find(path_key(n.relative));
    // Equal size and modification time stand for equal content, which spares reading every file
    // again on each scan.
    if (k != known.end() && k->second->file_size == n.size && k->second->file_mtime == n.mtime &&
        !k->second->sha256_hash.empty()) {
      f.sha256_hash = k->second->sha256_hash;
    } else {
      auto hash = sha256_file_hex(n.full);
      // A file that cannot be hashed is left out of the result altogether.
      if (!hash) continue;
      f.sha256_hash = std::move(*hash);
    }
    result.files.push_back(std::move(f));
  }
  // Pairing: an annotation file beside a PDF of its name (still in the list)
  // marks that PDF and is no file of its own.
  std::unordered_set<std::string> listed_pdfs, annotated_keys;
  // Built from the result rather than from noted, because a PDF may have dropped out while
  // hashing. An annotation file without a listed PDF stays as a file of its own.
  for (const auto& f : result.files)
    if (is_pdf(f.relative_path)) listed_pdfs.insert(pair_key(f.relative_path));
  // The test also collects the keys of what it removes, so the flags can be set only after it has
  // run.
  std::erase_if(result.files, [&](const ScannedFile& f) {
    if (is_pdf(f.relative_path) || !listed_pdfs.contains(pair_key(f.relative_path))) return false;
    annotated_keys.insert(pair_key(f.relative_path));
    return true;
  });
  for (auto& f : result.files)
    if (is_pdf(f.relative_path) && annotated_keys.contains(pair_key(f.relative_path))) f.annotated = true;
  // Compares component by component, so "a/z.pdf" comes before "a-b/c.pdf", which a comparison of
  // whole strings would reverse. It also makes the result independent of the order in which the
  // system lists entries.
  std::sort(result.files.begin(), result.files.end(), [](const ScannedFile& a, const ScannedFile& b) {
    return std::lexicographical_compare(a.relative_path.begin(), a.relative_path.end(), b.relative_path.begin(),
                                        b.relative_path.end(),
                                        [](const auto& x, const auto& y) { return x.native() < y.native(); });
  });
  return result;
}

// Matches each file by path first, then by content against records whose path is gone, and calls
// it new only when its hash is unknown. The list holds modified, moved and added files first, then
// missing ones, then annotations; the last must follow the additions, as they may concern a record
// that those create.
std::vector<SyncChange> reconcile_watched_root(const WatchedDirectoryRoot& root,
                                               const std::vector<ScannedFile>& scanned,
                                               const std::vector<ScoreRecord>& scores) {
  std::vector<const ScoreRecord*> mine;
  for (const auto& s : scores)
    if (s.root_id && *s.root_id == root.id) mine.push_back(&s);
  std::unordered_map<std::string, const ScoreRecord*> by_path;
  for (const ScoreRecord* s : mine)
    if (s->relative_path) by_path[path_key(*s->relative_path)] = s;
  std::unordered_set<std::string> scanned_paths;
  for (const auto& f : scanned) scanned_paths.insert(path_key(f.relative_path));
  // Includes records already marked missing, so a file that turns up again at another path revives
  // its old record instead of making a new one.
  std::vector<const ScoreRecord*> unmatched;
  for (const ScoreRecord* s : mine)
    if (!s->relative_path || !scanned_paths.contains(path_key(*s->relative_path))) unmatched.push_back(s);
  // The unmatched records of each hash, in their order; one taken by a move
  // is set to null.
  std::unordered_map<std::string, std::deque<std::size_t>> unmatched_by_hash;
  for (std::size_t i = 0; i < unmatched.size(); ++i) unmatched_by_hash[unmatched[i]->sha256_hash].push_back(i);
  // Covers all roots, so a copy of a score the library already holds is not added. Hashes of new
  // files are not put in: two equal new files both yield SyncAdded, and apply_slice drops the
  // second.
  std::unordered_set<std::string> known;
  for (const auto& s : scores) known.insert(s.sha256_hash);

  std::vector<SyncChange> found, missing, annotations;
  for (const auto& f : scanned) {
    const std::filesystem::path full = root.root_path / f.relative_path;
    const auto r = by_path.find(path_key(f.relative_path));
    if (r != by_path.end()) {
      // A record marked missing is reported even with an unchanged hash, because applying
      // SyncModified is what clears the mark.
      if (f.sha256_hash != r->second->sha256_hash || r->second->missing)
        found.emplace_back(SyncModified{r->second->id, full, f.sha256_hash, f.file_size, f.file_mtime});
      if (r->second->annotated != f.annotated)
        annotations.emplace_back(SyncAnnotationChanged{root.id, f.relative_path, f.annotated});
      continue;
    }
    const auto u = unmatched_by_hash.find(f.sha256_hash);
    if (u != unmatched_by_hash.end() && !u->second.empty()) {
      // A reference into unmatched, so setting it to null below keeps the record from being
      // reported missing. With two lost records of one hash and one file found, the first record
      // moves and the second goes missing.
      const ScoreRecord*& moved = unmatched[u->second.front()];
      u->second.pop_front();
      found.emplace_back(SyncMoved{moved->id, moved->file_path, full, f.relative_path, f.file_size, f.file_mtime});
      moved = nullptr;
    } else if (!known.contains(f.sha256_hash)) {
      found.emplace_back(SyncAdded{full, root.id, f.relative_path, f.sha256_hash, f.file_size, f.file_mtime});
    }
    if (f.annotated) annotations.emplace_back(SyncAnnotationChanged{root.id, f.relative_path, true});
  }
  // A record already marked missing is not reported again.
  for (const ScoreRecord* u : unmatched)
    if (u && !u->missing) missing.emplace_back(SyncMissing{u->id, u->file_path});
  found.insert(found.end(), std::make_move_iterator(missing.begin()), std::make_move_iterator(missing.end()));
  found.insert(found.end(), std::make_move_iterator(annotations.begin()), std::make_move_iterator(annotations.end()));
  return found;
}

// Gives nothing for a change other than SyncAdded. If the file cannot be read, a record is still
// made from the name, with zero pages. Its id stays empty until apply_slice assigns one.
std::optional<ScoreRecord> score_record_for_added_file(const std::vector<WatchedDirectoryRoot>& roots,
                                                       const SyncChange& change, const FirstPageText& first_page_text) {
  const auto* added = std::get_if<SyncAdded>(&change);
  if (!added) return std::nullopt;
  const auto root = std::find_if(roots.begin(), roots.end(),
                                 [&](const WatchedDirectoryRoot& r) { return r.id == added->root_id; });
  // With tagging from subfolders switched off, only the file name is passed on, so the folders
  // yield no tags, genres or composer. A root that is not in the list counts as switched on.
  const bool whole_path = root == roots.end() || root->auto_tag_from_subfolders;
  const std::string path_text = whole_path ? base::utf8_lossy(added->relative_path.native())
                                           : path_file_name_text(added->relative_path);
  auto bytes = base::read_regular_file(added->file_path, kMaxScoreFile);
  std::optional<PdfBytes> view;
  if (bytes) view = PdfBytes(*bytes);
  ScoreRecord record = new_score_record("", added->file_path, added->sha256_hash);
  apply_sniffed_metadata(record, sniff_score_metadata(path_text, view, first_page_text));
  record.root_id = added->root_id;
  record.relative_path = added->relative_path;
  record.page_count = view ? count_pdf_pages(*view) : 0;
  record.file_size = added->file_size;
  record.file_mtime = added->file_mtime;
  return record;
}

Result<SyncResult, std::string> sync_watched_root(const WatchedDirectoryRoot& root,
                                                  const std::vector<WatchedDirectoryRoot>& roots,
                                                  const std::vector<ScoreRecord>& scores,
                                                  const FirstPageText& first_page_text) {
  auto scan = scan_watched_root(root, scores);
  if (!scan) return tl::unexpected(std::move(scan).error());
  SyncResult out;
  out.changes = reconcile_watched_root(root, scan->files, scores);
  out.skipped = std::move(scan->skipped);
  // Keeps one draft per SyncAdded, in the same order.
  for (const auto& c : out.changes)
    if (auto r = score_record_for_added_file(roots, c, first_page_text)) out.added.push_back(std::move(*r));
  return out;
}

// The time is taken once, so all records of one application share the same date_added however many
// slices it takes.
SyncApplication::SyncApplication(std::vector<SyncChange> changes, std::vector<ScoreRecord> added)
    : changes_(std::move(changes)), added_(std::move(added)), now_(unix_now()) {}

// Returns true after the last change is applied and the root counts are renewed, false when the
// budget ran out first. The manifest may change between calls: a different number of records
// restarts the index, and other differences show up when a hit is checked.
bool SyncApplication::apply_slice(UserLibraryManifest& manifest, std::chrono::steady_clock::duration budget) {
  const auto start = std::chrono::steady_clock::now();
  auto root_path_key = [](const std::string& root_id, const std::filesystem::path& relative) {
    // A path cannot contain a NUL character, so root id and path cannot run together into a key
    // that belongs to another pair.
    return root_id + '\0' + path_key(relative);
  };
  auto index = [&](std::size_t i) {
    const ScoreRecord& s = manifest.scores[i];
    // emplace keeps the first entry, so among records with equal hashes the one with the lowest
    // position is found. Empty hashes are left out, as they say nothing about content.
    if (!s.sha256_hash.empty()) by_hash_.emplace(s.sha256_hash, i);
    by_id_.emplace(s.id, i);
    if (s.root_id && s.relative_path) by_root_path_.emplace(root_path_key(*s.root_id, *s.relative_path), i);
  };
  auto reindex = [&] {
    by_hash_.clear();
    by_id_.clear();
    by_root_path_.clear();
    for (std::size_t i = 0; i < manifest.scores.size(); ++i) index(i);
    index_valid_ = true;
  };
  // The index of a large library is itself built a slice at a time: no
  // change is applied before it is whole.
  if (indexed_ != manifest.scores.size() || (!index_valid_ && built_ == 0)) {
    by_hash_.clear();
    by_id_.clear();
    by_root_path_.clear();
    built_ = 0;
    index_valid_ = false;
  }
  // The clock is read every 256 records and not before the first, so even a zero budget gets 256
  // records further per call. built_ keeps the position for the next call.
  for (std::size_t n = 0; !index_valid_ && built_ < manifest.scores.size(); ++n, index(built_++)) {
    if (n != 0 && n % 256 == 0 && std::chrono::steady_clock::now() - start >= budget) {
      indexed_ = manifest.scores.size();
      return false;
    }
  }
  index_valid_ = true;
  // A hit of the index, checked against the record it names; the index is
  // made afresh once when it does not hold.
  auto find = [&](std::unordered_map<std::string, std::size_t>& map, const std::string& key,
                  auto holds) -> std::optional<std::size_t> {
    // Changes add new keys without removing old ones, so a hit may name a record that no longer
    // fits. The index is then rebuilt in one go, whatever the budget, and asked a second time. A
    // miss is believed at once.
    for (int pass = 0; pass < 2; ++pass) {
      const auto at = map.find(key);
      if (at == map.end()) return std::nullopt;
      if (at->second < manifest.scores.size() && holds(manifest.scores[at->second])) return at->second;
      reindex();
    }
    return std::nullopt;
  };
  // The pointer goes into manifest.scores and is valid only until the next record is appended.
  auto by_id = [&](const std::string& id) -> ScoreRecord* {
    const auto i = find(by_id_, id, [&](const ScoreRecord& s) { return s.id == id; });
    return i ? &manifest.scores[*i] : nullptr;
  };
  for (std::size_t applied = 0; next_change_ < changes_.size(); ++applied) {
    if (applied != 0 && applied % 256 == 0 && std::chrono::steady_clock::now() - start >= budget) break;
    // Advanced before the work, so a change that is skipped is not tried again in the next slice.
    SyncChange& change = changes_[next_change_++];
    if (std::holds_alternative<SyncAdded>(change)) {
      if (next_added_ >= added_.size()) continue;
      // The draft is taken before the duplicate test, because next_added_ must move on with every
      // SyncAdded or later changes would get the wrong draft.
      ScoreRecord record = std::move(added_[next_added_++]);
      const std::string& hash = record.sha256_hash;
      // Catches content that entered the manifest since the scan as well as an equal file added
      // earlier in the same run.
      if (!hash.empty() && find(by_hash_, hash, [&](const ScoreRecord& s) { return s.sha256_hash == hash; })) continue;
      record.id = unique_score_id([&](const std::string& id) { return by_id(id) != nullptr; }, manifest.scores.size(),
                                  record.sha256_hash);
      record.date_added = now_;
      added_ids_.push_back(record.id);
      manifest.scores.push_back(std::move(record));
      // Indexed at once, so that later changes of the same run, such as an annotation, find the
      // new record.
      index(manifest.scores.size() - 1);
    } else if (auto* m = std::get_if<SyncMoved>(&change)) {
      // A record removed since the scan is not found, and its change is dropped.
      if (ScoreRecord* s = by_id(m->score_id)) {
        s->file_path = m->file_path;
        s->relative_path = m->relative_path;
        s->file_size = m->file_size;
        s->file_mtime = m->file_mtime;
        s->missing = false;
        if (s->root_id)
          by_root_path_.emplace(root_path_key(*s->root_id, m->relative_path),
                                static_cast<std::size_t>(s - manifest.scores.data()));
      }
    } else if (auto* d = std::get_if<SyncModified>(&change)) {
      if (ScoreRecord* s = by_id(d->score_id)) {
        s->file_path = d->file_path;
        s->sha256_hash = d->sha256_hash;
        s->file_size = d->file_size;
        s->file_mtime = d->file_mtime;
        s->missing = false;
        if (!s->sha256_hash.empty())
          by_hash_.emplace(s->sha256_hash, static_cast<std::size_t>(s - manifest.scores.data()));
      }
    } else if (auto* g = std::get_if<SyncMissing>(&change)) {
      if (ScoreRecord* s = by_id(g->score_id)) s->missing = true;
    } else if (auto* n = std::get_if<SyncAnnotationChanged>(&change)) {
      const std::string key = path_key(n->relative_path);
      // Looked up by root and path because a record added in this run had no id when the change
      // was made. A copy that was not added has no record at its path, and its change does
      // nothing.
      if (const auto i = find(by_root_path_, root_path_key(n->root_id, n->relative_path), [&](const ScoreRecord& s) {
            return s.root_id && *s.root_id == n->root_id && s.relative_path && path_key(*s.relative_path) == key;
          }))
        manifest.scores[*i].annotated = n->annotated;
    }
  }
  // Remembers the size including this slice's own additions, so the next call restarts the index
  // only when someone else added or removed records.
  indexed_ = manifest.scores.size();
  if (!done()) return false;
  std::unordered_map<std::string, std::uint64_t> counts;
  // Counted afresh over the whole manifest rather than adjusted per change. Missing scores do not
  // count: three records with one missing give 2, and a root without records gets 0.
  for (const ScoreRecord& s : manifest.scores)
    if (s.root_id && !s.missing) ++counts[*s.root_id];
  for (auto& root : manifest.watched_roots) {
    const auto at = counts.find(root.id);
    root.score_count = at == counts.end() ? 0 : at->second;
  }
  return true;
}

}  // namespace tolvarine::core::library
