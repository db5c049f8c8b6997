#include "tolvarine/core/library/worker/beside_frame.hpp"

#include <utility>

#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/core/library/worker/controller.hpp"

namespace tolvarine::core::library {

void start_beside_frame(std::string_view name, std::function<void()> run) {
  if (!library_worker_threads().start(name, run)) run();
}

void release_beside_frame(std::shared_ptr<const void> held) {
  if (!held) return;
  // Released here when no thread can start (the work is dropped then).
  (void)library_worker_threads().start("library free", [held = std::move(held)]() mutable { held.reset(); });
}

}  // namespace tolvarine::core::library
