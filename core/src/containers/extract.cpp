/*
 * Unpacks chosen entries of a ZIP archive to disk in two ways. One writes the accepted document
 * types straight to their own names below a folder and refuses the whole archive if a single name
 * is unacceptable. The other takes just the PDFs, skips unacceptable names, and moves each
 * finished file from a temporary name to a free one. Both stream through the same helper, and the
 * caller's running total carries the byte limit across entries and calls.
 */
#include "tolvarine/core/containers/extract.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <unordered_map>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/containers/zip.hpp"

namespace tolvarine::core::containers {
namespace {

ContainerError io(const std::filesystem::path& p, std::string_view reason) {
  return {ContainerFailure::Io, base::utf8_lossy(p.native()) + ": " + std::string(reason)};
}

// Owns the descriptor and closes it if nobody else has. The explicit close reports errors that
// surface only at that point, which the destructor cannot do.
class OutFile {
 public:
  explicit OutFile(int fd) : fd_(fd) {}
  ~OutFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  Result<void, std::string> write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return tl::unexpected(std::string(std::strerror(errno)));
      // Taken as an error, since retrying a write that makes no progress could loop for ever.
      if (n == 0) return tl::unexpected(std::string("nothing could be written"));
      bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return {};
  }
  Result<void, std::string> close() {
    const int fd = fd_;
    // Cleared before the call so that the destructor does not close the same number again, even
    // when close fails.
    fd_ = -1;
    if (::close(fd) != 0) return tl::unexpected(std::string(std::strerror(errno)));
    return {};
  }

 private:
  int fd_;
};

Result<std::uint64_t, ContainerError> write_entry(const ZipReader& zip, const ZipEntryInfo& entry, int fd,
                                                  const std::filesystem::path& target, const ImportLimits& limits,
                                                  std::uint64_t& total) {
  OutFile out(fd);
  auto copied = zip.copy(entry, limits, total, [&](std::span<const std::uint8_t> step) { return out.write(step); });
  if (!copied) {
    // Here Io can come only from the sink, so the detail is a bare system message and gets the
    // target's path added. Other failures already name the entry.
    if (copied.error().failure == ContainerFailure::Io) return tl::unexpected(io(target, copied.error().detail));
    return copied;
  }
  if (auto closed = out.close(); !closed) return tl::unexpected(io(target, closed.error()));
  return copied;
}

}  // namespace

Result<std::vector<ExtractedEntry>, ContainerError> extract_container_entries(const std::filesystem::path& archive,
                                                                              const std::filesystem::path& folder,
                                                                              const ImportLimits& limits,
                                                                              std::uint64_t& total) {
  auto zip = ZipReader::open(archive);
  if (!zip) return tl::unexpected(std::move(zip).error());
  // All names are checked before the first write, so an archive refused for a name leaves nothing
  // in the folder.
  for (const auto& e : zip->entries())
    if (auto ok = check_archive_entry_name(e.name); !ok) return tl::unexpected(std::move(ok).error());
  std::vector<ExtractedEntry> out;
  // Keyed by normalised path, so a//b.pdf and a/b.pdf count as the same file.
  std::set<std::filesystem::path> targets;
  for (const auto& e : zip->entries()) {
    if (e.name.ends_with('/') || e.name.ends_with('\\') || e.is_link || is_ignored_entry_name(e.name)) continue;
    const std::string ext = lowercase_extension(e.name);
    if (ext != "pdf" && ext != "4sc" && ext != "csv" && ext != "xml") continue;
    // An early refusal on the size the archive declares. The bytes really produced are counted
    // again while copying, as that size may be missing or wrong.
    if (e.size > limits.max_entry_bytes) return tl::unexpected(ContainerError{ContainerFailure::ExpandsTooFar, e.name});
    const std::filesystem::path target = folder / e.name;
    // A name the directory lists twice is one file: the first entry of it.
    if (!targets.insert(target.lexically_normal()).second) continue;
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return tl::unexpected(io(target.parent_path(), ec.message()));
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return tl::unexpected(io(target, std::strerror(errno)));
    auto written = write_entry(*zip, e, fd, target, limits, total);
    if (!written) return tl::unexpected(std::move(written).error());
    out.push_back({e.name, target, *written});
  }
  return out;
}

Result<std::vector<std::filesystem::path>, ContainerError> extract_pdf_bundle(const std::filesystem::path& archive,
                                                                              const std::filesystem::path& destination,
                                                                              const ImportLimits& limits,
                                                                              std::uint64_t& total,
                                                                              base::PlacementJournal* journal) {
  auto zip = ZipReader::open(archive);
  if (!zip) return tl::unexpected(std::move(zip).error());
  std::vector<std::filesystem::path> written;
  // Per name asked for, the first " (n)" not yet known to be taken.
  std::unordered_map<std::string, int> next_number;
  std::size_t serial = 0;
  for (const auto& e : zip->entries()) {
    if (e.name.ends_with('/') || e.name.ends_with('\\') || e.is_link) continue;
    if (!check_archive_entry_name(e.name) || is_ignored_entry_name(e.name)) continue;
    if (lowercase_extension(e.name) != "pdf") continue;
    if (e.size > limits.max_entry_bytes) return tl::unexpected(ContainerError{ContainerFailure::ExpandsTooFar, e.name});
    const std::filesystem::path relative = std::filesystem::path(e.name).lexically_normal();
    const std::filesystem::path first = destination / relative;
    const std::filesystem::path folder = first.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return tl::unexpected(io(folder, ec.message()));
    // The entry is written whole under a temporary name of its own first,
    // then renamed onto a free name: a file already there, or one that
    // appears meanwhile, is never written over.
    std::filesystem::path temporary;
    int fd = -1;
    for (;;) {
      // The journal hears of the name before the file exists. With O_EXCL a name already in use
      // gives EEXIST, and the next serial number is tried.
      temporary = folder / (".zip-" + std::to_string(serial++) + ".part");
      if (journal)
        if (auto noted = journal->temporary(temporary); !noted) return tl::unexpected(io(temporary, noted.error()));
      fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (fd >= 0) break;
      if (errno != EEXIST) return tl::unexpected(io(temporary, std::strerror(errno)));
    }
    auto copied = write_entry(*zip, e, fd, temporary, limits, total);
    if (!copied) {
      ::unlink(temporary.c_str());
      return tl::unexpected(std::move(copied).error());
    }
    // 1 stands for the plain name. If the archive holds a.pdf twice, the first takes a.pdf and
    // leaves 2 behind, so the second starts at "a (2).pdf" and goes on to "a (3).pdf" if that
    // exists. Numbered names end in lower-case .pdf whatever the entry had.
    int& n = next_number.try_emplace(first.native(), 1).first->second;
    std::filesystem::path target;
    for (;; ++n) {
      target = n == 1 ? first : folder / (first.stem().native() + " (" + std::to_string(n) + ").pdf");
      if (journal)
        if (auto noted = journal->placing(temporary, target); !noted) {
          ::unlink(temporary.c_str());
          return tl::unexpected(io(target, noted.error()));
        }
      // The rename itself tests whether the name is free, so no gap lies between a check and the
      // move. EEXIST leads on to the next number.
      const int failed = base::rename_without_replacing(temporary, target);
      if (failed == 0) break;
      if (failed == EEXIST) continue;
      // With a journal, the temporary file is removed only if the journal accepts that it is
      // abandoned.
      if (!journal || journal->abandoned(temporary)) ::unlink(temporary.c_str());
      return tl::unexpected(io(target, std::strerror(failed)));
    }
    ++n;
    written.push_back(target.lexically_relative(destination));
  }
  // Sorted by path, so the result does not follow the archive's order.
  std::stable_sort(written.begin(), written.end());
  return written;
}

}  // namespace tolvarine::core::containers
