/*
 * Reads a package, a single score file, a CSV index with PDFs beside it or a folder of PDFs into
 * one ForscoreImport. The sniffed kind and the zip header choose the branch, and each branch fills
 * the same score and warning lists. Index rows are matched to PDFs by file name: the first row
 * describes the score and later rows become its bookmarks. A setlist, if present, is mapped once
 * the scores are known. Numbering, default order and totals come last, so they see the final list.
 */
#include "tolvarine/core/library/forscore/container_import.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/containers/extract.hpp"
#include "tolvarine/core/library/forscore/sniff.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/pdf_info.hpp"

namespace tolvarine::core::library {
namespace {

using containers::lowercase_extension;

ForscoreError io(const base::FileReadError& e) { return {ForscoreFailure::Io, e.reason}; }

// The last name part after the last "/" or "\".
std::string_view last_part(std::string_view name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// The view points into the vector, so the bytes must stay alive and unchanged while it is used.
std::string_view as_text(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// stat follows symbolic links, so a link to a regular file counts as one. A path that cannot be
// examined gives false.
bool is_regular(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
bool is_folder(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Result<std::vector<std::uint8_t>, ForscoreError> read_whole(const std::filesystem::path& p,
                                                            const ImportLimits& limits) {
  auto bytes = base::read_regular_file(p, limits.max_entry_bytes);
  if (!bytes) return tl::unexpected(io(bytes.error()));
  return std::move(*bytes);
}

// Reads a UTF-8 text file whole; invalid UTF-8 is an error.
Result<std::string, ForscoreError> read_text(const std::filesystem::path& p, const ImportLimits& limits) {
  auto bytes = read_whole(p, limits);
  if (!bytes) return tl::unexpected(std::move(bytes).error());
  std::string text(as_text(*bytes));
  if (!base::is_valid_utf8(text))
    return tl::unexpected(ForscoreError{ForscoreFailure::Io, "stream did not contain valid UTF-8"});
  return text;
}

// Only the last extension goes, so "Suite.v2.pdf" gives "Suite.v2".
std::string file_stem_text(std::string_view file) {
  const std::string stem = std::filesystem::path(std::string(file)).stem().native();
  return base::utf8_lossy(stem);
}

// A package's setlist turned into the play order, bookmarks made or reused
// on the way.
std::vector<ForscoreOrderEntry> map_setlist(const ParsedSetlist& setlist, std::vector<ForscoreScore>& scores,
                                            std::vector<std::string>& warnings) {
  std::vector<ForscoreOrderEntry> order;
  // An item ends as a step for the whole score, as a step for a bookmark, or as a warning when its
  // file is not among the scores.
  for (const ParsedSetlistItem& item : setlist.items) {
    const std::string_view name = last_part(item.file);
    // Only the last name part is compared, without regard to ASCII case, and the first matching
    // score wins.
    const auto found = std::find_if(scores.begin(), scores.end(), [&](const ForscoreScore& s) {
      return equals_ignoring_ascii_case(s.metadata.file, name);
    });
    if (found == scores.end()) {
      warnings.push_back("setlist item \"" + item.title + "\" names a missing file (" + std::string(name) + ")");
      continue;
    }
    ForscoreScore& s = *found;
    const std::uint64_t index = static_cast<std::uint64_t>(found - scores.begin());
    auto whole = [&] { order.push_back({false, 0, index}); };
    // An item starting on page 2 or later can only mean a part of the score. For page 0 or 1 the
    // title has to decide.
    bool bookmark_step = item.page >= 2;
    if (!bookmark_step) {
      const bool named_bookmark = std::any_of(s.bookmarks.begin(), s.bookmarks.end(), [&](const ForscoreBookmark& b) {
        return b.first_page <= 1 && b.title == item.title;
      });
      // A title equal to the file stem is treated as a placeholder that the setlist may improve.
      // For "scan01.pdf" titled "scan01", an item "Nocturne" renames the score, and the comparison
      // further down then takes the item as the whole score.
      if (!named_bookmark && s.metadata.title == file_stem_text(s.metadata.file)) {
        if (item.title.empty()) {
          whole();
          continue;
        }
        // Only the first step for a score may rename it; a later item with another title becomes a
        // bookmark instead.
        const bool seen = std::any_of(order.begin(), order.end(),
                                      [&](const ForscoreOrderEntry& e) { return e.score_index == index; });
        if (!seen) {
          s.metadata.title = item.title;
          if (!s.metadata.composer)
            s.metadata.composer = item.composer ? item.composer : split_title_composer(item.title).second;
        }
      }
      if (item.title.empty() || item.title == s.metadata.title) {
        whole();
        continue;
      }
      bookmark_step = true;
    }
    // A stated length of 0 counts as 1, so the end cannot fall before the start: page 5 with 3
    // pages ends at 7.
    const std::uint64_t span = item.pages ? std::max<std::uint64_t>(*item.pages, 1) : 1;
    // An item without a title accepts the first bookmark that starts on its page; otherwise the
    // title must match too.
    const auto b = std::find_if(s.bookmarks.begin(), s.bookmarks.end(), [&](const ForscoreBookmark& x) {
      return x.first_page == item.page && (item.title.empty() || x.title == item.title);
    });
    std::uint64_t bookmark_index;
    if (b != s.bookmarks.end()) {
      // A length given by the setlist overrides the end already stored in the bookmark.
      if (item.pages) b->last_page = item.page + span - 1;
      bookmark_index = static_cast<std::uint64_t>(b - s.bookmarks.begin());
    } else {
      ForscoreBookmark made;
      made.title = item.title;
      made.composer = item.composer ? item.composer : split_title_composer(item.title).second;
      made.first_page = item.page;
      made.last_page = item.pages ? item.page + span - 1 : item.page;
      made.indent = 1;
      s.bookmarks.push_back(std::move(made));
      // Found and newly made bookmarks are both addressed by position, so the score's bookmark
      // list must not be reordered after this.
      bookmark_index = s.bookmarks.size() - 1;
    }
    order.push_back({true, bookmark_index, index});
  }
  return order;
}

// O_NONBLOCK keeps the open from waiting if the path is a pipe with no writer. Files shorter than
// four bytes give false, as does an empty zip, which has no local file header at its start.
bool starts_with_zip_header(const std::filesystem::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  std::uint8_t head[4];
  std::size_t got = 0;
  // A read may return fewer bytes than asked for, so it repeats until four have arrived or the
  // file ends.
  while (got < 4) {
    const ssize_t n = ::read(fd, head + got, 4 - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return got == 4 && head[0] == 0x50 && head[1] == 0x4B && head[2] == 0x03 && head[3] == 0x04;
}

}  // namespace

// Groups rows by lower-cased file name, leaving out any folder part, and keeps their order within
// a group. It stores pointers into the given vector, so that vector must outlive this object and
// must not grow or be reordered.
IndexRows::IndexRows(const std::vector<ForscoreMetadata>& rows) {
  for (const auto& r : rows) {
    std::string key(last_part(r.file));
    if (key.empty()) continue;
    for (char& c : key)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    auto [at, added] = by_name_.try_emplace(std::move(key));
    // names_ keeps the spelling of the first row for each file, in order of first appearance.
    if (added) names_.emplace_back(last_part(r.file));
    at->second.push_back(&r);
  }
}

// Expects a name without folders, as the keys have none. Unknown names get a shared empty list, so
// the returned reference stays valid either way.
const std::vector<const ForscoreMetadata*>& IndexRows::naming(std::string_view name) const {
  static const std::vector<const ForscoreMetadata*> none;
  std::string key(name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  const auto at = by_name_.find(key);
  return at == by_name_.end() ? none : at->second;
}

// Adds one score for the PDF. The first matching row supplies its metadata and each further row
// one bookmark; with no rows, the title comes from the file name. A PDF that cannot be read adds a
// warning and no score.
void import_pdf_with_rows(std::vector<ForscoreScore>& scores, std::vector<std::string>& warnings,
                          const std::filesystem::path& pdf, std::string_view name,
                          const std::vector<const ForscoreMetadata*>& matching) {
  auto bytes = base::read_regular_file(pdf, kForscoreImportLimits.max_entry_bytes);
  if (!bytes) {
    warnings.push_back(std::string(name) + ": " + bytes.error().reason);
    return;
  }
  ForscoreScore score;
  score.pdf_page_count = count_pdf_pages(*bytes);
  bytes->clear();
  ForscoreMetadata& m = score.metadata;
  if (!matching.empty()) {
    const ForscoreMetadata& first = *matching.front();
    m.title = first.title;
    m.composer = first.composer;
    m.genre = first.genre;
    m.tags = first.tags;
    m.rating = first.rating;
    m.difficulty = first.difficulty;
    m.duration_seconds = first.duration_seconds;
    m.key = first.key;
  }
  m.file = std::string(name);
  if (m.title.empty()) m.title = title_from_file_stem(std::filesystem::path(std::string(name)));
  std::vector<std::uint64_t> starts;
  // Rows count pages from 0 and bookmarks from 1, hence the added 1. The starts are sorted because
  // upper_bound needs order and the rows may have none.
  for (std::size_t i = 1; i < matching.size(); ++i) starts.push_back(matching[i]->page_index + 1);
  std::sort(starts.begin(), starts.end());
  for (std::size_t i = 1; i < matching.size(); ++i) {
    const ForscoreMetadata& r = *matching[i];
    ForscoreBookmark b;
    b.first_page = r.page_index + 1;
    if (r.page_count) {
      b.last_page = b.first_page + std::max<std::uint64_t>(*r.page_count, 1) - 1;
    } else {
      // Without a page count, a bookmark runs up to the next later start. With starts 5 and 9 in a
      // 12-page PDF, the first covers 5 to 8 and the second 9 to 12. Bookmarks sharing a start
      // both end before the next different one, and max keeps the end from falling before the
      // start.
      const auto next = std::upper_bound(starts.begin(), starts.end(), b.first_page);
      b.last_page = next != starts.end() ? *next - 1 : std::max(score.pdf_page_count, b.first_page);
    }
    b.title = r.title;
    // A composer that only repeats the score's is not copied to the bookmark; the title is
    // searched for one instead.
    b.composer = r.composer && r.composer != m.composer ? r.composer : split_title_composer(r.title).second;
    b.indent = 1;
    score.bookmarks.push_back(std::move(b));
  }
  score.pdf = pdf;
  scores.push_back(std::move(score));
}

// Imports the files the index names, in the order it first names them. PDFs in the folder that it
// does not list are left alone.
void import_csv_index(std::vector<ForscoreScore>& scores, std::vector<std::string>& warnings, std::string_view text,
                      const std::filesystem::path& base_folder) {
  const auto rows = read_forscore_index_csv(text);
  const IndexRows index(rows);
  for (const auto& name : index.names()) {
    const std::filesystem::path p = base_folder / name;
    if (is_regular(p)) import_pdf_with_rows(scores, warnings, p, name, index.naming(name));
    else warnings.push_back("the index lists " + name + ", which is not beside it");
  }
}

// Fails only if the folder cannot be opened; an error during the walk ends the listing and keeps
// what was found.
Result<void, ForscoreError> import_loose_pdfs(std::vector<ForscoreScore>& scores, std::vector<std::string>& warnings,
                                              const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return tl::unexpected(ForscoreError{ForscoreFailure::Io, ec.message()});
  std::vector<std::filesystem::path> pdfs;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (lowercase_extension(base::utf8_lossy(it->path().filename().native())) == "pdf") pdfs.push_back(it->path());
  }
  // Directory order is unspecified, so sorting gives the scores a repeatable order.
  std::sort(pdfs.begin(), pdfs.end());
  // The readable name may have bad bytes replaced, so the file is opened through the original
  // path.
  for (const auto& p : pdfs) import_pdf_with_rows(scores, warnings, p, base::utf8_lossy(p.filename().native()), {});
  return {};
}

// Errors that make the whole input unusable are returned, while problems with single scores mostly
// become warnings beside the scores that did load.
Result<ForscoreImport, ForscoreError> import_forscore_container(const std::filesystem::path& input,
                                                                const std::filesystem::path& extraction_folder,
                                                                const ImportLimits& limits) {
  auto kind = sniff_forscore_kind(input);
  if (!kind) return tl::unexpected(std::move(kind).error());
  ForscoreImport out;
  out.kind = *kind;
  out.source_name = base::utf8_lossy(input.filename().native());
  const std::string default_name = clean_text(base::utf8_lossy(input.stem().native()));
  struct stat st {};
  if (::stat(input.c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.source_bytes = static_cast<std::uint64_t>(st.st_size);
  std::optional<std::string> candidate;
  bool setlist_order = false;
  // The same total goes to the archive extraction and to the reading of each score file, together
  // with the limits.
  std::uint64_t total = 0;

  // The header is tested before the kind, so a zipped input takes this branch whatever kind was
  // sniffed.
  if (is_regular(input) && starts_with_zip_header(input)) {
    auto entries = containers::extract_container_entries(input, extraction_folder, limits, total);
    if (!entries) return tl::unexpected(forscore_error(entries.error()));
    std::vector<ForscoreMetadata> rows;
    std::optional<ParsedSetlist> setlist;
    // The first pass gathers only index rows and the setlist, because a PDF may come before its
    // index in the archive. Rows from several CSV files are joined; with several manifests the
    // last one read is used.
    for (const auto& e : *entries) {
      std::string last(last_part(e.name));
      for (char& c : last)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      const bool csv = lowercase_extension(e.name) == "csv";
      if (!csv && last != "manifest.xml") continue;
      auto bytes = read_whole(e.path, limits);
      if (!bytes) return tl::unexpected(std::move(bytes).error());
      const std::string text = base::utf8_lossy(as_text(*bytes));
      if (csv) {
        auto more = read_forscore_index_csv(text);
        rows.insert(rows.end(), more.begin(), more.end());
      } else {
        setlist = parse_forscore_setlist(text);
      }
    }
    // Built only after the rows are complete, since it points into them and further inserts could
    // move them.
    const IndexRows index(rows);
    auto sorted = *entries;
    // Sorting by full entry name makes the score order independent of the archive's own order.
    // Entries with equal names keep their relative order.
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const containers::ExtractedEntry& a, const containers::ExtractedEntry& b) { return a.name < b.name; });
    for (const auto& e : sorted) {
      const std::string ext = lowercase_extension(e.name);
      if (ext == "pdf") {
        import_pdf_with_rows(out.scores, out.warnings, e.path, last_part(e.name), index.naming(last_part(e.name)));
      } else if (ext == "4sc") {
        auto bytes = read_whole(e.path, limits);
        if (!bytes) return tl::unexpected(std::move(bytes).error());
        auto score = read_forscore_score_file(*bytes, limits, total, e.name);
        if (!score) {
          // Going over the expansion limit ends the whole import; another bad score file is
          // skipped with a warning.
          if (score.error().failure == ForscoreFailure::ExpandsTooFar) return tl::unexpected(std::move(score).error());
          out.warnings.push_back(e.name + ": " + score.error().text());
          continue;
        }
        // The entry's own name replaces the one from the score file, because map_setlist looks
        // scores up by it.
        score->metadata.file = std::string(last_part(e.name));
        out.scores.push_back(std::move(*score));
      }
    }
    if (setlist) {
      candidate = setlist->name;
      // Runs after the scores are loaded, and may add bookmarks and change titles, so the totals
      // must be counted later.
      out.order = map_setlist(*setlist, out.scores, out.warnings);
      setlist_order = true;
    }
  } else if (*kind == ForscoreKind::Score4sc) {
    // The file size is checked before its contents are read into memory.
    if (out.source_bytes > limits.max_entry_bytes)
      return tl::unexpected(ForscoreError{ForscoreFailure::ExpandsTooFar, out.source_name});
    auto bytes = read_whole(input, limits);
    if (!bytes) return tl::unexpected(std::move(bytes).error());
    auto score = read_forscore_score_file(*bytes, limits, total, out.source_name);
    if (!score) return tl::unexpected(std::move(score).error());
    candidate = score->metadata.title;
    out.scores.push_back(std::move(*score));
  } else if (*kind == ForscoreKind::CsvIndexWithPdfs && is_regular(input)) {
    std::filesystem::path base = input.parent_path();
    // A bare file name such as "list.csv" has an empty parent path, which means the current
    // folder.
    if (base.empty()) base = ".";
    auto text = read_text(input, limits);
    if (!text) return tl::unexpected(std::move(text).error());
    import_csv_index(out.scores, out.warnings, *text, base);
    // The import is named after the folder that holds the index: "/music/Recital/list.csv"
    // suggests "Recital". If no folder name results, the index's own stem is used below.
    if (const std::string last = base::utf8_lossy(
            std::filesystem::absolute(base).lexically_normal().filename().native());
        !last.empty())
      candidate = clean_text(last);
  } else if ((*kind == ForscoreKind::CsvIndexWithPdfs || *kind == ForscoreKind::LoosePdfCollection) &&
             is_folder(input)) {
    std::error_code ec;
    std::filesystem::directory_iterator it(input, ec);
    if (ec) return tl::unexpected(ForscoreError{ForscoreFailure::Io, ec.message()});
    std::optional<std::filesystem::path> index;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (lowercase_extension(base::utf8_lossy(it->path().filename().native())) == "csv") {
        index = it->path();
        break;
      }
    }
    // With an index, only the PDFs it lists are imported; without one, the PDFs directly in the
    // folder are.
    if (index) {
      auto text = read_text(*index, limits);
      if (!text) return tl::unexpected(std::move(text).error());
      import_csv_index(out.scores, out.warnings, *text, input);
    } else if (auto loose = import_loose_pdfs(out.scores, out.warnings, input); !loose) {
      return tl::unexpected(std::move(loose).error());
    }
  } else {
    // The remaining combinations have a known kind but a form that the branches above cannot read.
    return tl::unexpected(ForscoreError{ForscoreFailure::NotForscore,
                                        std::string(forscore_kind_name(*kind)) + " that is not an archive"});
  }

  out.name = candidate && !candidate->empty() ? *candidate : default_name;
  // Numbered only now, after failed scores have been left out, so index and id match the final
  // positions that the play order also uses.
  for (std::size_t i = 0; i < out.scores.size(); ++i) {
    out.scores[i].index = i;
    out.scores[i].id = "item_" + std::to_string(i);
  }
  // A setlist's order is kept even if none of its items could be matched.
  if (!setlist_order) out.order = default_forscore_order(out.scores);
  UniqueTexts composers;
  UniqueTexts tags;
  for (const auto& score : out.scores) {
    for (const auto& part : split_semicolon_list(score.metadata.composer)) composers.push(part);
    // Bookmark composers are added whole, while the score's composer field is split at semicolons
    // first.
    for (const auto& b : score.bookmarks)
      if (b.composer) composers.push(*b.composer);
    for (const auto& t : score.metadata.tags) tags.push(t);
    out.page_total += score.pdf_page_count;
    out.bookmark_total += score.bookmarks.size();
  }
  out.composers = std::move(composers).sorted();
  out.tags = std::move(tags).sorted();
  // An input without scores still succeeds, so callers must look at the scores or this warning.
  if (out.scores.empty()) out.warnings.push_back("no scores were found in this package");
  return out;
}

}  // namespace tolvarine::core::library

namespace tolvarine::core::library {

// The entry point with the standard limits; callers needing others can use
// import_forscore_container directly.
Result<ForscoreImport, ForscoreError> start_forscore_import(const std::filesystem::path& input,
                                                            const std::filesystem::path& extraction_folder) {
  return import_forscore_container(input, extraction_folder, kForscoreImportLimits);
}

}  // namespace tolvarine::core::library
