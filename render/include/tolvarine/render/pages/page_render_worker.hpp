#pragma once
// The page render worker of an open document: one thread that opens the
// document once and keeps it open, drawing the jobs handed to it one after
// the other. Its pages' sizes and ink boxes are worked out once. A job
// handed over while another runs takes its place: the running one ends after
// the page it is drawing (its Done is sent), a waiting one is dropped unsent.
// Dropping the worker ends its thread the same way; nobody waits for it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tolvarine/render/pages/render_worker.hpp"

namespace tolvarine::render {

struct PageRenderJob {
  base::Sender<PdfRenderMsg> sender;
  RepaintRequest repaint;
  float scale = 1;
  bool send_page_sizes = false;
  RenderFocus focus;
  // Empty: every page, nearest the focus first (see open_and_render_pdf).
  std::vector<PagePlan> plan;
  std::shared_ptr<PageBuffers> buffers;
  // The text of the Error sent when the document does not open (every job
  // of such a worker is that one message); none: the error's own message.
  std::function<std::string(const Error&)> error_text;
};

class PageRenderWorker {
 public:
  // Starts the thread for these PDF bytes; throws std::system_error when no
  // thread can start. The document is opened by the first job.
  explicit PageRenderWorker(std::vector<std::uint8_t> bytes);
  ~PageRenderWorker();
  PageRenderWorker(const PageRenderWorker&) = delete;
  PageRenderWorker& operator=(const PageRenderWorker&) = delete;

  void submit(PageRenderJob job);

  // What the thread shares with this handle.
  struct Shared;

  // The bytes it was made for, as the caller held them: their place and
  // length (the worker keeps a copy of its own only until it opens them).
  bool made_for(const std::vector<std::uint8_t>& bytes) const {
    return bytes.data() == made_for_data_ && bytes.size() == made_for_size_;
  }
  void set_made_for(const std::vector<std::uint8_t>& bytes) {
    made_for_data_ = bytes.data();
    made_for_size_ = bytes.size();
  }

 private:
  std::shared_ptr<Shared> shared_;
  const std::uint8_t* made_for_data_ = nullptr;
  std::size_t made_for_size_ = 0;
};

}  // namespace tolvarine::render
