/*
 * Merges a parsed import into the user's library manifest, and writes a setlist back out as a zip
 * package. The merge runs as start, then merge_file for each imported PDF, then finish;
 * apply_slice drives these and may spread the files over several calls. Along the way placed_ and
 * bookmark_ids_ record which library ids each imported score and bookmark received, and finish
 * needs them to turn the play order into a setlist. The remaining functions build the texts and
 * row states of the import preview and summary.
 */
#include "tolvarine/core/library/forscore/bridge.hpp"

#include <algorithm>
#include <chrono>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/containers/zip.hpp"
#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/library/forscore/readers.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/manifest.hpp"
#include "tolvarine/core/library/search.hpp"
#include "tolvarine/core/library/sniffer.hpp"

namespace tolvarine::core::library {
namespace {

template <class T>
bool contains(const std::vector<T>& list, const T& v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

// Gives one entry per score in score order, so an entry's position is the score_index that
// merge_file later uses to find the score.
std::vector<PdfToImport> forscore_pdfs_to_import(const ForscoreImport& import) {
  std::vector<PdfToImport> out;
  for (const auto& s : import.scores) {
    PdfToImport p;
    std::visit([&](const auto& pdf) { p.pdf = pdf; }, s.pdf);
    p.file = s.metadata.file;
    p.title = s.metadata.title;
    out.push_back(std::move(p));
  }
  return out;
}

// Builds a complete record from the imported metadata alone. A blank title leaves the one set by
// new_score_record, and merge_file either appends the result or uses it to fill gaps in an
// existing record.
ScoreRecord score_record_from_forscore(const ForscoreScore& score, const std::filesystem::path& file_path,
                                       std::string_view sha256_hash, std::string_view id) {
  ScoreRecord r = new_score_record(id, file_path, sha256_hash);
  const ForscoreMetadata& m = score.metadata;
  if (const std::string_view t = base::trim(m.title); !t.empty()) r.title = std::string(t);
  r.composers = split_semicolon_list(m.composer);
  r.genres = split_semicolon_list(m.genre);
  for (const auto& t : m.tags)
    if (std::string slug = tag_slug(t); !slug.empty()) r.tags.push_back(std::move(slug));
  // Ratings and difficulties are capped at 5, so 7 becomes 5. A missing value becomes 0, which
  // merge_file reads as "not set".
  r.rating = m.rating ? std::min<std::uint8_t>(*m.rating, 5) : 0;
  r.difficulty = m.difficulty ? std::min<std::uint8_t>(*m.difficulty, 5) : 0;
  if (m.key) {
    auto key = normalize_key_text(*m.key);
    // A key that cannot be normalised is kept as trimmed text instead of being dropped.
    r.key_signature = key ? std::move(*key) : std::string(base::trim(*m.key));
  }
  r.duration_seconds = m.duration_seconds;
  r.page_count = m.page_count.value_or(0);
  r.confidence = MetadataConfidence::High;
  return r;
}

// Runs the whole merge in one call: with the deadline at the largest time point, apply_slice does
// not stop between files, so one call reaches finish and the result can be taken.
ForscoreBridgeResult forscore_to_library(UserLibraryManifest& library, const ForscoreImport& import,
                                         const std::vector<ImportedPdfFile>& files,
                                         const ForscoreBridgeOptions& options, std::uint64_t now) {
  ScoreIndex index;
  index.build(library, std::chrono::steady_clock::time_point::max());
  ForscoreMerge merge(import, files, options, now);
  merge.apply_slice(library, index, std::chrono::steady_clock::time_point::max());
  return merge.take_result();
}

ForscoreMerge::ForscoreMerge(ForscoreImport import, std::vector<ImportedPdfFile> files, ForscoreBridgeOptions options,
                             std::uint64_t now)
    : import_(std::move(import)), files_(std::move(files)), options_(std::move(options)), now_(now) {}

// Must run once before the first merge_file, since it sizes placed_ and bookmark_ids_ to the score
// count and both are indexed without further checks. It also settles the title, folder, tags and
// target library that the files share.
void ForscoreMerge::start(UserLibraryManifest& library, ScoreIndex& index) {
  started_ = true;
  const std::string_view option_title = base::trim(options_.title);
  out_.title = option_title.empty() ? import_.name : std::string(option_title);
  if (options_.folder && !base::trim(*options_.folder).empty()) {
    folder_ = std::string(base::trim(*options_.folder));
    index.ensure_virtual_folder(library, *folder_);
  }
  for (const auto& t : options_.tags)
    if (std::string slug = tag_slug(t); !slug.empty()) option_tags_.push_back(std::move(slug));
  // The target is set only when the manifest has a library with that id. Otherwise target_ stays
  // unset, and neither the records nor the setlist are assigned to a library.
  if (options_.library_id && std::any_of(library.libraries.begin(), library.libraries.end(),
                                         [&](const LibraryDefinition& l) { return l.id == *options_.library_id; }))
    target_ = options_.library_id;
  placed_.assign(import_.scores.size(), std::nullopt);
  bookmark_ids_.assign(import_.scores.size(), {});
}

// Places one PDF, using its hash to decide between an existing record and a new one. For an
// existing record the user's own values win: single fields are filled only when empty, and tags
// are added to those present. Option tags, target library and bookmarks are then applied the same
// way in both cases.
void ForscoreMerge::merge_file(UserLibraryManifest& library, ScoreIndex& index, const ImportedPdfFile& file) {
  const std::size_t i = file.score_index;
  // A file that points past the score list is skipped and counts neither as placed nor as a
  // duplicate.
  if (i >= import_.scores.size()) return;
  const ForscoreScore& s = import_.scores[i];
  ScoreRecord* record = index.by_hash(library, file.sha256_hash);
  std::string id;
  if (record) {
    ++out_.duplicate_count;
    // The candidate takes the record's own path, hash and id, so only its metadata differs from
    // what the library holds.
    const ScoreRecord c = score_record_from_forscore(s, record->file_path, record->sha256_hash, record->id);
    if (record->composers.empty()) record->composers = c.composers;
    if (record->genres.empty()) record->genres = c.genres;
    for (const auto& t : c.tags)
      if (!contains(record->tags, t)) record->tags.push_back(t);
    if (record->rating == 0) record->rating = c.rating;
    if (record->difficulty == 0) record->difficulty = c.difficulty;
    if (!record->key_signature) record->key_signature = c.key_signature;
    if (!record->duration_seconds) record->duration_seconds = c.duration_seconds;
    if (!record->virtual_folder_path && folder_) record->virtual_folder_path = folder_;
    id = record->id;
  } else {
    id = index.unique_id(library, file.sha256_hash);
    ScoreRecord r = score_record_from_forscore(s, file.file_path, file.sha256_hash, id);
    // The page count of the imported file replaces the one that came from the metadata.
    r.page_count = file.page_count;
    r.file_size = file.file_size;
    r.date_added = now_;
    r.virtual_folder_path = folder_;
    library.scores.push_back(std::move(r));
    // The index is told right after the append, so that a later file with the same hash can be
    // found as a duplicate.
    index.note_appended(library);
    out_.new_score_ids.push_back(id);
    // Taken after push_back, because growing the vector can move the records and leave older
    // pointers dangling.
    record = &library.scores.back();
  }
  for (const auto& t : option_tags_)
    if (!contains(record->tags, t)) record->tags.push_back(t);
  if (target_ && !contains(record->library_ids, *target_)) record->library_ids.push_back(*target_);
  if (!s.bookmarks.empty()) {
    // The keys of the score's bookmarks, made again when the list is not
    // the one they were made of.
    Marks& marks = marks_[record->id];
    // A size that differs from the cached one means the sets no longer describe this record's
    // list. The cache is keyed by record id, so two files that land on the same record share it.
    if (marks.seen != record->bookmarks.size()) {
      marks = Marks{};
      for (const ScoreBookmark& x : record->bookmarks) {
        marks.ids.insert(x.id);
        // emplace keeps the first entry, so of several bookmarks with the same page and title the
        // earliest one's id is reused.
        marks.places.emplace(std::pair(x.start_page, x.title), x.id);
      }
      marks.seen = record->bookmarks.size();
    }
    for (const ForscoreBookmark& b : s.bookmarks) {
      // Imported pages count from 1 and library pages from 0: page 5 is stored as 4. Page 0 stays
      // 0, as subtracting would wrap the unsigned value.
      const std::uint64_t start = b.first_page == 0 ? 0 : b.first_page - 1;
      const std::string title(base::trim(b.title));
      // A bookmark with the same start and trimmed title is not added again, but its id is still
      // recorded. Both paths of this loop append one id, which keeps bookmark_ids_ in step with
      // the score's bookmark list for finish.
      if (const auto same = marks.places.find({start, title}); same != marks.places.end()) {
        bookmark_ids_[i].push_back(same->second);
        continue;
      }
      std::string bid;
      // The imported identifier is kept only while it is unique within this record.
      if (b.identifier && !marks.ids.contains(*b.identifier)) {
        bid = *b.identifier;
      } else {
        const std::string base_id = "bm_" + std::to_string(record->bookmarks.size()) + "_" + std::to_string(start);
        bid = base_id;
        // Numbering starts at 2: if "bm_3_4" is taken, "bm_3_4_2" is tried next, then "bm_3_4_3".
        for (std::uint64_t k = 2; marks.ids.contains(bid); ++k) bid = base_id + "_" + std::to_string(k);
      }
      // Both ends are included, so pages 5 to 8 give 4. An end at or before the start gives 1, and
      // the comparison keeps the unsigned subtraction from wrapping.
      const std::uint64_t pages = (b.last_page > b.first_page ? b.last_page - b.first_page : 0) + 1;
      record->bookmarks.push_back({bid, title, start, pages, now_});
      marks.ids.insert(bid);
      marks.places.emplace(std::pair(start, title), bid);
      // Kept equal to the list size so that the next file for this record does not rebuild the
      // sets.
      marks.seen = record->bookmarks.size();
      ++out_.bookmark_count;
      bookmark_ids_[i].push_back(bid);
    }
  }
  placed_[i] = id;
  // Two files that match the same record both add its id here, so the placed count is of files,
  // not of distinct records.
  out_.score_ids.push_back(id);
}

// Runs once after the last file, because the order can refer to scores in a different sequence
// from the files.
void ForscoreMerge::finish(UserLibraryManifest& library) {
  finished_ = true;
  out_.placed_count = out_.score_ids.size();
  if (!options_.create_setlist) return;
  const std::string_view setlist_name = base::trim(options_.setlist_name);
  SetlistRecord set;
  set.name = setlist_name.empty() ? out_.title : std::string(setlist_name);
  std::unordered_set<std::string> set_ids;
  for (const auto& x : library.setlists) set_ids.insert(x.id);
  // The count of setlists is only a starting guess. After deletions it may be in use, so k rises
  // until the id is free.
  std::uint64_t k = library.setlists.size();
  auto candidate = [&] { return "set_" + std::to_string(now_) + "_" + std::to_string(k); };
  while (set_ids.contains(candidate())) ++k;
  set.id = candidate();
  for (const ForscoreOrderEntry& e : import_.order) {
    // Steps for scores that were not placed are dropped. The sequence comes from the items kept so
    // far, so the numbers have no gaps.
    if (e.score_index >= import_.scores.size() || !placed_[e.score_index]) continue;
    SetlistItem item;
    item.score_id = *placed_[e.score_index];
    // If the bookmark index has no recorded id, the item stays and refers to the whole score.
    if (e.is_bookmark && e.bookmark_index < bookmark_ids_[e.score_index].size())
      item.bookmark_id = bookmark_ids_[e.score_index][e.bookmark_index];
    item.sequence = set.items.size();
    set.items.push_back(std::move(item));
  }
  // A setlist with no usable items is not stored, and setlist_id then stays unset, which
  // import_summary_text relies on.
  if (!set.items.empty()) {
    set.library_id = target_;
    set.created_at = set.updated_at = now_;
    out_.setlist_id = set.id;
    library.setlists.push_back(std::move(set));
  }
}

// Returns false while files remain, and the caller must call again to go on; true means finish has
// run. The clock is read after a file is merged, so even a call with a passed deadline makes
// progress. Calls after the end change nothing.
bool ForscoreMerge::apply_slice(UserLibraryManifest& library, ScoreIndex& index,
                                std::chrono::steady_clock::time_point deadline) {
  if (finished_) return true;
  if (!started_) start(library, index);
  while (next_ < files_.size()) {
    merge_file(library, index, files_[next_++]);
    // No time check follows the last file, so finish runs in the same call.
    if (next_ < files_.size() && std::chrono::steady_clock::now() >= deadline) return false;
  }
  finish(library);
  return true;
}

// With two bookmarks, a setlist and one duplicate, the title "Recital" gives: Imported “Recital”
// with 2 bookmarks & created a setlist! (1 score was already in your library.)
std::string import_summary_text(const ForscoreBridgeResult& r) {
  std::string text = "Imported \u201c" + r.title + "\u201d";
  if (r.bookmark_count > 0)
    text += " with " + std::to_string(r.bookmark_count) + (r.bookmark_count == 1 ? " bookmark" : " bookmarks");
  if (r.setlist_id) text += " & created a setlist";
  text += "!";
  if (r.duplicate_count > 0)
    text += " (" + std::to_string(r.duplicate_count) + (r.duplicate_count == 1 ? " score was" : " scores were") +
            " already in your library.)";
  return text;
}

// Pages 1 and 12 give "1–12". When b is not greater than a, only a is shown, so a one-page score
// reads "1".
std::string page_range_text(std::uint64_t a, std::uint64_t b, bool prefix) {
  std::string text = a < b ? std::to_string(a) + "\u2013" + std::to_string(b) : std::to_string(a);
  return prefix ? "Page " + text : text;
}

// A single score starts open; with several, the rows start closed.
std::vector<bool> initial_expanded_rows(std::size_t score_count) {
  std::vector<bool> rows(score_count, false);
  if (score_count == 1) rows[0] = true;
  return rows;
}

// An index past the end of the expanded list counts as closed, and a page count of 0 leaves the
// page text untouched. "Various" appears only when the score has no composer but at least one
// bookmark does.
ForscorePreviewRow preview_score_row(const ForscoreScore& score, std::size_t index, const std::vector<bool>& expanded) {
  ForscorePreviewRow row;
  row.has_bookmarks = !score.bookmarks.empty();
  row.expanded = index < expanded.size() && expanded[index];
  row.title = score.metadata.title;
  if (score.pdf_page_count != 0) row.page_text = page_range_text(1, score.pdf_page_count, false);
  if (score.metadata.composer) row.composer_text = *score.metadata.composer;
  else if (std::any_of(score.bookmarks.begin(), score.bookmarks.end(),
                       [](const ForscoreBookmark& b) { return b.composer.has_value(); }))
    row.composer_text = "Various";
  return row;
}

void toggle_expanded_row(std::vector<bool>& expanded, std::size_t index) {
  if (index < expanded.size()) expanded[index] = !expanded[index];
}

// Collects the setlist's scores, gives each a unique file name, then writes the manifest, the
// index and the PDFs. An error from the zip writer ends the export, while an unreadable PDF is
// only reported in left_out.
Result<ForscoreSetlistPackage, std::string> write_forscore_setlist_export(const SetlistRecord& setlist,
                                                                          const std::vector<ScoreRecord>& scores) {
  std::vector<ScoreRecord> chosen;
  for (const auto& item : setlist.items) {
    // A score played several times is packed once, at its first place in the setlist. Ids with no
    // matching record are passed over.
    if (std::any_of(chosen.begin(), chosen.end(), [&](const ScoreRecord& s) { return s.id == item.score_id; }))
      continue;
    const auto s = std::find_if(scores.begin(), scores.end(),
                                [&](const ScoreRecord& x) { return x.id == item.score_id; });
    if (s != scores.end()) chosen.push_back(*s);
  }
  std::vector<ExportFileName> names;
  for (const auto& s : chosen) {
    std::string name = score_file_name(s);
    if (name.empty()) name = s.id + ".pdf";
    auto taken = [&](const std::string& n) {
      return std::any_of(names.begin(), names.end(), [&](const ExportFileName& e) { return e.file_name == n; });
    };
    if (taken(name)) {
      // The extension is removed before numbering, so a second "Suite.pdf" becomes "Suite (2).pdf"
      // and a third "Suite (3).pdf".
      std::string stem = name;
      while (stem.ends_with(".pdf")) stem.resize(stem.size() - 4);
      while (stem.ends_with(".PDF")) stem.resize(stem.size() - 4);
      for (int n = 2;; ++n) {
        const std::string candidate = stem + " (" + std::to_string(n) + ").pdf";
        if (!taken(candidate)) {
          name = candidate;
          break;
        }
      }
    }
    // One name is added per chosen score, so names[i] belongs to chosen[i]; the PDF loop below
    // depends on this.
    names.push_back({s.id, std::move(name)});
  }
  auto zip = containers::ZipWriter::create_in_memory();
  if (!zip) return tl::unexpected(std::move(zip).error());
  const std::string manifest = write_forscore_setlist(setlist, chosen, names);
  auto bytes_of = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
  if (auto ok = zip->add_bytes("manifest.xml", bytes_of(manifest), true); !ok) return tl::unexpected(ok.error());
  std::string index(kForscoreIndexHeader);
  index += "\r\n";
  for (const auto& s : chosen)
    for (const auto& row : forscore_index_rows(s)) index += forscore_csv_line(row) + "\r\n";
  if (auto ok = zip->add_bytes("index.csv", bytes_of(index), true); !ok) return tl::unexpected(ok.error());
  ForscoreSetlistPackage out;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    auto pdf = base::read_regular_file(chosen[i].file_path, 262'144'000);
    // The title is noted so the caller can tell the user which score's PDF is not in the package.
    if (!pdf) {
      out.left_out.push_back(chosen[i].title);
      continue;
    }
    if (auto ok = zip->add_bytes(names[i].file_name, std::move(*pdf), false); !ok) return tl::unexpected(ok.error());
  }
  auto bytes = zip->finish_to_bytes();
  if (!bytes) return tl::unexpected(std::move(bytes).error());
  out.bytes = std::move(*bytes);
  return out;
}

}  // namespace tolvarine::core::library
