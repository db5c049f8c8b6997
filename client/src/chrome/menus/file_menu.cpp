/*
 * Supplies the File menu and the file choosers behind it. file_dialogs() creates the chooser
 * service on first use, keeps it in the MenuRecord and refreshes its start folder on each call.
 * The open and save functions ask that service first and, when it reports an error, leave a prompt
 * in the document state so that a path can be typed instead. picture_bytes_to_pdf() stands apart
 * and turns picture files into PDF bytes by their extension.
 */
#include <filesystem>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/core/opening/file_kinds.hpp"
#include "tolvarine/render/picture/picture_pdf.hpp"

namespace tolvarine::client::chrome {

// Returns the bytes unchanged unless the name ends in a picture extension, so it can be called for
// other kinds of file too. A picture that cannot be converted gives the error's text instead of
// bytes.
Result<std::vector<std::uint8_t>, std::string> picture_bytes_to_pdf(const std::filesystem::path& path,
                                                                    std::vector<std::uint8_t> bytes) {
  const std::string name = path.filename().string();
  // The last dot counts: "scan.final.jpg" gives "jpg". A file named just ".png" is also taken as a
  // picture, which path::extension() would not report.
  const auto dot = name.rfind('.');
  if (dot == std::string::npos || !core::is_image_extension(std::string_view(name).substr(dot + 1))) return bytes;
  auto pdf = render::image_file_to_pdf(bytes);
  if (!pdf) return tl::unexpected(render::image_to_pdf_error_text(pdf.error()));
  return std::move(*pdf);
}

platform::FileDialogs& file_dialogs(app::AppState& state) {
  auto& dialogs = app::record_of<chrome::MenuRecord>(state).file_dialogs;
  // The environment and the session flags are looked at once, when the service is made; changing
  // them later has no effect on it.
  if (!dialogs) {
    dialogs = platform::file_dialogs_from_env(platform::process_environment());
    // A scripted run never shows a dialog: without answers given it cancels.
    // A test session in a window says that it shows none, and the path is
    // typed in the program instead.
    if (state.test_session || state.headless) {
      // Queued dialogs that the environment supplied are kept along with their answers; another
      // kind is replaced by an empty queue.
      auto* queued = dynamic_cast<platform::QueuedFileDialogs*>(dialogs.get());
      if (!queued) {
        auto fresh = std::make_shared<platform::QueuedFileDialogs>();
        queued = fresh.get();
        // The raw pointer stays valid after the move because the record now owns the same object.
        dialogs = std::move(fresh);
      }
      if (!state.headless && !state.test_driver_active) queued->when_empty = std::string(kNoChooserInTestSession);
    }
  }
  // Every dialog starts in the open score's folder.
  dialogs->start_folder = app::is_local(state.document) ? state.document.path.parent_path() : std::filesystem::path();
  return *dialogs;
}

namespace {

// The path a typed prompt starts with: the name in the dialog's start folder
// (a name that is already a whole path stays as it is).
std::string prompt_start(const platform::FileDialogs& dialogs, std::string_view name) {
  const std::filesystem::path named(name);
  if (dialogs.start_folder.empty() || named.is_absolute()) return std::string(name);
  // An empty name leaves the folder with a trailing separator: "/music/scores" becomes
  // "/music/scores/", ready for a name to be typed. Bytes that are not UTF-8 are replaced, so the
  // text can differ from the real path.
  return base::utf8_lossy((dialogs.start_folder / named).string());
}

}  // namespace

// An empty result tells the caller to open nothing now. That includes the case where the typed
// prompt has taken over, so the caller need not tell the two apart.
std::optional<std::filesystem::path> open_score_file_dialog(app::AppState& state) {
  const platform::FileFilter filter{"Supported Files",
                                    {"pdf", "zelk", "png", "jpg", "jpeg", "webp", "gif", "bmp", "tiff"}};
  auto& dialogs = file_dialogs(state);
  auto answer = dialogs.open_file("Open File", filter);
  if (!answer) {
    // No chooser could be shown: the path is typed in the program instead.
    app::set_status_text(state, answer.error());
    state.document.open_path_prompt = app::OpenPathPrompt{answer.error(), prompt_start(dialogs, "")};
    return std::nullopt;
  }
  return *answer;
}

// The callbacks are used just for the typed prompt. When the chooser gives an answer, neither is
// called here and the caller must act on the returned value itself; when it gives an error, they
// are stored in the prompt and the caller must not save as well.
platform::DialogAnswer save_file_dialog(
    app::AppState& state, std::string_view title, std::string_view default_name, const platform::FileFilter& filter,
    std::function<void(app::AppState&, toolkit::Context&, const std::filesystem::path&)> save,
    std::function<void(app::AppState&)> cancelled) {
  auto& dialogs = file_dialogs(state);
  auto answer = dialogs.save_file(title, default_name, filter);
  if (!answer) {
    app::SavePathPrompt prompt;
    prompt.why = answer.error();
    prompt.title = std::string(title);
    prompt.typed_path = prompt_start(dialogs, default_name);
    // The filter's first extension goes with the prompt, with its dot: "pdf" becomes ".pdf".
    if (!filter.extensions.empty()) prompt.extension = "." + filter.extensions.front();
    prompt.save = std::move(save);
    prompt.cancelled = std::move(cancelled);
    // Replaces a prompt that is still waiting, whose callbacks are then dropped uncalled.
    state.document.save_path_prompt = std::move(prompt);
  }
  return answer;
}

// Rows that change pages are missing in a read-only room or with the timeline open, and disabled
// without PDF bytes. "Export Score..." is left out altogether without them.
std::vector<MenuEntry> file_menu_entries(app::AppState& state) {
  std::vector<MenuEntry> out;
  MenuEntry open;
  open.label = "Open File...";
  open.shortcut = ctrl_shortcut("O");
  open.action = [](app::AppState& s, toolkit::Context& c) {
    if (auto path = open_score_file_dialog(s)) app::open_document(s, c, *path);
  };
  out.push_back(std::move(open));
  // The library's transfers, carried out by the library's commands.
  const auto library_row = [&out](std::string label, std::string shortcut, std::string_view command) {
    MenuEntry e;
    e.label = std::move(label);
    e.shortcut = std::move(shortcut);
    e.action = [command](app::AppState& s, toolkit::Context& c) { (void)registry::run_command(command, s, c); };
    out.push_back(std::move(e));
  };
  library_row("Import forScore Collection...", ctrl_shortcut("Shift+I"), "forscore import");
  library_row("Export Library\u2026", "", "export library");
  library_row("Import Library\u2026", "", "import library");
  if (!state.document.room_read_only && !registry::timeline_view(state).open) {
    const bool open_score = state.document.pdf_bytes.has_value();
    MenuEntry add;
    add.label = "Add Pages...";
    add.enabled = open_score;
    add.action = [](app::AppState& s, toolkit::Context& c) { (void)registry::run_command("add pages", s, c); };
    out.push_back(std::move(add));
    MenuEntry blank;
    blank.label = "Insert Blank Page...";
    blank.enabled = open_score;
    blank.action = [](app::AppState& s, toolkit::Context& c) {
      (void)registry::run_command("insert blank page", s, c);
    };
    out.push_back(std::move(blank));
  }
  out.push_back(menu_separator_entry());
  MenuEntry save;
  save.label = "Save";
  save.shortcut = ctrl_shortcut("S");
  save.action = [](app::AppState& s, toolkit::Context&) { app::save_annotations(s, false); };
  out.push_back(std::move(save));
  MenuEntry save_as;
  save_as.label = "Save As...";
  save_as.shortcut = ctrl_shortcut("Shift+S");
  save_as.action = [](app::AppState& s, toolkit::Context&) { app::save_annotations(s, true); };
  out.push_back(std::move(save_as));
  MenuEntry export_pdf;
  export_pdf.label = "Export to PDF";
  export_pdf.action = [](app::AppState& s, toolkit::Context& c) { (void)registry::run_command("export pdf", s, c); };
  out.push_back(std::move(export_pdf));
  if (state.document.pdf_bytes) {
    MenuEntry export_score;
    export_score.label = "Export Score...";
    export_score.action = [](app::AppState& s, toolkit::Context& c) {
      (void)registry::run_command("export score", s, c);
    };
    out.push_back(std::move(export_score));
  }
  // Quit is marked to go last but this separator is not, so rows that others add end up between
  // the two once menu_entries() has ordered the menu.
  out.push_back(menu_separator_entry());
  MenuEntry quit;
  quit.label = "Quit";
  quit.shortcut = ctrl_shortcut("Q");
  quit.last = true;  // below the rows the library and the account add
  quit.action = [](app::AppState&, toolkit::Context& c) { c.close_window(); };
  out.push_back(std::move(quit));
  return out;
}

}  // namespace tolvarine::client::chrome
