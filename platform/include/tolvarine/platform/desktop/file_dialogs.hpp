#pragma once
// The desktop's file dialogs behind one plain interface: the desktop's own
// chooser through the XDG desktop portal, the GTK file chooser (run as
// `zenity`, which waits for the user and prints the chosen path), or answers
// given in advance, which a scripted run or a test hands in.

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/platform/folders.hpp"

namespace tolvarine::platform {

struct FileFilter {
  std::string name;                     // "Supported Files"
  std::vector<std::string> extensions;  // without the dot: "pdf"
};

// A path the user chose; none when the dialog was cancelled; an error text
// when no dialog could be shown.
using DialogAnswer = Result<std::optional<std::filesystem::path>, std::string>;

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual DialogAnswer open_file(std::string_view title, const FileFilter& filter) = 0;
  virtual DialogAnswer save_file(std::string_view title, std::string_view default_name, const FileFilter& filter) = 0;
  // A folder the user chose.
  virtual DialogAnswer open_folder(std::string_view title) = 0;

  // The folder the next dialog starts in (the open score's); empty leaves
  // it to the chooser.
  std::filesystem::path start_folder;
};

// The desktop's own file chooser through the XDG desktop portal, on the
// session bus; none when this session has no bus or no portal answers.
std::unique_ptr<FileDialogs> portal_file_dialogs(const EnvLookup& env);

// The GTK file chooser. The arguments it is started with are built here and
// handed over as they are: no shell reads them.
std::unique_ptr<FileDialogs> gtk_file_dialogs();
std::vector<std::string> gtk_dialog_arguments(bool save, std::string_view title, std::string_view default_name,
                                              const FileFilter& filter, const std::filesystem::path& start_folder = {});
std::vector<std::string> gtk_folder_arguments(std::string_view title, const std::filesystem::path& start_folder = {});

// Answers each dialog with the next queued path (open, save and folder
// dialogs have their own queues); an empty queue is a cancelled dialog.
class QueuedFileDialogs : public FileDialogs {
 public:
  std::deque<std::filesystem::path> open_answers;
  std::deque<std::filesystem::path> save_answers;
  std::deque<std::filesystem::path> folder_answers;
  std::vector<std::string> offered_names;  // the default name of each save asked for
  // Set: a dialog whose queue is empty answers this (no chooser could be
  // shown) instead of a cancel, so that the path is asked for another way.
  std::optional<std::string> when_empty;
  DialogAnswer open_file(std::string_view title, const FileFilter& filter) override;
  DialogAnswer save_file(std::string_view title, std::string_view default_name, const FileFilter& filter) override;
  DialogAnswer open_folder(std::string_view title) override;
};

// The dialogs of this run: queued answers when TOLVARINE_OPEN_DIALOG_ANSWERS
// or TOLVARINE_SAVE_DIALOG_ANSWERS name paths (one per line), else the
// portal's chooser where a portal answers, else the GTK file chooser.
std::unique_ptr<FileDialogs> file_dialogs_from_env(const EnvLookup& env);

}  // namespace tolvarine::platform
