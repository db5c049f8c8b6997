#include "tolvarine/render/context.hpp"

#include <array>
#include <mutex>
#include <string>

#include "library.hpp"

namespace tolvarine::render {
namespace detail {

Error caught_error(fz_context* ctx, ErrorKind kind) {
  const int code = fz_caught(ctx);
  return Error{code == FZ_ERROR_MEMORY ? ErrorKind::unspecified : kind, fz_caught_message(ctx)};
}

std::unique_lock<std::mutex> hold_library() {
  // Never destroyed: a detached worker may still hold it while the process ends.
  static auto* one_user = new std::mutex();
  return std::unique_lock<std::mutex>(*one_user);
}

}  // namespace detail

namespace {

// The library's own messages on stderr are dropped: every error reaches the
// caller as a value.
void quiet(void*, const char*) {}

// The locks the library asks for, one per kind of shared state it guards.
std::array<std::mutex, FZ_LOCK_MAX>& library_locks() {
  // Never destroyed: a thread may still use a clone while the process ends.
  static auto* locks = new std::array<std::mutex, FZ_LOCK_MAX>();
  return *locks;
}

void lock(void*, int which) { library_locks()[static_cast<std::size_t>(which)].lock(); }
void unlock(void*, int which) { library_locks()[static_cast<std::size_t>(which)].unlock(); }

struct BaseContext {
  fz_context* ctx = nullptr;
  std::string error;
};

// Made once; never dropped, since clones may outlive any owner it could
// have.
const BaseContext& base_context() {
  static const BaseContext base = [] {
    static const fz_locks_context locks{nullptr, lock, unlock};
    BaseContext b;
    b.ctx = fz_new_context(nullptr, &locks, FZ_STORE_DEFAULT);
    if (b.ctx == nullptr) {
      b.error = "the PDF library could not set itself up";
      return b;
    }
    fz_set_error_callback(b.ctx, quiet, nullptr);
    fz_set_warning_callback(b.ctx, quiet, nullptr);
    return b;
  }();
  return base;
}

}  // namespace

Result<Context, Error> Context::create() {
  const BaseContext& base = base_context();
  if (base.ctx == nullptr) return unexpected(Error{ErrorKind::unspecified, base.error});
  fz_context* clone = fz_clone_context(base.ctx);
  if (clone == nullptr)
    return unexpected(
        Error{ErrorKind::unspecified, "the PDF library could not make a context for this thread (out of memory)"});
  fz_set_error_callback(clone, quiet, nullptr);
  fz_set_warning_callback(clone, quiet, nullptr);
  return Context(std::make_shared<detail::ContextHandle>(clone));
}

}  // namespace tolvarine::render
