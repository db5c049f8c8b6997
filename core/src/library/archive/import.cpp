// Opening, checking, previewing and importing a library archive, and the
// merge of its records.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/library/archive/archive.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/manifest.hpp"
#include "tolvarine/core/library/search.hpp"
#include "tolvarine/core/sidecar/load.hpp"

namespace tolvarine::core::library {
namespace {

namespace json = base::json;
using Fail = tl::unexpected<LibraryArchiveError>;

// Wrapping the error in tl::unexpected lets the same call end functions whose results differ in
// type, as long as they share LibraryArchiveError.
Fail fail(LibraryArchiveFailure f, std::string detail = {}) { return Fail(LibraryArchiveError{f, std::move(detail)}); }

// Three outcomes must be told apart: an absent entry is a success holding an empty optional, an
// unreadable one is an error, and otherwise the bytes come back. The caller owns total and passes
// the same counter to each read, so the limits can apply to the archive as a whole.
Result<std::optional<std::vector<std::uint8_t>>, LibraryArchiveError> read_entry(const containers::ZipReader& zip,
                                                                                 std::string_view name,
                                                                                 const containers::ImportLimits& limits,
                                                                                 std::uint64_t& total) {
  const containers::ZipEntryInfo* entry = zip.find(name);
  if (!entry) return std::optional<std::vector<std::uint8_t>>();
  auto bytes = zip.read(*entry, limits, total);
  if (!bytes) return tl::unexpected(archive_error(bytes.error()));
  return std::optional(std::move(*bytes));
}

// Exactly 64 characters, digits or lowercase a to f; uppercase hex is refused. A text that passes
// holds no slash or dot, which matters because the import builds file names from it.
bool is_hash_text(std::string_view h) {
  return h.size() == 64 &&
         std::all_of(h.begin(), h.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string shown(const std::filesystem::path& p) { return base::utf8_lossy(p.native()); }

}  // namespace

// Both the preview and the import start here. The order of steps decides which error the user
// sees: entry names first, then the header, then its version, and only then the records.
Result<OpenedLibraryArchive, LibraryArchiveError> check_archive_manifest(const std::filesystem::path& path,
                                                                         const containers::ImportLimits& limits,
                                                                         std::uint64_t& total) {
  auto zip = containers::ZipReader::open(path);
  if (!zip) {
    // An input or output failure keeps its detail; whatever else stops the container from opening
    // is reported as not being a library.
    if (zip.error().failure == containers::ContainerFailure::Io)
      return fail(LibraryArchiveFailure::Io, zip.error().detail);
    return fail(LibraryArchiveFailure::NotALibrary);
  }
  // Names are checked before any entry is read, and one refused name refuses the whole archive.
  for (const auto& e : zip->entries())
    if (auto ok = containers::check_archive_entry_name(e.name); !ok) return tl::unexpected(archive_error(ok.error()));
  auto manifest_bytes = read_entry(*zip, "tvlib.json", limits, total);
  if (!manifest_bytes) return tl::unexpected(std::move(manifest_bytes).error());
  if (!*manifest_bytes) return fail(LibraryArchiveFailure::NotALibrary);
  const auto& mb = **manifest_bytes;
  auto header = read_archive_manifest({reinterpret_cast<const char*>(mb.data()), mb.size()});
  // An unreadable header and one with another format text get the same answer, since neither shows
  // that this is a library.
  if (!header || header->format != kTvlibFormat) return fail(LibraryArchiveFailure::NotALibrary);
  // Asked before library.json is read, so an archive with a later layout is reported as newer and
  // not as damaged. Versions 0 and 1 go on.
  if (header->version >= 2) return fail(LibraryArchiveFailure::NewerVersion);
  auto records_bytes = read_entry(*zip, "library.json", limits, total);
  if (!records_bytes) return tl::unexpected(std::move(records_bytes).error());
  // The header has already shown that this is a library, so from here on a lacking or unreadable
  // part means damage.
  if (!*records_bytes) return fail(LibraryArchiveFailure::Damaged, "library.json is absent");
  const auto& rb = **records_bytes;
  auto tree = json::read_document<json::Value>({reinterpret_cast<const char*>(rb.data()), rb.size()});
  if (!tree) return fail(LibraryArchiveFailure::Damaged, tree.error().text());
  // The records carry a version of their own, looked up in the plain JSON tree before the typed
  // conversion, which might otherwise fail first on a newer layout. A version that is absent or
  // not an unsigned integer is left for the conversion to judge.
  if (const auto* object = std::get_if<json::Value::Object>(&tree->data))
    if (const auto it = object->find("version"); it != object->end())
      if (const auto* v = std::get_if<std::uint64_t>(&it->second.data); v && *v > 1)
        return fail(LibraryArchiveFailure::NewerVersion);
  auto manifest = library_manifest_from_json_value(*tree);
  if (!manifest) return fail(LibraryArchiveFailure::Damaged, manifest.error());
  // The reader travels along still open, so callers read further entries through it without
  // opening the archive again.
  return OpenedLibraryArchive{std::move(*header), std::move(*manifest), std::move(*zip)};
}

// Keeps the records whose PDF entry is in the archive, in their listed order. The pointers lead
// into scores and hold only while that vector is neither changed nor destroyed.
std::vector<const ScoreRecord*> present_archive_records(const std::vector<ScoreRecord>& scores,
                                                        const std::set<std::string>& entry_names) {
  std::vector<const ScoreRecord*> out;
  for (const auto& s : scores)
    if (entry_names.contains(archive_score_entry_name(s, s.sha256_hash))) out.push_back(&s);
  return out;
}

// Extracts no score and changes neither library: it reads the two JSON entries, then compares
// names, hashes and setlists in memory.
Result<ArchivePreview, LibraryArchiveError> inspect_library_archive(const std::filesystem::path& path,
                                                                    const UserLibraryManifest& current) {
  std::uint64_t total = 0;
  auto opened = check_archive_manifest(path, kLibraryArchiveLimits, total);
  if (!opened) return tl::unexpected(std::move(opened).error());
  std::set<std::string> names;
  for (const auto& e : opened->zip.entries()) names.insert(e.name);
  const auto present = present_archive_records(opened->manifest.scores, names);
  ArchivePreview p;
  // Five values, from here to has_annotations, are passed on as the header states them. The counts
  // further down are worked out from the records and entries instead.
  p.client = opened->header.client;
  p.app_version = opened->header.app_version;
  p.created_at = opened->header.created_at;
  p.total_pdf_bytes = opened->header.total_pdf_bytes;
  p.has_annotations = opened->header.has_annotations;
  p.score_count = present.size();
  std::set<std::string> known;
  for (const auto& s : current.scores) known.insert(s.sha256_hash);
  for (const ScoreRecord* s : present) {
    // A duplicate is recognised by content hash alone, so a score that was renamed or retitled
    // still counts as one.
    if (known.contains(s->sha256_hash)) ++p.duplicate_count;
    if (p.sample_titles.size() < 20) p.sample_titles.push_back(s->title);
  }
  // Cannot drop below zero, because each present record raises duplicate_count at most once.
  p.new_count = p.score_count - p.duplicate_count;
  // With 12 records listed and 10 PDFs present, missing is 2 and the warning starts "2 scores
  // are". The subtraction cannot wrap, as present is a selection from the same list.
  if (const std::uint64_t missing = opened->manifest.scores.size() - present.size(); missing > 0)
    p.warnings.push_back(std::to_string(missing) + (missing == 1 ? " score is" : " scores are") +
                         " listed without a PDF and will be skipped.");
  // The length 81 is 12 for "annotations/", 64 for the hash and 5 for ".zelk", so substr(12, 64)
  // cuts out exactly the hash.
  for (const auto& e : opened->zip.entries())
    if (e.name.size() == 81 && e.name.starts_with("annotations/") && e.name.ends_with(".zelk") &&
        is_hash_text(std::string_view(e.name).substr(12, 64)))
      ++p.annotation_count;
  for (const auto& t : opened->manifest.setlists)
    if (std::any_of(current.setlists.begin(), current.setlists.end(), [&](const SetlistRecord& e) {
          // Creation time must agree together with either the id or the name, so a renamed setlist
          // is still found by id. ArchiveMerge::finish matches by the same rule; change both
          // together or the preview will promise something else than the merge does.
          return e.created_at == t.created_at && (e.id == t.id || e.name == t.name);
        }))
      ++p.existing_setlist_count;
  p.setlist_count = opened->manifest.setlists.size();
  p.library_count = opened->manifest.libraries.size();
  p.folder_count = opened->manifest.virtual_folders.size();
  return p;
}

// Builds the map that import_library_archive expects as existing. Records without a hash are left
// out, and where two records share a hash the later one wins.
std::map<std::string, ExistingScoreFile> existing_score_files(const UserLibraryManifest& manifest) {
  std::map<std::string, ExistingScoreFile> out;
  for (const auto& s : manifest.scores)
    if (!s.sha256_hash.empty()) out.insert_or_assign(s.sha256_hash, ExistingScoreFile{s.file_path, s.missing});
  return out;
}

// Has the parameters with which import_library_archive calls its annotation_check, and turns the
// layout into the flag the checker takes: true for Android, false for any other.
std::optional<std::vector<std::uint8_t>> check_annotation_bytes(std::span<const std::uint8_t> bytes,
                                                                AnnotationLayout layout) {
  return check_archived_annotations(bytes, layout == AnnotationLayout::Android);
}

// Brings the files onto disk but leaves the library's records alone; the returned result is what
// ArchiveMerge works from. Each distinct hash goes through two stages, first the PDF, then its
// annotations. Most failures cost one score or one annotation file and are counted in the result,
// while an unusable archive, an import folder that cannot be made or an entry beyond the limits
// ends the import.
Result<ArchiveImportResult, LibraryArchiveError> import_library_archive(
    const std::filesystem::path& archive_path, const std::filesystem::path& import_folder,
    const std::map<std::string, ExistingScoreFile>& existing, bool take_archive,
    const std::optional<std::filesystem::path>& annotation_folder, const AnnotationCheck& annotation_check,
    const containers::ImportLimits& limits, std::uint64_t now, base::PlacementJournal* journal) {
  std::uint64_t total = 0;
  auto opened = check_archive_manifest(archive_path, limits, total);
  if (!opened) return tl::unexpected(std::move(opened).error());
  const containers::ZipReader& zip = opened->zip;
  std::set<std::string> names;
  for (const auto& e : zip.entries()) names.insert(e.name);
  ArchiveImportResult out;
  out.header = opened->header;
  std::set<std::string> seen;
  FreeNamePlacer placer;
  ImportedFiles copies;
  auto not_copied = [&](std::string reason) { out.not_copied.push_back(std::move(reason)); };

  for (const ScoreRecord& s : opened->manifest.scores) {
    const std::string& hash = s.sha256_hash;
    // The first record of a hash decides; later ones are passed over without being counted as
    // skipped.
    if (!seen.insert(hash).second) continue;
    const auto known = existing.find(hash);
    // Matters only further down, when no file was placed. That happens just for a known score
    // whose file is present, and then take_archive decides whose annotations win.
    bool own_copy_stays = known == existing.end() ? true : !take_archive;
    std::optional<std::filesystem::path> placed;
    // A PDF is extracted for a hash the library lacks, or for one it knows but whose file is gone.
    if (known == existing.end() || known->second.missing) {
      const std::string entry_name = archive_score_entry_name(s, hash);
      // The hash becomes part of a file name below, so its form is checked before any path is
      // built. The look-up in names also ensures that the find after it has an entry to return.
      if (!is_hash_text(hash) || !names.contains(entry_name)) {
        ++out.scores_skipped;
        continue;
      }
      const containers::ZipEntryInfo& entry = *zip.find(entry_name);
      // The size stated in the archive already exceeds the limit, so the import ends before a byte
      // of this entry is written.
      if (entry.size > limits.max_entry_bytes) return fail(LibraryArchiveFailure::ExpandsTooFar, entry_name);
      std::error_code ec;
      // Done here and not before the loop, so an import that extracts nothing leaves no empty
      // folder behind. A folder that already exists is no error.
      std::filesystem::create_directories(import_folder, ec);
      if (ec) return fail(LibraryArchiveFailure::Io, shown(import_folder) + ": " + ec.message());
      const std::filesystem::path temporary = import_folder / ("." + hash + ".part");
      // The journal hears of the temporary before it is created, so no such file can exist
      // unrecorded if the process stops in between. Without a successful note the score is given
      // up.
      if (journal)
        if (auto noted = journal->temporary(temporary); !noted) {
          not_copied(std::move(noted).error());
          continue;
        }
      // O_TRUNC empties a leftover of the same name, and O_NOFOLLOW makes the open fail if that
      // name is a symbolic link, instead of writing to where it leads.
      const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (fd < 0) {
        not_copied(shown(temporary) + ": " + std::strerror(errno));
        continue;
      }
      base::Sha256 digest;
      auto copied = zip.copy(
          entry, limits, total, [&](std::span<const std::uint8_t> step) -> Result<void, std::string> {
            // A write may take fewer bytes than offered. If 600 of 1000 are taken, the digest gets
            // those 600 and the loop goes round with the other 400, so the hash covers exactly
            // what was written.
            while (!step.empty()) {
              const ssize_t n = ::write(fd, step.data(), step.size());
              if (n < 0 && errno == EINTR) continue;
              // Zero counts as a failure, since going round again without progress could loop
              // forever; errno has a meaning only when n is negative.
              if (n <= 0) return tl::unexpected(n < 0 ? std::string(std::strerror(errno)) : "nothing could be written");
              digest.update(step.first(static_cast<std::size_t>(n)));
              step = step.subspan(static_cast<std::size_t>(n));
            }
            return {};
          });
      // Some file systems report a failed write only on close, so its result counts as well. errno
      // is saved at once because the unlink below may overwrite it.
      const bool closed = ::close(fd) == 0;
      const int close_errno = errno;
      if (!copied || !closed) {
        ::unlink(temporary.c_str());
        if (!copied) {
          auto e = archive_error(copied.error());
          // Only an archive that expands too far ends the import; a damaged
          // entry or a failed write loses that one score.
          if (e.failure == LibraryArchiveFailure::ExpandsTooFar ||
              e.failure == LibraryArchiveFailure::OutsideImportFolder)
            return tl::unexpected(std::move(e));
          // With the two ending cases gone, archive_error leaves only Damaged and Io. Damage is
          // counted as skipped; Io is listed with its text, so the user can see what went wrong on
          // disk.
          if (e.failure == LibraryArchiveFailure::Damaged) ++out.scores_skipped;
          else not_copied(shown(temporary) + ": " + e.detail);
        } else {
          not_copied(shown(temporary) + ": " + std::strerror(close_errno));
        }
        continue;
      }
      // The record's hash is the key for everything that follows, in extracted, annotated and the
      // library's own look-ups, so a PDF with other content is dropped before it gets a final
      // name.
      if (base::sha256_hex(digest.finish()) != hash) {
        ::unlink(temporary.c_str());
        ++out.scores_skipped;
        continue;
      }
      // A record without a usable file name falls back on its title.
      std::string source = path_file_name_text(s.file_path);
      const std::string target = archived_file_target_name(s, source.empty() ? s.title : source);
      // Split at the last dot only: "Suite.no1.pdf" gives the stem "Suite.no1" and the extension
      // "pdf". A name without a dot keeps its whole text and gets "pdf".
      const std::size_t dot = target.rfind('.');
      const std::string stem = dot == std::string::npos ? target : target.substr(0, dot);
      const std::string ext = dot == std::string::npos ? "pdf" : target.substr(dot + 1);
      auto where = placer.place(temporary, import_folder, stem, ext, hash, journal);
      if (!where) {
        not_copied(std::move(where).error());
        continue;
      }
      // A reused file was there before this import, so it must not be listed among the import's
      // own copies.
      if (!where->reused) copies.add(where->path);
      placed = where->path;
      // merge_score later takes this pair as the record's file_path and file_size.
      out.extracted[hash] = {where->path, *copied};
    }

    const std::string annotation_entry = "annotations/" + hash + ".zelk";
    if (!names.contains(annotation_entry)) continue;
    std::filesystem::path score_file;
    // Three cases: a PDF just placed gets the annotations with it, a score that stays as it is
    // keeps its own and is counted, and with take_archive they go to the existing file. In the
    // last case known is a valid iterator, as own_copy_stays is false only for a hash that was
    // found.
    if (placed) {
      score_file = *placed;
    } else if (own_copy_stays) {
      ++out.annotations_kept;
      continue;
    } else {
      score_file = known->second.file_path;
    }
    // A separate annotation folder names files by hash. Without one the file sits beside its
    // score, so "Etude.pdf" gets "Etude.zelk".
    const std::filesystem::path annotation_path = annotation_folder ? *annotation_folder / (hash + ".zelk")
                                                                    : with_extension(score_file, "zelk");
    auto bytes = read_entry(zip, annotation_entry, limits, total);
    if (!bytes) {
      // Same division as for the PDFs: going beyond the limits ends the import, any other read
      // failure loses only these annotations.
      if (bytes.error().failure == LibraryArchiveFailure::ExpandsTooFar)
        return tl::unexpected(std::move(bytes).error());
      ++out.annotations_failed;
      continue;
    }
    // Without a checker the result is empty and the annotations count as failed, so unchecked
    // bytes are not written. What is saved below is the checker's output, not the bytes as read.
    auto checked = annotation_check ? annotation_check(**bytes, out.header.annotation_layout) : std::nullopt;
    if (!checked) {
      ++out.annotations_failed;
      continue;
    }
    std::error_code ec;
    std::filesystem::create_directories(annotation_path.parent_path(), ec);
    if (ec) {
      ++out.annotations_failed;
      continue;
    }
    // An annotation file already there is kept beside itself first: the
    // archive's markings never take the user's away.
    struct stat st {};
    // lstat does not follow links, so even a dangling one counts as taken. Only ENOENT means free;
    // any other error is treated as taken and leads to the attempt to keep the file aside.
    const bool was_free = ::lstat(annotation_path.c_str(), &st) != 0 && errno == ENOENT;
    if (!was_free) {
      auto aside = base::keep_file_aside(annotation_path, "before-import", now);
      if (!aside) {
        ++out.annotations_failed;
        continue;
      }
      out.kept_aside.push_back(*aside);
    }
    // Only a path that was free is noted as new beside its score. Where a file of the user's
    // stood, the journal is not told that this path belongs to the import.
    if (was_free && journal && !journal->beside(score_file, annotation_path)) {
      ++out.annotations_failed;
      continue;
    }
    const std::string_view text(reinterpret_cast<const char*>(checked->data()), checked->size());
    if (!base::save_file(annotation_path, text)) {
      ++out.annotations_failed;
      continue;
    }
    if (was_free) copies.add(annotation_path);
    ++out.annotations_written;
    out.annotated.insert(hash);
  }
  // Moved out only after the loop, which held references into this manifest.
  out.manifest = std::move(opened->manifest);
  // Reached only when all records are through. The early returns above leave without this call, so
  // a new exit from the loop must be weighed with that in mind.
  copies.keep();
  return out;
}

// Order is kept and unknown ids drop out, but the list never comes back empty: with only "a"
// known, "a, x" gives "a", while "x" alone gives the default library.
std::vector<std::string> known_library_ids(const std::vector<std::string>& ids, const std::set<std::string>& known) {
  std::vector<std::string> out;
  for (const auto& id : ids)
    if (known.contains(id)) out.push_back(id);
  if (out.empty()) out.push_back(std::string(kDefaultLibraryId));
  return out;
}

// Does the whole merge in one call. The deadline is the largest time point, so apply_slice does
// not stop early, and the index is built first because matching by hash depends on it.
ArchiveImportSummary merge_archive_into_library(UserLibraryManifest& library, ArchiveImportResult result,
                                                bool take_archive, std::uint64_t now) {
  ScoreIndex index;
  index.build(library, std::chrono::steady_clock::time_point::max());
  ArchiveMerge merge(std::move(result), take_archive, now);
  merge.apply_slice(library, index, std::chrono::steady_clock::time_point::max());
  return merge.take_summary();
}

ArchiveMerge::ArchiveMerge(ArchiveImportResult result, bool take_archive, std::uint64_t now)
    : result_(std::move(result)), take_archive_(take_archive), now_(now) {}

// Runs once, before the first score: merge_score and finish both need known_ to tell which library
// ids are valid.
void ArchiveMerge::start(UserLibraryManifest& library, ScoreIndex& index) {
  started_ = true;
  const UserLibraryManifest& archive = result_.manifest;
  // A library without a default takes the archive's first default; any
  // other the archive marks is not one here, so exactly one stays default.
  bool default_free = std::none_of(library.libraries.begin(), library.libraries.end(),
                                   [](const LibraryDefinition& l) { return l.is_default; });
  // Holds positions and not pointers, because push_back below may move the definitions.
  std::map<std::string, std::size_t> mine;
  for (std::size_t i = 0; i < library.libraries.size(); ++i) mine.emplace(library.libraries[i].id, i);
  for (const LibraryDefinition& a : archive.libraries) {
    if (const auto at = mine.find(a.id); at != mine.end()) {
      // Only the name is taken over; the default mark and the creation time of a library that
      // exists here stay.
      if (take_archive_) library.libraries[at->second].name = a.name;
      continue;
    }
    const bool is_default = default_free && a.is_default;
    if (is_default) default_free = false;
    library.libraries.push_back({a.id, a.name, is_default, a.created_at});
    // Noted at once, so an id the archive lists twice is added only once.
    mine.emplace(a.id, library.libraries.size() - 1);
  }
  for (const auto& folder : archive.virtual_folders) index.ensure_virtual_folder(library, folder);
  // Filled after the additions, so it covers the user's libraries and those just taken from the
  // archive.
  for (const auto& l : library.libraries) known_.insert(l.id);
}

// A score found by hash is updated in place; any other is appended if its PDF was extracted.
// Either way id_map_ records which id the archive's score has here, which finish needs for the
// setlist items.
void ArchiveMerge::merge_score(UserLibraryManifest& library, ScoreIndex& index, ScoreRecord& s) {
  const auto placed = result_.extracted.find(s.sha256_hash);
  ScoreRecord* match = index.by_hash(library, s.sha256_hash);
  if (match) {
    // An earlier record of this archive already led to this score. Only the id is mapped, so
    // nothing is counted or overwritten twice.
    if (mapped_.contains(match->id)) {
      id_map_[s.id] = match->id;
      return;
    }
    // Counts each matched score, including those that are relinked or updated below.
    ++summary_.unchanged_scores;
    // The file now lies where the import put it, so its link to a watched root and the path
    // relative to that root no longer hold and are cleared.
    if (placed != result_.extracted.end() && match->missing) {
      match->file_path = placed->second.first;
      match->file_size = placed->second.second;
      match->file_mtime = 0;
      match->root_id.reset();
      match->relative_path.reset();
      match->missing = false;
      ++summary_.relinked_scores;
    }
    if (take_archive_) {
      match->title = s.title;
      match->composers = s.composers;
      match->arrangers = s.arrangers;
      match->genres = s.genres;
      match->tags = s.tags;
      match->rating = s.rating;
      match->difficulty = s.difficulty;
      match->key_signature = s.key_signature;
      match->duration_seconds = s.duration_seconds;
      match->notes = s.notes;
      match->confidence = s.confidence;
      match->blank_color = s.blank_color;
      match->virtual_folder_path = s.virtual_folder_path;
      match->library_ids = known_library_ids(s.library_ids, known_);
      // A page count of 0 does not replace one that is already there.
      if (s.page_count != 0) match->page_count = s.page_count;
      // The later time wins: 500 here and 300 in the archive stays 500.
      match->last_opened = std::max(match->last_opened, s.last_opened);
      // Bookmarks are merged, not replaced: one with the same id is overwritten in place, new ones
      // are appended, and those only the user has remain.
      for (const ScoreBookmark& b : s.bookmarks) {
        const auto same = std::find_if(match->bookmarks.begin(), match->bookmarks.end(),
                                       [&](const ScoreBookmark& x) { return x.id == b.id; });
        if (same != match->bookmarks.end()) *same = b;
        else match->bookmarks.push_back(b);
      }
      ++summary_.updated_scores;
    }
    if (result_.annotated.contains(s.sha256_hash)) match->annotated = true;
  } else {
    // The PDF was not extracted, so no record is made. No id is mapped either, and finish
    // therefore drops the setlist items that point to this score.
    if (placed == result_.extracted.end()) return;
    ScoreRecord r = s;
    // The archive's own id could clash with one in use here, so a new one is asked for.
    r.id = index.unique_id(library, s.sha256_hash);
    r.file_path = placed->second.first;
    r.file_size = placed->second.second;
    r.file_mtime = 0;
    r.root_id.reset();
    r.relative_path.reset();
    r.missing = false;
    r.annotated = result_.annotated.contains(s.sha256_hash);
    r.library_ids = known_library_ids(s.library_ids, known_);
    if (r.date_added == 0) r.date_added = now_;
    library.scores.push_back(std::move(r));
    // The append may have moved all records, so the index is told before its next use, and match
    // is taken from the vector only afterwards.
    index.note_appended(library);
    match = &library.scores.back();
    summary_.added.push_back(match->id);
  }
  if (match->virtual_folder_path) index.ensure_virtual_folder(library, *match->virtual_folder_path);
  id_map_[s.id] = match->id;
  mapped_.insert(match->id);
}

// Must follow the last merge_score, since an item whose score is not yet in id_map_ would be lost.
// Setlists are matched or added here, and the import's counts are passed into the summary.
void ArchiveMerge::finish(UserLibraryManifest& library) {
  finished_ = true;
  // The library's setlists by creation time and id, and by creation time and
  // name: the first of each.
  std::map<std::pair<std::uint64_t, std::string>, std::size_t> by_id, by_name;
  std::set<std::string> set_ids;
  for (std::size_t i = 0; i < library.setlists.size(); ++i) {
    const SetlistRecord& e = library.setlists[i];
    by_id.emplace(std::pair(e.created_at, e.id), i);
    by_name.emplace(std::pair(e.created_at, e.name), i);
    set_ids.insert(e.id);
  }
  for (SetlistRecord& t : result_.manifest.setlists) {
    std::vector<SetlistItem> items;
    for (const auto& item : t.items)
      if (const auto it = id_map_.find(item.score_id); it != id_map_.end()) {
        SetlistItem kept = item;
        kept.score_id = it->second;
        // Numbered by position among the kept items: if the second of three is dropped, the others
        // become 0 and 1.
        kept.sequence = items.size();
        items.push_back(std::move(kept));
      }
    const std::optional<std::string> library_id = t.library_id && known_.contains(*t.library_id) ? t.library_id
                                                                                                 : std::nullopt;
    // The id is tried before the name, so a setlist that still has its id is not mistaken for a
    // namesake created at the same time.
    std::optional<std::size_t> mine;
    if (const auto at = by_id.find({t.created_at, t.id}); at != by_id.end()) mine = at->second;
    else if (const auto named = by_name.find({t.created_at, t.name}); named != by_name.end()) mine = named->second;
    if (mine) {
      // Without take_archive the user's setlist stays exactly as it is and is not counted.
      if (take_archive_) {
        SetlistRecord& e = library.setlists[*mine];
        e.name = t.name;
        e.items = std::move(items);
        e.library_id = library_id;
        e.updated_at = t.updated_at;
        ++summary_.updated_setlists;
      }
      continue;
    }
    SetlistRecord added;
    added.id = t.id;
    // The id can be in use by a setlist with another creation time. With now_ 1000 and three
    // setlists the first try is "set_1000_3", then "set_1000_4", until one is free.
    for (std::uint64_t n = library.setlists.size(); set_ids.contains(added.id); ++n)
      added.id = "set_" + std::to_string(now_) + "_" + std::to_string(n);
    added.name = t.name;
    added.library_id = library_id;
    added.items = std::move(items);
    added.created_at = t.created_at;
    added.updated_at = t.updated_at;
    library.setlists.push_back(std::move(added));
    const SetlistRecord& e = library.setlists.back();
    // Entered at once, so a setlist the archive holds twice matches the first copy instead of
    // being added again.
    by_id.emplace(std::pair(e.created_at, e.id), library.setlists.size() - 1);
    by_name.emplace(std::pair(e.created_at, e.name), library.setlists.size() - 1);
    set_ids.insert(e.id);
    ++summary_.added_setlists;
  }
  summary_.annotations_written = result_.annotations_written;
  summary_.annotations_kept = result_.annotations_kept;
  summary_.annotations_failed = result_.annotations_failed;
  summary_.scores_skipped = result_.scores_skipped;
  summary_.not_copied = std::move(result_.not_copied);
  summary_.kept_aside = std::move(result_.kept_aside);
}

// Call it with the same library and index until it returns true. Each call handles at least one
// score even if the deadline has passed: three scores with an expired deadline give false, false,
// true.
bool ArchiveMerge::apply_slice(UserLibraryManifest& library, ScoreIndex& index,
                               std::chrono::steady_clock::time_point deadline) {
  // Calls after the end change nothing; finish has already moved parts of the result away and must
  // not run twice.
  if (finished_) return true;
  if (!started_) start(library, index);
  auto& scores = result_.manifest.scores;
  while (next_ < scores.size()) {
    merge_score(library, index, scores[next_++]);
    // Checked only while scores remain, so the last score and finish fall into the same call.
    if (next_ < scores.size() && std::chrono::steady_clock::now() >= deadline) return false;
  }
  finish(library);
  return true;
}

}  // namespace tolvarine::core::library
