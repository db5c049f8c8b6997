#pragma once
// The library's saves off the frame's thread: the frame hands over a copy of
// the manifest and goes on drawing while a thread of its own writes it
// (through the safe save: a part file and a rename, so a kill leaves the old
// file or the new one, whole). One save is written at a time; a copy handed
// over while one is written waits, and a newer copy replaces it, so the last
// state handed over is always the one written last. Each save's outcome is
// taken by the frame (a failure is shown there).

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/library/records.hpp"

namespace tolvarine::core::library {

// How a library is written: save_library_manifest, or a test's stand-in.
using LibraryWrite = std::function<Result<void, std::string>(const std::filesystem::path& data_root,
                                                             const UserLibraryManifest& manifest, bool keep_previous)>;

struct LibrarySave {
  std::filesystem::path data_root;
  UserLibraryManifest manifest;
  bool keep_previous = true;
  std::uint64_t serial = 0;  // increases with every save handed over
};
struct LibrarySaved {
  std::uint64_t serial = 0;
  bool keep_previous = true;  // as it was written
  Result<void, std::string> result;
};

class LibrarySaver {
 public:
  // `write` none: save_library_manifest.
  explicit LibrarySaver(LibraryWrite write = {});
  LibrarySaver(const LibrarySaver&) = delete;
  LibrarySaver& operator=(const LibrarySaver&) = delete;
  ~LibrarySaver();  // waits for what is written and waiting

  // Hands a save over (replacing one that waits); `wake` (when set) is
  // called once it is written. When no thread can start, it is written here.
  void hand_over(LibrarySave save, std::function<void()> wake);
  // The outcomes of the saves written since the last call, in order.
  std::vector<LibrarySaved> take_done();
  // A save is written or waits.
  bool busy() const;
  // Until nothing is written or waits.
  void wait_idle();
  // The write in use (for a synchronous save that must match the others).
  const LibraryWrite& write() const { return write_; }

 private:
  struct Shared;
  static void run(const std::shared_ptr<Shared>& shared);

  LibraryWrite write_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace tolvarine::core::library
