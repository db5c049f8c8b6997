/*
 * Finds the PDF that an annotation file belongs to by trying one source after another and stopping
 * at the first hit: embedded bytes, the recorded path, a PDF of the same name, the folder, the
 * open document, then recent items. If none fits, the result asks for a file or names a path
 * beside the annotation file. A recorded path outside the annotation file's folder is followed
 * only after agreement, so the search can also end in that question. Bytes in a result mean the
 * PDF was already in memory; otherwise just its path is given.
 */
#include "tolvarine/core/opening/find_pdf.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {
namespace fs = std::filesystem;
namespace {

bool path_exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

fs::path with_pdf_extension(fs::path path) { return path.replace_extension("pdf"); }

// A name that is not valid UTF-8 yields nothing, and stems_match then fails, so two unreadable
// names never count as equal.
std::optional<std::string> lower_stem(const fs::path& path) {
  std::string stem = path.stem().string();
  if (stem.empty() || !base::is_valid_utf8(stem)) return std::nullopt;
  return base::to_lower(stem);
}

// The folder that holds `path`, with links resolved ("." for a bare name).
fs::path real_folder_of(const fs::path& path) {
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::path real = fs::weakly_canonical(folder, ec);
  return ec ? fs::absolute(folder, ec).lexically_normal() : real;
}

// True when `pdf`, links resolved, lies in `folder` or below it.
bool lies_within(const fs::path& pdf, const fs::path& folder) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(pdf, ec);
  if (ec) return false;
  // Compares whole path components, so "/a/music2/x.pdf" is not inside "/a/music". `folder` must
  // already have its links resolved, as real_folder_of does.
  auto [f, p] = std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
  return f == folder.end();
}

std::optional<PdfSearch> recorded_path_candidate(const PdfSearchInput& input) {
  const auto& text = input.record ? input.record->pdf_path : std::nullopt;
  if (!text || text->empty()) return std::nullopt;
  fs::path recorded = fs::u8path(*text);
  // A relative path is read from the annotation file's folder, never from
  // wherever the program happens to run.
  if (recorded.is_relative()) recorded = input.annotation_file.parent_path() / recorded;
  if (looks_like_pdf_file(recorded)) {
    if (lies_within(recorded, real_folder_of(input.annotation_file))) return PdfFound{recorded, std::nullopt};
    if (input.outside_answer == OutsidePdfAnswer::Agreed) return PdfFound{recorded, std::nullopt};
    // Any other answer drops the outside path, and the search goes on next to the annotation file.
    if (input.outside_answer == OutsidePdfAnswer::NotAsked) return AskToFollowPdfPath{recorded};
  }
  // The PDF moved together with its annotation file.
  fs::path beside = input.annotation_file.parent_path() / recorded.filename();
  if (!recorded.filename().empty() && looks_like_pdf_file(beside)) return PdfFound{beside, std::nullopt};
  return std::nullopt;
}

std::optional<fs::path> folder_candidate(const fs::path& annotation_file) {
  fs::path folder = annotation_file.parent_path();
  if (folder.empty()) folder = ".";
  std::vector<fs::path> pdfs;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::string ext = it->path().extension().string();
    if (base::is_valid_utf8(ext) && base::to_lower(ext) == ".pdf") pdfs.push_back(it->path());
  }
  // A matching stem wins over a lone PDF. With several PDFs and no match the choice would be a
  // guess, so nothing is returned.
  for (const auto& pdf : pdfs)
    if (stems_match(pdf, annotation_file)) return pdf;
  if (pdfs.size() == 1) return pdfs.front();
  return std::nullopt;
}

}  // namespace

bool stems_match(const fs::path& a, const fs::path& b) {
  auto x = lower_stem(a);
  auto y = lower_stem(b);
  return x && y && *x == *y;
}

bool looks_like_pdf(std::span<const std::uint8_t> bytes) {
  // The marker has to lie wholly within the first 1024 bytes, but need not be at the very start.
  std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 1024));
  return head.find("%PDF-") != std::string_view::npos;
}

bool looks_like_pdf_file(const fs::path& path) {
  // Opened without blocking, so that a FIFO or a device never hangs the open.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // Checked on the open descriptor, so the test and the read concern the same file even if the
  // path changes in between.
  bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  std::uint8_t head[1024];
  ssize_t got = regular ? ::read(fd, head, sizeof(head)) : -1;
  ::close(fd);
  return got > 0 && looks_like_pdf(std::span(head, static_cast<std::size_t>(got)));
}

std::string annotation_file_display_name(const fs::path& annotation_file) {
  std::string name = annotation_file.filename().string();
  if (name.empty() || !base::is_valid_utf8(name)) return "document.zelk";
  return name;
}

PdfSearch find_pdf_for_annotation_file(const PdfSearchInput& input) {
  const fs::path& a = input.annotation_file;
  if (input.record && input.record->embedded_pdf) return PdfFound{with_pdf_extension(a), *input.record->embedded_pdf};
  if (auto found = recorded_path_candidate(input)) return *found;
  if (fs::path same_name = with_pdf_extension(a); path_exists(same_name)) return PdfFound{same_name, std::nullopt};
  if (auto found = folder_candidate(a)) return PdfFound{*found, std::nullopt};
  if (!input.open_document_path.empty() && input.open_pdf_bytes)
    return PdfFound{input.open_document_path, *input.open_pdf_bytes};
  if (input.recent_items) {
    for (const auto& item : *input.recent_items) {
      if (item.item_type != HistoryItemType::LocalPdf) continue;
      fs::path path = fs::u8path(item.id);
      if (stems_match(path, a) && path_exists(path)) return PdfFound{path, std::nullopt};
    }
  }
  if (!input.headless && !input.user_cancelled_choice)
    return AskForPdf{"Select PDF sheet music for " + annotation_file_display_name(a)};
  // Headless or after a cancelled choice there is nobody to ask, so PdfFound can name a file that
  // does not exist.
  return PdfFound{with_pdf_extension(a), std::nullopt};
}

}  // namespace tolvarine::core
