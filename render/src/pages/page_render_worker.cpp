/*
 * Keeps one document open on a detached thread and renders it again for each job it takes, with
 * room for a single waiting job that a newer one replaces. The handle and the thread own the
 * `Shared` block together, so the thread can finish its work after the handle is gone. The first
 * job opens the document; a failure to open is kept and reported to each job that runs after it. A
 * running job asks `superseded` before each page and gives way once a newer job is handed in or
 * the handle is destroyed.
 */
#include "tolvarine/render/pages/page_render_worker.hpp"

#include <pthread.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "library.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::render {

struct PageRenderWorker::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  std::optional<PageRenderJob> waiting;
  // Counts the jobs handed over: a running job whose number is behind it
  // has been replaced.
  std::uint64_t handed = 0;
  bool stop = false;
};

namespace {

// The thread's name as the system shows it (15 bytes at most).
constexpr const char* kWorkerName = "page-render";

void run_worker(const std::shared_ptr<PageRenderWorker::Shared>& shared, std::vector<std::uint8_t> bytes) {
  // Declared before `document` so that it is destroyed after it.
  std::optional<Context> context;
  std::optional<Document> document;
  std::optional<Error> failed;
  KeptPageFacts kept;
  for (;;) {
    std::optional<PageRenderJob> job;
    std::uint64_t number = 0;
    {
      std::unique_lock lock(shared->mutex);
      shared->wake.wait(lock, [&] { return shared->stop || shared->waiting.has_value(); });
      if (shared->stop) return;
      job = std::exchange(shared->waiting, std::nullopt);
      // Read under the same lock as the job, so it is the number of the job just taken: when three
      // were submitted and the third is the one waiting, it is 3.
      number = shared->handed;
    }
    // Taken only after the shared lock is released, so that submit() does not have to wait for a
    // render to end.
    const auto library = detail::hold_library();
    if (!document && !failed) {
      auto made = Context::create();
      if (!made) {
        failed = std::move(made.error());
      } else {
        context = std::move(*made);
        auto opened = context->open_bytes(bytes);
        if (opened) document = std::move(*opened);
        else failed = std::move(opened.error());
      }
      // The library holds its own copy now.
      std::vector<std::uint8_t>().swap(bytes);
    }
    if (failed) {
      (void)job->sender.send({PdfRenderMsg::Error{job->error_text ? job->error_text(*failed) : failed->message}});
      if (job->repaint) job->repaint();
      continue;
    }
    const auto superseded = [&] {
      std::lock_guard lock(shared->mutex);
      return shared->stop || shared->handed != number;
    };
    render_open_document(
        *document, {job->scale, job->sender, job->repaint, job->send_page_sizes, job->focus, job->plan, job->buffers},
        &kept, superseded);
  }
}

}  // namespace

PageRenderWorker::PageRenderWorker(std::vector<std::uint8_t> bytes) : shared_(std::make_shared<Shared>()) {
  std::thread thread(run_worker, shared_, std::move(bytes));
  pthread_setname_np(thread.native_handle(), kWorkerName);
  thread.detach();
}

PageRenderWorker::~PageRenderWorker() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
    shared_->waiting.reset();
  }
  shared_->wake.notify_all();
}

void PageRenderWorker::submit(PageRenderJob job) {
  std::optional<PageRenderJob> dropped;  // its channel closed outside the lock
  {
    std::lock_guard lock(shared_->mutex);
    dropped = std::exchange(shared_->waiting, std::move(job));
    ++shared_->handed;
  }
  shared_->wake.notify_one();
}

}  // namespace tolvarine::render
