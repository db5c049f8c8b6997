/*
 * Builds score records from PDF contents and copies batches of PDFs into a folder. A record starts
 * from its file name and hash, then takes the sniffed metadata, page count and size. The batch
 * import skips content already known, shares one copy between duplicates, and writes the rest to a
 * temporary file that FreeNamePlacer moves into place. It succeeds or fails as a whole: the first
 * error ends it, and ImportedFiles removes the copies made so far.
 */
#include "tolvarine/core/library/import.hpp"

#include <algorithm>
#include <system_error>
#include <unordered_map>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/pdf_info.hpp"
#include "tolvarine/core/library/search.hpp"

namespace tolvarine::core::library {
namespace {

constexpr std::uint64_t kMaxScoreFile = 1ull << 30;

std::string_view bytes_text(const std::vector<std::uint8_t>& b) {
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

}  // namespace

// An empty sniffed title leaves the one taken from the file name. Composers, genres, key and
// confidence are replaced outright, while tags are merged without duplicates.
void apply_sniffed_metadata(ScoreRecord& record, const SniffedMetadata& m) {
  if (!m.title.empty()) record.title = m.title;
  record.composers = m.composers;
  record.genres = m.genres;
  for (const auto& tag : m.tags)
    if (std::find(record.tags.begin(), record.tags.end(), tag) == record.tags.end()) record.tags.push_back(tag);
  record.key_signature = m.key_signature;
  record.confidence = m.confidence;
}

ScoreRecord score_record_for_pdf_bytes(const std::filesystem::path& path, PdfBytes bytes,
                                       const FirstPageText& first_page_text) {
  const std::string name = path_file_name_text(path);
  // The id is left empty here for the caller to fill in.
  ScoreRecord record = new_score_record("", path, sha256_bytes_hex(bytes));
  apply_sniffed_metadata(record, sniff_score_metadata(name, bytes, first_page_text));
  record.page_count = count_pdf_pages(bytes);
  record.file_size = bytes.size();
  return record;
}

// For member "a/b/x.pdf" in "Set.zip" this gives "Set/a/b", or "a/b" when the archive already has
// a single top folder.
std::string archive_member_folder(const std::filesystem::path& member, std::string_view archive_name,
                                  bool single_top_folder) {
  std::vector<std::string> folders = path_component_texts(member);
  if (!folders.empty()) folders.pop_back();
  if (!single_top_folder) {
    const std::string name(archive_name);
    const std::size_t dot = name.rfind('.');
    folders.insert(folders.begin(), dot == std::string::npos || dot == 0 ? name : name.substr(0, dot));
  }
  std::string out;
  for (std::size_t i = 0; i < folders.size(); ++i) out += (i ? "/" : "") + folders[i];
  return out;
}

std::optional<std::pair<ScoreRecord, std::string>> score_record_for_archive_member(
    const std::filesystem::path& folder, std::string_view archive_name, bool single_top_folder,
    const std::filesystem::path& member, const FirstPageText& first_page_text) {
  const std::filesystem::path file = folder / member;
  auto bytes = base::read_regular_file(file, kMaxScoreFile);
  if (!bytes) return std::nullopt;
  std::string vf = archive_member_folder(member, archive_name, single_top_folder);
  // The sniffer gets the folder text as well as the name, unlike the plain PDF case, which passes
  // the name alone.
  const std::string sniffed_path = (vf.empty() ? std::string() : vf + "/") + path_file_name_text(member);
  ScoreRecord record = new_score_record("", file, sha256_bytes_hex(*bytes));
  apply_sniffed_metadata(record, sniff_score_metadata(sniffed_path, PdfBytes(*bytes), first_page_text));
  record.page_count = count_pdf_pages(*bytes);
  record.file_size = bytes->size();
  return std::pair{std::move(record), std::move(vf)};
}

Result<std::vector<ImportedPdfFile>, std::string> import_pdfs_into_folder(const std::vector<PdfToImport>& pdfs,
                                                                          const std::filesystem::path& folder,
                                                                          const std::set<std::string>& known,
                                                                          base::PlacementJournal* journal) {
  std::vector<ImportedPdfFile> out;
  // Stores positions, not pointers, because out may reallocate as it grows.
  std::unordered_map<std::string, std::size_t> copied;  // the first copy of each hash in `out`
  FreeNamePlacer placer;
  ImportedFiles copies;
  for (std::size_t i = 0; i < pdfs.size(); ++i) {
    const PdfToImport& p = pdfs[i];
    std::vector<std::uint8_t> read;
    // Points at the caller's bytes when they are in memory, otherwise at read below, which lives
    // for this round of the loop only.
    const std::vector<std::uint8_t>* bytes = std::get_if<std::vector<std::uint8_t>>(&p.pdf);
    if (!bytes) {
      const auto& source = std::get<std::filesystem::path>(p.pdf);
      auto r = base::read_regular_file(source, kMaxScoreFile);
      if (!r) return tl::unexpected(base::utf8_lossy(source.native()) + ": " + r.error().reason);
      read = std::move(*r);
      bytes = &read;
    }
    const std::string hash = sha256_bytes_hex(*bytes);
    // A page count of 0 means not known yet, so the pages are counted from the bytes.
    const std::uint64_t pages = p.page_count ? p.page_count : count_pdf_pages(*bytes);
    if (known.contains(hash)) {
      // Known content writes nothing: the path stays empty and the last field marks it as already
      // present.
      out.push_back({{}, hash, i, pages, bytes->size(), true});
      continue;
    }
    if (const auto earlier = copied.find(hash); earlier != copied.end()) {
      out.push_back({out[earlier->second].file_path, hash, i, pages, bytes->size(), false});
      continue;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return tl::unexpected(base::utf8_lossy(folder.native()) + ": " + ec.message());
    const std::string name = pdf_file_name(!p.file.empty() ? p.file : p.title);
    // pdf_file_name has just added ".pdf" and the placer adds it again, so each such ending goes:
    // "x.pdf.pdf" becomes "x".
    std::string stem = name;
    while (stem.ends_with(".pdf")) stem.resize(stem.size() - 4);
    // The copy is written whole first, then given a free name.
    const std::filesystem::path temporary = folder / ("." + hash + ".part");
    if (journal)
      if (auto noted = journal->temporary(temporary); !noted) return tl::unexpected(std::move(noted).error());
    if (auto saved = base::save_file(temporary, bytes_text(*bytes)); !saved) return tl::unexpected(saved.error());
    auto placed = placer.place(temporary, folder, stem, "pdf", hash, journal);
    if (!placed) return tl::unexpected(std::move(placed).error());
    // A reused file was not created by this placement, so it must stay off the list whose
    // destructor deletes files.
    if (!placed->reused) copies.add(placed->path);
    // The size before push_back is the index of the entry added next, so these two lines must keep
    // their order.
    copied.emplace(hash, out.size());
    out.push_back({placed->path, hash, i, pages, bytes->size(), false});
  }
  // Reached only when the whole batch has succeeded; the earlier returns leave the copies to be
  // deleted.
  copies.keep();
  return out;
}

}  // namespace tolvarine::core::library
