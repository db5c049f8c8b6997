// Writing a library archive.

#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/library/archive/archive.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/manifest.hpp"
#include "tolvarine/core/library/search.hpp"
#include "tolvarine/core/sidecar/load.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core::library {
bool has_zelk_extension(const std::filesystem::path& p) {
  const std::string ext = p.extension().native();
  return ext.size() == 5 && equals_ignoring_ascii_case(ext, ".zelk");
}

std::string archived_file_target_name(const ScoreRecord& score, std::string_view name) {
  std::string source(name);
  if (source.size() > 4 && (source.ends_with(".zelk") || source.ends_with(".ZELK"))) source.resize(source.size() - 5);
  std::string out = pdf_file_name(source);
  if (has_zelk_extension(score.file_path)) {
    while (out.ends_with(".pdf")) out.resize(out.size() - 4);
    out += ".zelk";
  }
  return out;
}

std::string archive_file_name(const ScoreRecord& score) {
  const std::string stem = base::utf8_lossy(score.file_path.stem().native());
  const std::string whole = base::utf8_lossy(score.file_path.native());
  return archived_file_target_name(score, !stem.empty() && whole.find("://") == std::string::npos ? stem : score.title);
}

std::string archive_score_entry_name(const ScoreRecord& score, std::string_view hash) {
  return "scores/" + std::string(hash) + (has_zelk_extension(score.file_path) ? ".zelk" : ".pdf");
}

std::optional<std::string> virtual_folder_from_root(const ScoreRecord& score, const UserLibraryManifest& manifest) {
  if (manifest.watched_roots.empty() || !score.root_id) return std::nullopt;
  const auto root = std::find_if(manifest.watched_roots.begin(), manifest.watched_roots.end(),
                                 [&](const WatchedDirectoryRoot& r) { return r.id == *score.root_id; });
  if (root == manifest.watched_roots.end() || !score.relative_path) return std::nullopt;
  std::vector<std::string> parts = path_component_texts(*score.relative_path);
  if (parts.empty()) return std::nullopt;
  parts.pop_back();
  if (parts.empty()) return std::nullopt;
  std::string out = root->display_name;
  for (const auto& p : parts) out += "/" + p;
  return out;
}

bool is_tvlib_path(const std::filesystem::path& path) {
  const std::string ext = path.extension().native();
  return ext.size() == 6 && base::is_valid_utf8(ext) && equals_ignoring_ascii_case(ext, ".tvlib");
}

std::filesystem::path with_tvlib_extension(const std::filesystem::path& path) {
  if (is_tvlib_path(path)) return path;
  return with_extension(path, "tvlib");
}

std::optional<std::vector<std::uint8_t>> archive_annotations_beside(const ScoreRecord& score, std::string_view) {
  auto bytes = base::read_regular_file(with_extension(score.file_path, "zelk"), 256ull << 20);
  if (!bytes) return std::nullopt;
  auto state = load_sidecar(*bytes);
  if (!state) return std::nullopt;
  state->pdf_path.reset();
  state->embedded_pdf.reset();
  auto encoded = encode_sidecar(*state);
  if (!encoded) return std::nullopt;
  return std::move(*encoded);
}

Result<ArchiveExportSummary, std::string> export_library_archive(const UserLibraryManifest& source,
                                                                 const std::filesystem::path& final_path,
                                                                 const ArchiveExportOptions& options,
                                                                 const ReadAnnotations& read_annotations) {
  std::filesystem::path temporary = final_path;
  temporary += ".part";
  const auto shown = [](const std::filesystem::path& p) { return base::utf8_lossy(p.native()); };
  auto zip = containers::ZipWriter::create(temporary);
  if (!zip) return tl::unexpected(shown(temporary) + ": " + zip.error());
  auto fail = [&](std::string text) -> tl::unexpected<std::string> {
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    return tl::unexpected(std::move(text));
  };

  UserLibraryManifest archive;
  archive.version = 1;
  archive.libraries = source.libraries;
  archive.setlists = source.setlists;
  archive.virtual_folders = source.virtual_folders;
  archive.samples_seeded = false;
  ArchiveExportSummary summary;
  TvlibHeader header;
  std::set<std::string> written;
  for (const ScoreRecord& score : source.scores) {
    if (score.missing) {
      summary.skipped.emplace_back(score.title, "missing");
      continue;
    }
    struct stat st {};
    if (::stat(score.file_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      summary.skipped.emplace_back(score.title, "unreadable");
      continue;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > options.max_pdf_bytes) {
      summary.skipped.emplace_back(score.title, "too large");
      continue;
    }
    auto hash = sha256_file_hex(score.file_path);
    if (!hash) {
      summary.skipped.emplace_back(score.title, "unreadable");
      continue;
    }
    if (written.insert(*hash).second) {
      if (auto ok = zip->add_file(archive_score_entry_name(score, *hash), score.file_path, size, *hash); !ok)
        return fail(ok.error());
      header.total_pdf_bytes += size;
      if (options.has_annotations && !has_zelk_extension(score.file_path) && read_annotations)
        if (auto bytes = read_annotations(score, *hash)) {
          if (auto ok = zip->add_bytes("annotations/" + *hash + ".zelk", std::move(*bytes), true); !ok)
            return fail(ok.error());
          ++header.annotation_count;
        }
    }
    ScoreRecord r = score;
    r.file_path = archive_file_name(score);
    if (!r.virtual_folder_path) r.virtual_folder_path = virtual_folder_from_root(score, source);
    if (r.virtual_folder_path) ensure_virtual_folder(archive, *r.virtual_folder_path);
    r.root_id.reset();
    r.relative_path.reset();
    r.file_mtime = 0;
    r.annotated = false;
    r.sha256_hash = *hash;
    archive.scores.push_back(std::move(r));
  }
  for (SetlistRecord& set : archive.setlists) {
    std::vector<SetlistItem> kept;
    for (auto& item : set.items)
      if (std::any_of(archive.scores.begin(), archive.scores.end(),
                      [&](const ScoreRecord& s) { return s.id == item.score_id; }))
        kept.push_back(std::move(item));
    for (std::size_t i = 0; i < kept.size(); ++i) kept[i].sequence = i;
    set.items = std::move(kept);
  }
  const std::string records = library_manifest_to_json(archive, base::json::Layout::compact);
  if (auto ok = zip->add_bytes("library.json", {records.begin(), records.end()}, true); !ok) return fail(ok.error());
  header.format = std::string(kTvlibFormat);
  header.version = 1;
  header.created_at = options.created_at;
  header.client = options.client;
  header.app_version = options.app_version;
  header.has_annotations = options.has_annotations;
  header.annotation_layout = options.annotation_layout;
  header.score_count = archive.scores.size();
  header.setlist_count = archive.setlists.size();
  const std::string manifest = tvlib_header_to_json(header);
  if (auto ok = zip->add_bytes("tvlib.json", {manifest.begin(), manifest.end()}, true); !ok) return fail(ok.error());
  if (auto ok = zip->finish(); !ok) return fail(shown(final_path) + ": " + ok.error());
  std::error_code ec;
  summary.archive_bytes = std::filesystem::file_size(temporary, ec);
  if (ec) return fail(shown(temporary) + ": " + ec.message());
  std::filesystem::rename(temporary, final_path, ec);
  if (ec) return fail(shown(final_path) + ": " + ec.message());
  summary.score_count = header.score_count;
  summary.setlist_count = header.setlist_count;
  summary.annotation_count = header.annotation_count;
  return summary;
}

}  // namespace tolvarine::core::library
