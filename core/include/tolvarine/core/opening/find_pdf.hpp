#pragma once
// Finding the PDF that an annotation file opened by itself belongs to.
//
// The candidates, in order: the PDF embedded in the file; the PDF path
// recorded in it (only a real PDF, and one outside the file's folder only
// once the user agreed), else the PDF of that name beside the file; the PDF
// named like the file; the PDFs of its folder; the open score; the recent
// items; the user. A file someone sent may record any path: it is followed
// only to a file that starts like a PDF.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/core/settings/history_config.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core {

// The user's answer about a recorded PDF path outside the annotation file's
// folder.
enum class OutsidePdfAnswer : std::uint8_t { NotAsked, Agreed, Declined };

struct PdfSearchInput {
  std::filesystem::path annotation_file;
  const SidecarState* record = nullptr;  // the decoded file, when it decoded
  std::filesystem::path open_document_path;
  const std::vector<std::uint8_t>* open_pdf_bytes = nullptr;
  const std::vector<HistoryItem>* recent_items = nullptr;
  bool headless = false;
  OutsidePdfAnswer outside_answer = OutsidePdfAnswer::NotAsked;
  bool user_cancelled_choice = false;  // the user was asked for the PDF and cancelled
};

// The PDF found, with its bytes when they are already known.
struct PdfFound {
  std::filesystem::path path;
  std::optional<std::vector<std::uint8_t>> bytes;
};
// The recorded PDF path leaves the annotation file's folder: ask the user
// before following it, then search again with the answer.
struct AskToFollowPdfPath {
  std::filesystem::path path;
};
// Nothing found: ask the user to choose the PDF ("Select PDF sheet music
// for <name>"), then search again with the choice or the cancel.
struct AskForPdf {
  std::string title;
};
using PdfSearch = std::variant<PdfFound, AskToFollowPdfPath, AskForPdf>;

PdfSearch find_pdf_for_annotation_file(const PdfSearchInput& input);

// Two file stems match when they are equal after full Unicode lower-casing;
// a stem that is missing or not valid UTF-8 matches nothing.
bool stems_match(const std::filesystem::path& a, const std::filesystem::path& b);

// True when the first KiB of the bytes holds "%PDF-", where PDF readers
// look for the header.
bool looks_like_pdf(std::span<const std::uint8_t> bytes);
// True when `path` is a regular file that starts like a PDF.
bool looks_like_pdf_file(const std::filesystem::path& path);

// The annotation file's name for messages: its file name, or
// "document.zelk" when it has none or it is not valid UTF-8.
std::string annotation_file_display_name(const std::filesystem::path& annotation_file);

}  // namespace tolvarine::core
