#pragma once
// The bodies of the short-lived page threads: a render after a page
// operation, a render of the viewport at a new scale, and a text search.
// Each owns its job (moved in when the thread starts), sends its outcome over
// the job's channel and asks for a repaint; nobody joins it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/render/pages/render_worker.hpp"
#include "tolvarine/render/search/text_search.hpp"

namespace tolvarine::render {

// The scale of the quick render after a page operation.
inline constexpr float kPageOpsScale = 0.35f;
// The prefix of a viewport render's error.
inline constexpr const char* kRenderErrorPrefix = "Pdfium Error: ";

struct PageOpsRenderJob {
  base::Sender<PdfRenderMsg> sender;
  std::vector<std::uint8_t> bytes;
  RepaintRequest repaint;
  RenderFocus focus;
};

struct ViewportRenderJob {
  base::Sender<PdfRenderMsg> sender;
  RepaintRequest repaint;
  RenderFocus focus;
  std::filesystem::path document_path;
  std::optional<std::vector<std::uint8_t>> bytes;  // none: read the file
  float scale = 1;                                 // pixels per point
};

using TextSearchOutcome = Result<std::vector<PdfTextHit>, std::string>;

struct TextSearchJob {
  base::Sender<TextSearchOutcome> sender;
  std::vector<std::uint8_t> bytes;
  std::string query;
};

// Renders at kPageOpsScale with the page sizes first; an error is sent as its
// text alone.
void page_ops_render_thread(PageOpsRenderJob job);
// Renders the held bytes, or the file when none are held, at the job's scale
// without the page sizes; an error is sent after kRenderErrorPrefix. A file
// that cannot be read sends nothing.
void viewport_render_thread(ViewportRenderJob job);
// Searches and sends the outcome.
void pdf_text_search_thread(TextSearchJob job);

}  // namespace tolvarine::render
