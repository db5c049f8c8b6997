/*
 * Answers requests for a file or folder, either by running zenity or from queues filled
 * beforehand. GtkFileDialogs builds an argument list, has run_and_read run the program and collect
 * its output, and turns exit status and text into a path, no path for a cancelled dialog, or an
 * error text. That call blocks until the program ends. file_dialogs_from_env chooses the
 * implementation: queues if an answer variable is set, else the portal if there is one, else
 * zenity.
 */
#include "tolvarine/platform/desktop/file_dialogs.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace tolvarine::platform {
namespace {

// Runs the program with these arguments and reads what it prints; its exit
// status beside it. Errors when it could not be started.
Result<std::pair<int, std::string>, std::string> run_and_read(const std::vector<std::string>& args) {
  int out[2];
  if (::pipe(out) != 0) return tl::unexpected(std::string("Could not open a file dialog: ") + std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These steps run in the child in the order they are added: the pipe must become standard output
  // before its original descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  // Borrows the texts in args, which outlive the spawn call; the null at the end marks the end of
  // the list.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Returns the error number itself, so the message below uses rc and not errno. The child gets
  // the whole environment, which is where it finds the display to open on.
  const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (rc != 0) {
    ::close(out[0]);
    return tl::unexpected("No file dialog could be shown (" + args[0] + ": " + std::strerror(rc) + ")");
  }
  std::string text;
  char buf[4096];
  // read reports the end only when every write end is closed. The parent has closed its own above;
  // otherwise this loop would wait forever.
  for (;;) {
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n > 0) text.append(buf, static_cast<std::size_t>(n));
    else if (n < 0 && errno == EINTR) continue;
    else break;
  }
  ::close(out[0]);
  int status = 0;
  // Waiting comes after reading: a child whose output filled the pipe would block and never exit.
  // The wait also clears the ended child from the process table.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit status; -1 makes ask report it as a failed dialog.
  return std::pair{WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::move(text)};
}

class GtkFileDialogs : public FileDialogs {
 public:
  DialogAnswer open_file(std::string_view title, const FileFilter& filter) override {
    return ask(gtk_dialog_arguments(false, title, {}, filter, start_folder));
  }
  DialogAnswer save_file(std::string_view title, std::string_view default_name, const FileFilter& filter) override {
    return ask(gtk_dialog_arguments(true, title, default_name, filter, start_folder));
  }
  DialogAnswer open_folder(std::string_view title) override { return ask(gtk_folder_arguments(title, start_folder)); }

 private:
  static DialogAnswer ask(const std::vector<std::string>& args) {
    auto ran = run_and_read(args);
    if (!ran) return tl::unexpected(ran.error());
    auto [status, text] = *ran;
    // 1 is a cancelled dialog; anything else but 0 a dialog that failed.
    if (status == 1) return std::optional<std::filesystem::path>{};
    if (status != 0) return tl::unexpected("The file dialog failed (exit status " + std::to_string(status) + ")");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty()) return std::optional<std::filesystem::path>{};
    return std::optional<std::filesystem::path>{std::filesystem::path(text)};
  }
};

// An empty queue gives no path, the same answer as a cancelled dialog.
std::optional<std::filesystem::path> take(std::deque<std::filesystem::path>& queue) {
  if (queue.empty()) return std::nullopt;
  auto path = std::move(queue.front());
  queue.pop_front();
  return path;
}

// Empty lines are skipped, so "a\n\nb" gives the two paths "a" and "b". A last line without a line
// break counts too.
std::deque<std::filesystem::path> lines(std::string_view text) {
  std::deque<std::filesystem::path> out;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    const std::string_view line = text.substr(0, nl);
    if (!line.empty()) out.emplace_back(std::string(line));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return out;
}

}  // namespace

std::vector<std::string> gtk_dialog_arguments(bool save, std::string_view title, std::string_view default_name,
                                              const FileFilter& filter, const std::filesystem::path& start_folder) {
  // Each argument reaches the program as it stands, with no shell between, so spaces and quotes in
  // a title need no escaping.
  std::vector<std::string> args = {"zenity", "--file-selection", "--title=" + std::string(title)};
  if (save) {
    args.emplace_back("--save");
    args.emplace_back("--confirm-overwrite");
  }
  // The chooser starts in a folder given with a closing slash, and a save
  // offers its name in that folder.
  std::string name = save ? std::string(default_name) : std::string();
  // Appending an empty part adds the closing slash: "/srv/docs" with the name "a.txt" becomes
  // "/srv/docs/a.txt", and an open dialog gets "/srv/docs/".
  if (!start_folder.empty()) name = (start_folder / "").string() + name;
  if (!name.empty()) args.push_back("--filename=" + name);
  if (!filter.extensions.empty()) {
    // A filter named "Images" with png and jpg becomes "--file-filter=Images | *.png *.jpg"; the
    // extensions are expected without a dot.
    std::string f = "--file-filter=" + filter.name + " |";
    for (const auto& e : filter.extensions) f += " *." + e;
    args.push_back(std::move(f));
  }
  return args;
}

std::vector<std::string> gtk_folder_arguments(std::string_view title, const std::filesystem::path& start_folder) {
  std::vector<std::string> args = {"zenity", "--file-selection", "--directory", "--title=" + std::string(title)};
  if (!start_folder.empty()) args.push_back("--filename=" + (start_folder / "").string());
  return args;
}

std::unique_ptr<FileDialogs> gtk_file_dialogs() { return std::make_unique<GtkFileDialogs>(); }

// Once the queue is used up, when_empty decides: if set, its text is returned as an error,
// otherwise the dialog counts as cancelled. The folder and save versions follow the same rule with
// their own queues.
DialogAnswer QueuedFileDialogs::open_file(std::string_view, const FileFilter&) {
  if (open_answers.empty() && when_empty) return tl::unexpected(*when_empty);
  return take(open_answers);
}

DialogAnswer QueuedFileDialogs::open_folder(std::string_view) {
  if (folder_answers.empty() && when_empty) return tl::unexpected(*when_empty);
  return take(folder_answers);
}

DialogAnswer QueuedFileDialogs::save_file(std::string_view, std::string_view default_name, const FileFilter&) {
  // Recorded before the queue is checked, so the offered name is kept even when the answer is an
  // error.
  offered_names.emplace_back(default_name);
  if (save_answers.empty() && when_empty) return tl::unexpected(*when_empty);
  return take(save_answers);
}

std::unique_ptr<FileDialogs> file_dialogs_from_env(const EnvLookup& env) {
  const auto open = env("TOLVARINE_OPEN_DIALOG_ANSWERS");
  const auto save = env("TOLVARINE_SAVE_DIALOG_ANSWERS");
  const auto folder = env("TOLVARINE_FOLDER_DIALOG_ANSWERS");
  // One variable is enough to replace the real dialogs of all three kinds; a kind without a
  // variable gets no queued answers.
  if (!open && !save && !folder) {
    if (auto portal = portal_file_dialogs(env)) return portal;
    return gtk_file_dialogs();
  }
  auto queued = std::make_unique<QueuedFileDialogs>();
  if (open) queued->open_answers = lines(*open);
  if (save) queued->save_answers = lines(*save);
  if (folder) queued->folder_answers = lines(*folder);
  return queued;
}

}  // namespace tolvarine::platform
