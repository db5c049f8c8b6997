/*
 * Decides which kind of forScore import a path holds, from its first bytes, its extension and the
 * names inside it. Control enters at sniff_forscore_kind, which sends a folder to a directory
 * listing, a file with a zip signature to the entry-name rules, and other files to a test of gzip
 * bytes and extension. is_forscore_import_path is a narrower yes-or-no test that turns failures
 * into false and sniffs only names ending in zip. No state is kept between calls.
 */
#include "tolvarine/core/library/forscore/sniff.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/containers/zip.hpp"

namespace tolvarine::core::library {
namespace {

using containers::lowercase_extension;

ForscoreError io(std::string text) { return {ForscoreFailure::Io, std::move(text)}; }
ForscoreError not_forscore(std::string detail) { return {ForscoreFailure::NotForscore, std::move(detail)}; }

// stat follows symbolic links, so a link to a folder counts as a folder. A path that can't be
// examined gives false, and the caller's open then supplies the error.
bool is_folder(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string last_part(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace

// Folder entries (names ending in '/') and ignored names are dropped first, so neither can decide
// the kind of an archive.
std::vector<std::string> zip_entry_candidate_names(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names)
    if (!n.ends_with('/') && !containers::is_ignored_entry_name(n)) out.push_back(n);
  return out;
}

Result<ForscoreKind, ForscoreError> sniff_plain_file_kind(std::string_view file_name,
                                                          std::span<const std::uint8_t> head) {
  // Gzip bytes outrank the extension: a gzip file named "x.csv" is still Score4sc. The size test
  // comes first so an empty file is never indexed.
  if (head.size() >= 2 && head[0] == 0x1F && head[1] == 0x8B) return ForscoreKind::Score4sc;
  const std::string ext = lowercase_extension(file_name);
  if (ext == "4sc") return ForscoreKind::Score4sc;
  if (ext == "4ss") return ForscoreKind::Setlist4ss;
  if (ext == "4sb") return ForscoreKind::Archive4sb;
  if (ext == "csv") return ForscoreKind::CsvIndexWithPdfs;
  return tl::unexpected(not_forscore(ext.empty() ? std::string(file_name) : ext));
}

Result<ForscoreKind, ForscoreError> sniff_zip_kind(const std::filesystem::path& path, std::string_view file_name,
                                                   const std::vector<std::string>& names) {
  // The archive's own extension wins, so a zip named "x.4sb" is Archive4sb whatever its entries
  // are.
  const std::string ext = lowercase_extension(file_name);
  if (ext == "4sb") return ForscoreKind::Archive4sb;
  if (ext == "4ss") return ForscoreKind::Setlist4ss;
  // Each kind gets its own pass, so precedence doesn't depend on entry order: "a.pdf" followed by
  // "index.csv" gives CsvIndexWithPdfs.
  const auto candidates = zip_entry_candidate_names(names);
  for (const auto& n : candidates) {
    std::string last = last_part(n);
    for (char& c : last)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (last == "manifest.xml" || lowercase_extension(n) == "4sc") return ForscoreKind::Setlist4ss;
  }
  for (const auto& n : candidates)
    if (lowercase_extension(n) == "csv") return ForscoreKind::CsvIndexWithPdfs;
  for (const auto& n : candidates)
    if (lowercase_extension(n) == "pdf") return ForscoreKind::LoosePdfCollection;
  return tl::unexpected(not_forscore(base::utf8_lossy(path.native()) + ": no scores inside"));
}

Result<ForscoreKind, ForscoreError> sniff_folder_kind(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::directory_iterator it(path, ec);
  if (ec) return tl::unexpected(io(ec.message()));
  // Directory order is unspecified, so a PDF is only remembered; a CSV found later must still win.
  bool pdf = false;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string ext = lowercase_extension(base::utf8_lossy(it->path().filename().native()));
    if (ext == "csv") return ForscoreKind::CsvIndexWithPdfs;
    pdf = pdf || ext == "pdf";
  }
  if (pdf) return ForscoreKind::LoosePdfCollection;
  return tl::unexpected(not_forscore(base::utf8_lossy(path.native())));
}

Result<ForscoreKind, ForscoreError> sniff_forscore_kind(const std::filesystem::path& path) {
  // Folders must leave here, because a directory can be opened read-only but not read.
  if (is_folder(path)) return sniff_folder_kind(path);
  // O_NONBLOCK keeps the open from waiting when the path is a FIFO without a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return tl::unexpected(io(std::strerror(errno)));
  std::uint8_t head[4];
  const ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  // A failed read counts as zero bytes, which leaves the name to decide.
  const std::size_t got = n < 0 ? 0 : static_cast<std::size_t>(n);
  const std::string native = path.filename().native();
  const std::string file_name = base::is_valid_utf8(native) ? native : std::string();
  if (got == 4 && head[0] == 0x50 && head[1] == 0x4B && head[2] == 0x03 && head[3] == 0x04) {
    auto zip = containers::ZipReader::open(path);
    if (!zip) {
      const auto e = forscore_error(zip.error());
      return tl::unexpected(e);
    }
    std::vector<std::string> names;
    for (const auto& e : zip->entries()) names.push_back(e.name);
    return sniff_zip_kind(path, file_name, names);
  }
  // Only the bytes really read are passed on, since the rest of head is uninitialised.
  return sniff_plain_file_kind(file_name, {head, got});
}

// Looks at the first line only, or the whole text if it has no newline. "Title,Composer" passes,
// while "Title,Pages" lacks a second known column and fails.
bool is_forscore_index_header(std::string_view text) {
  std::string line(text.substr(0, text.find('\n')));
  if (line.ends_with('\r')) line.pop_back();
  for (char& c : line)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return line.find("title") != std::string::npos &&
         (line.find("reference") != std::string::npos || line.find("composer") != std::string::npos);
}

bool is_forscore_import_path(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const std::string native = path.filename().native();
  if (!base::is_valid_utf8(native)) return false;
  const std::string ext = lowercase_extension(native);
  if (ext == "4sc" || ext == "4ss" || ext == "4sb") return true;
  if (ext == "csv") {
    auto bytes = base::read_regular_file(path, 64ull << 20);
    if (!bytes) return false;
    // A header is expected at the start, so at most 4096 bytes are converted and searched.
    const std::size_t head = std::min<std::size_t>(bytes->size(), 4096);
    return is_forscore_index_header(
        base::utf8_lossy(std::string_view(reinterpret_cast<const char*>(bytes->data()), head)));
  }
  if (ext == "zip") {
    auto kind = sniff_forscore_kind(path);
    // A zip holding nothing but PDFs sniffs as LoosePdfCollection and is turned down here,
    // although sniff_forscore_kind accepts it.
    return kind && (*kind == ForscoreKind::Setlist4ss || *kind == ForscoreKind::Archive4sb ||
                    *kind == ForscoreKind::CsvIndexWithPdfs);
  }
  return false;
}

}  // namespace tolvarine::core::library
