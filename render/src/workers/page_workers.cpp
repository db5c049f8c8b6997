#include "tolvarine/render/workers/page_workers.hpp"

#include <utility>

#include "tolvarine/base/files.hpp"

namespace tolvarine::render {
namespace {

// The largest PDF a viewport render reads from disk.
constexpr std::uint64_t kMaxPdfFileSize = std::uint64_t{1} << 30;

void send_error(const base::Sender<PdfRenderMsg>& sender, const RepaintRequest& repaint, std::string text) {
  (void)sender.send({PdfRenderMsg::Error{std::move(text)}});
  if (repaint) repaint();
}

}  // namespace

void page_ops_render_thread(PageOpsRenderJob job) {
  auto rendered = open_and_render_pdf(job.bytes, kPageOpsScale, job.sender, job.repaint, true, job.focus);
  if (!rendered) send_error(job.sender, job.repaint, rendered.error().message);
}

void viewport_render_thread(ViewportRenderJob job) {
  std::vector<std::uint8_t> bytes;
  if (job.bytes) {
    bytes = std::move(*job.bytes);
  } else {
    auto read = base::read_regular_file(job.document_path, kMaxPdfFileSize);
    if (!read) return;
    bytes = std::move(*read);
  }
  auto rendered = open_and_render_pdf(bytes, job.scale, job.sender, job.repaint, false, job.focus);
  if (!rendered) send_error(job.sender, job.repaint, kRenderErrorPrefix + rendered.error().message);
}

void pdf_text_search_thread(TextSearchJob job) { (void)job.sender.send(search_pdf_text(job.bytes, job.query)); }

}  // namespace tolvarine::render
