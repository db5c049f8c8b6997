#include "tolvarine/core/library/forscore/bridge.hpp"

#include <algorithm>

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

ScoreRecord score_record_from_forscore(const ForscoreScore& score, const std::filesystem::path& file_path,
                                       std::string_view sha256_hash, std::string_view id) {
  ScoreRecord r = new_score_record(id, file_path, sha256_hash);
  const ForscoreMetadata& m = score.metadata;
  if (const std::string_view t = base::trim(m.title); !t.empty()) r.title = std::string(t);
  r.composers = split_semicolon_list(m.composer);
  r.genres = split_semicolon_list(m.genre);
  for (const auto& t : m.tags)
    if (std::string slug = tag_slug(t); !slug.empty()) r.tags.push_back(std::move(slug));
  r.rating = m.rating ? std::min<std::uint8_t>(*m.rating, 5) : 0;
  r.difficulty = m.difficulty ? std::min<std::uint8_t>(*m.difficulty, 5) : 0;
  if (m.key) {
    auto key = normalize_key_text(*m.key);
    r.key_signature = key ? std::move(*key) : std::string(base::trim(*m.key));
  }
  r.duration_seconds = m.duration_seconds;
  r.page_count = m.page_count.value_or(0);
  r.confidence = MetadataConfidence::High;
  return r;
}

ForscoreBridgeResult forscore_to_library(UserLibraryManifest& library, const ForscoreImport& import,
                                         const std::vector<ImportedPdfFile>& files,
                                         const ForscoreBridgeOptions& options, std::uint64_t now) {
  ForscoreBridgeResult out;
  const std::string_view option_title = base::trim(options.title);
  out.title = option_title.empty() ? import.name : std::string(option_title);
  std::optional<std::string> folder;
  if (options.folder && !base::trim(*options.folder).empty()) {
    folder = std::string(base::trim(*options.folder));
    ensure_virtual_folder(library, *folder);
  }
  std::vector<std::string> option_tags;
  for (const auto& t : options.tags)
    if (std::string slug = tag_slug(t); !slug.empty()) option_tags.push_back(std::move(slug));
  std::optional<std::string> target;
  if (options.library_id && std::any_of(library.libraries.begin(), library.libraries.end(),
                                        [&](const LibraryDefinition& l) { return l.id == *options.library_id; }))
    target = options.library_id;

  std::vector<std::optional<std::string>> placed(import.scores.size());
  std::vector<std::vector<std::string>> bookmark_ids(import.scores.size());
  for (const ImportedPdfFile& file : files) {
    const std::size_t i = file.score_index;
    if (i >= import.scores.size()) continue;
    const ForscoreScore& s = import.scores[i];
    ScoreRecord* record = nullptr;
    if (!file.sha256_hash.empty())
      for (auto& existing : library.scores)
        if (existing.sha256_hash == file.sha256_hash) {
          record = &existing;
          break;
        }
    std::string id;
    if (record) {
      ++out.duplicate_count;
      const ScoreRecord c = score_record_from_forscore(s, record->file_path, record->sha256_hash, record->id);
      if (record->composers.empty()) record->composers = c.composers;
      if (record->genres.empty()) record->genres = c.genres;
      for (const auto& t : c.tags)
        if (!contains(record->tags, t)) record->tags.push_back(t);
      if (record->rating == 0) record->rating = c.rating;
      if (record->difficulty == 0) record->difficulty = c.difficulty;
      if (!record->key_signature) record->key_signature = c.key_signature;
      if (!record->duration_seconds) record->duration_seconds = c.duration_seconds;
      if (!record->virtual_folder_path && folder) record->virtual_folder_path = folder;
      id = record->id;
    } else {
      id = unique_score_id(library, file.sha256_hash);
      ScoreRecord r = score_record_from_forscore(s, file.file_path, file.sha256_hash, id);
      r.page_count = file.page_count;
      r.file_size = file.file_size;
      r.date_added = now;
      r.virtual_folder_path = folder;
      library.scores.push_back(std::move(r));
      out.new_score_ids.push_back(id);
      record = &library.scores.back();
    }
    for (const auto& t : option_tags)
      if (!contains(record->tags, t)) record->tags.push_back(t);
    if (target && !contains(record->library_ids, *target)) record->library_ids.push_back(*target);
    for (const ForscoreBookmark& b : s.bookmarks) {
      const std::uint64_t start = b.first_page == 0 ? 0 : b.first_page - 1;
      const std::string title(base::trim(b.title));
      const auto same = std::find_if(record->bookmarks.begin(), record->bookmarks.end(),
                                     [&](const ScoreBookmark& x) { return x.start_page == start && x.title == title; });
      if (same != record->bookmarks.end()) {
        bookmark_ids[i].push_back(same->id);
        continue;
      }
      auto taken = [&](const std::string& candidate) {
        return std::any_of(record->bookmarks.begin(), record->bookmarks.end(),
                           [&](const ScoreBookmark& x) { return x.id == candidate; });
      };
      std::string bid;
      if (b.identifier && !taken(*b.identifier)) {
        bid = *b.identifier;
      } else {
        const std::string base_id = "bm_" + std::to_string(record->bookmarks.size()) + "_" + std::to_string(start);
        bid = base_id;
        for (std::uint64_t k = 2; taken(bid); ++k) bid = base_id + "_" + std::to_string(k);
      }
      const std::uint64_t pages = (b.last_page > b.first_page ? b.last_page - b.first_page : 0) + 1;
      record->bookmarks.push_back({bid, title, start, pages, now});
      ++out.bookmark_count;
      bookmark_ids[i].push_back(bid);
    }
    placed[i] = id;
    out.score_ids.push_back(id);
  }
  out.placed_count = out.score_ids.size();

  if (options.create_setlist) {
    const std::string_view setlist_name = base::trim(options.setlist_name);
    SetlistRecord set;
    set.name = setlist_name.empty() ? out.title : std::string(setlist_name);
    std::uint64_t k = library.setlists.size();
    auto candidate = [&] { return "set_" + std::to_string(now) + "_" + std::to_string(k); };
    while (std::any_of(library.setlists.begin(), library.setlists.end(),
                       [&](const SetlistRecord& x) { return x.id == candidate(); }))
      ++k;
    set.id = candidate();
    for (const ForscoreOrderEntry& e : import.order) {
      if (e.score_index >= import.scores.size() || !placed[e.score_index]) continue;
      SetlistItem item;
      item.score_id = *placed[e.score_index];
      if (e.is_bookmark && e.bookmark_index < bookmark_ids[e.score_index].size())
        item.bookmark_id = bookmark_ids[e.score_index][e.bookmark_index];
      item.sequence = set.items.size();
      set.items.push_back(std::move(item));
    }
    if (!set.items.empty()) {
      set.library_id = target;
      set.created_at = set.updated_at = now;
      out.setlist_id = set.id;
      library.setlists.push_back(std::move(set));
    }
  }
  return out;
}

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

std::string page_range_text(std::uint64_t a, std::uint64_t b, bool prefix) {
  std::string text = a < b ? std::to_string(a) + "\u2013" + std::to_string(b) : std::to_string(a);
  return prefix ? "Page " + text : text;
}

std::vector<bool> initial_expanded_rows(std::size_t score_count) {
  std::vector<bool> rows(score_count, false);
  if (score_count == 1) rows[0] = true;
  return rows;
}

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

Result<ForscoreSetlistPackage, std::string> write_forscore_setlist_export(const SetlistRecord& setlist,
                                                                          const std::vector<ScoreRecord>& scores) {
  std::vector<ScoreRecord> chosen;
  for (const auto& item : setlist.items) {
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
