#pragma once
// The journal of an operation that places new files into folders (an
// import): each step is written down before it is taken, so that after a
// kill at any moment the files the operation left can be told apart from
// every other file there, and removed or kept.
//
// A file is placed through a temporary file of its own and a rename that
// never replaces: `temporary` before the temporary file is made, `placing`
// before each rename onto a free name, `abandoned` before a temporary file
// is removed unplaced (its content found elsewhere, a failure). A file
// written in place at a free name is noted by `beside` with the file it
// belongs to. Each entry is one write of NUL-separated fields; an entry a
// kill cut short is ignored when read (the step it announced was not taken).
// The journal is not flushed to the disk: it serves a kill of the program,
// not a loss of power. It is locked while open, so that it is never settled
// while its operation is at work.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::base {

class PlacementJournal {
 public:
  // A new journal at `path` (its folder made); fails when a file is there.
  static Result<PlacementJournal> create(const std::filesystem::path& path);
  PlacementJournal(PlacementJournal&& other) noexcept;
  PlacementJournal& operator=(PlacementJournal&& other) noexcept;
  PlacementJournal(const PlacementJournal&) = delete;
  PlacementJournal& operator=(const PlacementJournal&) = delete;
  ~PlacementJournal();

  Result<void> temporary(const std::filesystem::path& temporary_file);
  Result<void> placing(const std::filesystem::path& temporary_file, const std::filesystem::path& final_path);
  Result<void> abandoned(const std::filesystem::path& temporary_file);
  Result<void> beside(const std::filesystem::path& owner, const std::filesystem::path& file);
  const std::filesystem::path& path() const { return path_; }

 private:
  PlacementJournal(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
  Result<void> entry(char tag, std::initializer_list<std::string_view> fields);
  std::filesystem::path path_;
  int fd_ = -1;
};

// What a journal's operation left on disk by now.
struct PlacementLeftovers {
  // Temporary files still there (never placed).
  std::vector<std::filesystem::path> temporaries;
  // Files its renames made that are still there, in the order placed.
  std::vector<std::filesystem::path> placed;
  // Files written beside another: the owner and the file, when still there.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> beside;
};
Result<PlacementLeftovers> read_placement_journal(const std::filesystem::path& path);

// The failure of a settling while the journal is still open (its operation
// at work): nothing was removed.
inline constexpr std::string_view kJournalInUse = "the journal is in use";

// Removes what the journal's operation left except the placed files `kept`
// tells (and what was written beside them or beside files it did not
// place), then the journal; the number of files removed.
Result<std::size_t> settle_placement_journal(const std::filesystem::path& path,
                                             const std::function<bool(const std::filesystem::path&)>& kept);

}  // namespace tolvarine::base
