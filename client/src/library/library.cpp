#include "tolvarine/client/library/library.hpp"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/library/app_actions.hpp"
#include "tolvarine/client/library/forscore_wizard.hpp"
#include "tolvarine/client/library/model.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/score_map/score_map.hpp"
#include "tolvarine/core/library/archive/archive.hpp"
#include "tolvarine/core/library/forscore/bridge.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/worker/beside_frame.hpp"
#include "tolvarine/core/library/worker/samples.hpp"
#include "tolvarine/platform/desktop/file_dialogs.hpp"
#include "tolvarine/platform/desktop/open_with.hpp"
#include "tolvarine/render/library/first_page_text.hpp"

namespace tolvarine::client::library {
namespace fs = std::filesystem;
namespace cl = core::library;
namespace la = cl::library_action;
using app::AppState;
using toolkit::Context;

namespace {

// The score "Copy to Room" opened, until it is the open score; kept in the
// toolkit's memory under this id.
constexpr const char* kPendingRoomCopyId = "library_pending_room_copy";

std::optional<fs::path>& pending_room_copy(Context& context) {
  return context.memory().data<std::optional<fs::path>>(ImHashStr(kPendingRoomCopyId));
}

// Whether the library screen picks the score of a new room.
bool& picking_flag(Context& context) { return context.memory().data<bool>(ImHashStr("library_picking_room_score")); }

std::string shown(const fs::path& p) { return base::utf8_lossy(p.native()); }

// While one archive import runs, another import and an export (which would
// read the library halfway through its merge) wait: the status line says so.
bool refused_while_importing(AppState& state) {
  const auto& d = app::record_of<library::LibraryState>(state).import_dialog;
  if (!d || !std::holds_alternative<ArchiveImporting>(d->phase)) return false;
  app::set_status_text(state, "One library is still being imported. Try again when it has finished.");
  return true;
}

platform::FileFilter filter_of(std::string_view name, std::span<const std::string_view> extensions) {
  platform::FileFilter f{std::string(name), {}};
  for (auto e : extensions) f.extensions.emplace_back(e);
  return f;
}

// The window's side of the library's gestures.
class ProgramHost final : public cl::LibraryActionHost {
 public:
  ProgramHost(AppState& state, Context& context) : s_(state), c_(context) {}

  bool scripted_test() const override { return s_.test_session || s_.headless || s_.test_driver_active; }
  void set_status(std::string text) override { app::set_status_text(s_, std::move(text)); }
  void open_document(fs::path path) override {
    if (app::is_room(s_.document)) {
      s_.document.pending_open_path = std::move(path);
      return;
    }
    app::open_document(s_, c_, path);
    if (app::is_local(s_.document)) s_.document.markup_undo->clear();
    // The score is what the user wants to see now.
    if (current_document()) app::record_of<library::LibraryState>(s_).screen_open = false;
  }
  std::optional<fs::path> current_document() const override {
    if (!app::is_local(s_.document) || s_.document.path.empty()) return std::nullopt;
    return s_.document.path;
  }
  // Also while the score waits for the question whether to leave the room.
  bool document_load_pending() const override {
    return s_.document.converting_picture || s_.document.pending_annotation_open.has_value() ||
           s_.document.pending_open_path.has_value();
  }
  void forget_current_document() override { app::close_document(s_); }
  bool room_joined() const override { return app::is_room(s_.document); }

  std::vector<fs::path> choose_open_files(std::string_view filter,
                                          std::span<const std::string_view> extensions) override {
    std::vector<fs::path> out;
    if (auto p = choose_open_file(filter, extensions)) out.push_back(std::move(*p));
    return out;
  }
  std::optional<fs::path> choose_open_file(std::string_view filter,
                                           std::span<const std::string_view> extensions) override {
    auto answer = chrome::file_dialogs(s_).open_file("Open", filter_of(filter, extensions));
    if (!answer) {
      set_status(answer.error());
      return std::nullopt;
    }
    return *answer;
  }
  std::optional<fs::path> choose_folder() override {
    auto answer = chrome::file_dialogs(s_).open_folder("Link Folder Root");
    if (!answer) {
      set_status(answer.error());
      return std::nullopt;
    }
    return *answer;
  }
  // Without a chooser the path is typed in the program, and the bytes are
  // saved once it is given.
  void save_with_dialog(std::string_view default_name, std::string_view filter, std::string_view extension,
                        SaveWriter write) override {
    const std::string_view one[] = {extension};
    auto answer = chrome::save_file_dialog(
        s_, "Save", default_name, filter_of(filter, one),
        [write](AppState& s, Context&, const fs::path& typed) { app::set_status_text(s, write(typed)); });
    if (!answer) return set_status(answer.error());
    if (*answer) set_status(write(**answer));
  }
  void reveal_path(const fs::path& path) override {
    std::error_code ec;
    const fs::path folder = fs::is_directory(path, ec) ? path : path.parent_path();
    if (auto opened = platform::open_with_default_handler(shown(folder)); !opened)
      set_status("Could not show " + shown(folder) + ": " + opened.error());
  }

  void note_opened_score(const fs::path& path) override {
    if (app::record_of<library::LibraryState>(s_).controller)
      cl::record_score_opened(*app::record_of<library::LibraryState>(s_).controller, path);
  }
  void end_welcome_browse() override {}
  void set_pending_page_jump(std::optional<std::uint64_t> page) override {
    app::record_of<library::LibraryState>(s_).pending_page = page;
  }
  // The score just opened from the library: its part map, or the analysis
  // that makes one, once the check of its staves (not begun yet: the score
  // has just opened) has answered. A score waiting for the question whether
  // to leave the room is not open: the room's score is never split for it.
  void request_part_map() override {
    if (!s_.document.pending_open_path) app::record_of<score_map::ScoreMapRecord>(s_).split_after_check = true;
  }
  void set_pending_room_copy(std::optional<fs::path> path) override { pending_room_copy(c_) = std::move(path); }
  void select_library(std::string id) override {
    app::record_of<library::LibraryState>(s_).screen.library_id = id == cl::kDefaultLibraryId
                                                                      ? std::nullopt
                                                                      : std::optional(std::move(id));
  }
  void select_setlist(std::string id) override {
    app::record_of<library::LibraryState>(s_).screen.selected_setlist = std::move(id);
  }
  void clear_inspected_score() override { app::record_of<library::LibraryState>(s_).screen.pending_removal.reset(); }
  void reset_library_view() override {
    reset_view_state(app::record_of<library::LibraryState>(s_).screen.choices, {}, std::nullopt);
  }
  void ask_reset_samples() override { app::record_of<library::LibraryState>(s_).screen.confirm_sample_reset = true; }
  void show_export_dialog(std::uint64_t score_count, std::uint64_t setlist_count) override {
    if (refused_while_importing(s_)) return;
    app::record_of<library::LibraryState>(s_).export_dialog = ArchiveExportDialog{score_count, setlist_count, true};
  }
  void begin_forscore_import(fs::path path) override { start_forscore_import(s_, path); }
  void start_library_import(fs::path path) override {
    auto& lib = app::record_of<library::LibraryState>(s_);
    if (!lib.controller || refused_while_importing(s_)) return;
    lib.import_dialog = ArchiveImportDialog{path, ArchiveReading{}, false};
    if (!cl::send_archive_check_request(*lib.controller, path)) lib.import_dialog.reset();
  }

  // The rooms' own gestures.
  void enter_room(std::string code) override {
    perform_app_action(s_, c_, cl::app_action::JoinRecentRoom{std::move(code)});
  }
  void show_room_info(std::string code) override {
    perform_app_action(s_, c_, cl::app_action::ShowRoomInfo{std::move(code)});
  }
  // The library's room search and room details are not reached from here.
  void search_rooms(std::string) override {}
  void send_room_info(std::string, core::RoomInfo) override {}

 private:
  AppState& s_;
  Context& c_;
};

void show_reports(AppState& state, const std::vector<std::string>& texts) {
  if (texts.empty()) return;
  std::string joined;
  for (const auto& t : texts) {
    if (!joined.empty()) joined += '\n';
    joined += t;
  }
  std::fprintf(stderr, "[library] %s\n", joined.c_str());
  app::set_status_text(state, std::move(joined));
}

// The worker's answers go to the open forScore window when they are for it;
// a reading no window waits for is dropped with its staged copy, and a
// finished import is told in the status line either way.
void apply_forscore_event(AppState& state, cl::ForscoreEvent& event) {
  auto& c = *app::record_of<library::LibraryState>(state).controller;
  auto& w = app::record_of<library::LibraryState>(state).forscore_wizard;
  if (auto* opened = std::get_if<cl::ForscoreOpenedEvent>(&event)) {
    if (!w || w->phase != ForscoreImportPhase::Reading || !cl::same_path(w->source_path, opened->container)) {
      cl::discard_forscore_staging(c, opened->container);
      return;
    }
    if (!opened->import) cl::discard_forscore_staging(c, opened->container);
    apply_forscore_preview(*w, std::move(opened->import));
    return;
  }
  auto& imported = std::get<cl::ForscoreImportedEvent>(event);
  app::set_status_text(state, imported.result ? cl::import_summary_text(*imported.result) : imported.result.error());
  if (!w || w->phase != ForscoreImportPhase::Importing) return;
  if (imported.result) {
    w->report = std::move(*imported.result);
    w->phase = ForscoreImportPhase::Done;
  } else {
    w->failure = std::move(imported.result).error();
    w->phase = ForscoreImportPhase::Failed;
  }
}

// True when the event was a transfer's end the status line or a dialog took.
void apply_archive_event(AppState& state, cl::ArchiveEvent& event) {
  auto& lib = app::record_of<library::LibraryState>(state);
  if (auto* exported = std::get_if<cl::LibraryArchiveExported>(&event)) {
    if (!exported->summary) app::set_status_text(state, "Could not export the library: " + exported->summary.error());
    else
      app::set_status_text(state, export_summary_text(*exported->summary) + " Saved " + shown(exported->destination));
    return;
  }
  if (auto* checked = std::get_if<cl::LibraryArchiveChecked>(&event)) {
    auto& d = lib.import_dialog;
    if (!d || !std::holds_alternative<ArchiveReading>(d->phase) || !cl::same_path(d->archive_path, checked->archive))
      return;
    if (checked->preview) d->phase = std::move(*checked->preview);
    else d->phase = ArchiveFailed{checked->preview.error()};
    return;
  }
  auto& imported = std::get<cl::ArchiveImportedEvent>(event);
  auto& d = lib.import_dialog;
  if (d && std::holds_alternative<ArchiveImporting>(d->phase)) {
    if (imported.summary) d->phase = std::move(*imported.summary);
    else d->phase = ArchiveFailed{imported.summary.error()};
    return;
  }
  app::set_status_text(state,
                       imported.summary ? archive_import_summary_text(*imported.summary) : imported.summary.error());
}

// The scores the lists asked about go to one check on a worker; its answers
// are kept by score id, and frames keep coming while one runs.
void split_probe_step(LibraryState& lib, Context& context) {
  auto& queue = lib.screen.split_probe_queue;
  if (!queue.empty()) {
    std::vector<core::LibraryProbeEntry> entries;
    for (auto& [id, path] : queue) entries.push_back({std::move(id), std::move(path)});
    queue.clear();
    lib.split_probes.push_back(score_map::start_library_split_probe(std::move(entries)));
  }
  std::erase_if(lib.split_probes, [&](auto& probe) {
    while (true) {
      auto answer = probe.try_recv();
      if (!answer) return answer.error() == base::RecvError::Disconnected;
      lib.screen.split_probe_results[answer->first] = answer->second;
    }
  });
  if (!lib.split_probes.empty()) context.request_repaint_after(std::chrono::milliseconds(250));
}

// A score that has just opened, from anywhere, is what the user looks at.
// A score opened from a file is noted in the library: in its own record, or
// in the record of its annotation file; a PDF from outside the library is
// added through the worker, and noted once its record is in.
void note_opened_document(LibraryState& lib, const fs::path& path) {
  auto& c = *lib.controller;
  if (cl::record_score_opened(c, path) || cl::record_score_opened(c, cl::with_extension(path, "zelk"))) return;
  std::error_code ec;
  if (!cl::equals_ignoring_ascii_case(path.extension().string(), ".pdf") || !fs::is_regular_file(path, ec)) return;
  if (cl::send_library_request(c, path, std::nullopt)) lib.opened_being_added = path;
}

void follow_opened_document(AppState& state) {
  auto& lib = app::record_of<library::LibraryState>(state);
  std::optional<fs::path> current;
  if (!std::holds_alternative<app::NoDocument>(state.document.source)) current = state.document.path;
  if (current == lib.document_seen) return;
  lib.document_seen = current;
  if (current) lib.screen_open = false;
  if (current && lib.controller && app::is_local(state.document)) note_opened_document(lib, *current);
}

// The opened PDF the worker added counts as opened. It goes without a word:
// the status line keeps what the opening said (a damaged file's warning).
void note_added_opened_score(LibraryState& lib, cl::LibraryPollOutcome& outcome) {
  if (!lib.opened_being_added) return;
  auto& c = *lib.controller;
  auto& added = outcome.added_score_ids;
  // Looked up together: a large import adds many while the library is large.
  const std::vector<const cl::ScoreRecord*> records = cl::find_score_records(c, added);
  for (std::size_t i = 0; i < added.size(); ++i)
    if (const cl::ScoreRecord* s = records[i]; s && cl::same_path(s->file_path, *lib.opened_being_added)) {
      (void)cl::record_score_opened(c, *lib.opened_being_added);
      lib.opened_being_added.reset();
      added.erase(added.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  // Refused, or already in the library by its contents: nothing comes.
  if (c.worker && c.worker->pending != 0) return;
  if (outcome.duplicates_skipped != 0) --outcome.duplicates_skipped;
  lib.opened_being_added.reset();
}

void take_focus_events(AppState& state, const Context& context) {
  for (const auto& e : context.input().events)
    if (const auto* f = std::get_if<toolkit::FocusEvent>(&e))
      app::record_of<library::LibraryState>(state).window_focused = f->focused;
}

std::string join_english(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i != 0) out += i + 1 == parts.size() ? " and " : ", ";
    out += parts[i];
  }
  return out;
}

}  // namespace

std::string count_text(std::uint64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string export_summary_text(const cl::ArchiveExportSummary& s) {
  // The scores are always named; setlists and annotation files only when
  // some were written.
  std::vector<std::string> parts{count_text(s.score_count, "score", "scores")};
  if (s.setlist_count != 0) parts.push_back(count_text(s.setlist_count, "setlist", "setlists"));
  if (s.annotation_count != 0) parts.push_back(count_text(s.annotation_count, "annotation file", "annotation files"));
  std::string out = "Exported " + join_english(parts) + ".";
  if (const std::uint64_t n = s.skipped.size(); n != 0)
    out += " " + count_text(n, "score", "scores") + " could not be read and " + (n == 1 ? "was" : "were") +
           " left out.";
  return out;
}

std::string archive_import_summary_text(const cl::ArchiveImportSummary& s) {
  std::vector<std::string> sentences;
  std::vector<std::string> parts;
  if (!s.added.empty()) parts.push_back(count_text(s.added.size(), "score", "scores"));
  if (s.added_setlists != 0) parts.push_back(count_text(s.added_setlists, "setlist", "setlists"));
  if (!parts.empty()) sentences.push_back("Added " + join_english(parts) + ".");
  if (s.updated_scores != 0)
    sentences.push_back("Updated " + count_text(s.updated_scores, "score", "scores") + " already in your library.");
  if (sentences.empty()) {
    if (s.unchanged_scores == 0) sentences.emplace_back("Nothing was imported.");
    else if (s.unchanged_scores == 1) sentences.emplace_back("Nothing new: that score was already in your library.");
    else
      sentences.push_back("Nothing new: all " + std::to_string(s.unchanged_scores) +
                          " scores were already in your library.");
  }
  if (s.annotations_failed != 0)
    sentences.push_back(count_text(s.annotations_failed, "annotation file", "annotation files") +
                        " could not be read.");
  if (s.scores_skipped != 0)
    sentences.push_back(std::to_string(s.scores_skipped) + (s.scores_skipped == 1 ? " score was" : " scores were") +
                        " damaged and skipped.");
  if (const std::size_t n = s.not_copied.size(); n != 0)
    sentences.push_back(count_text(n, "score", "scores") + " could not be copied and " + (n == 1 ? "was" : "were") +
                        " left out: " + s.not_copied.front() + (n == 1 ? "." : " (and others)."));
  // The user's own annotation files that the archive's replaced stay beside
  // them; say where.
  if (!s.kept_aside.empty())
    sentences.push_back("Your replaced annotation " +
                        std::string(s.kept_aside.size() == 1 ? "file was" : "files were") + " kept beside " +
                        (s.kept_aside.size() == 1 ? "it" : "them") + ".");
  std::string out;
  for (const auto& t : sentences) out += (out.empty() ? "" : " ") + t;
  return out;
}

std::optional<fs::path> library_data_root(const AppState& state) {
  if (state.history.path.empty()) return std::nullopt;
  return app::settings_folder(state.history.path);
}

namespace {

void seed_samples(cl::LibraryController& c) {
  if (auto seeded = cl::seed_samples_if_empty(c); !seeded)
    c.reports.push_back("Could not add the sample scores: " + seeded.error());
}

// The library of the signed-in account (by its e-mail address), or this
// computer's own while nobody is signed in. Another library starts afresh
// on the screens: nothing typed or chosen for the previous one carries over,
// its setlist stops playing, its dialogs close, and its watched folders are
// looked at again.
void follow_account(AppState& state) {
  auto& lib = app::record_of<library::LibraryState>(state);
  const core::SessionReply* session = account::signed_in(state);
  lib.owner_identity = session ? std::optional<std::string>(session->email) : std::nullopt;
  auto& c = *lib.controller;
  if (!cl::switch_library_owner(c, lib.owner_identity)) return;
  lib.screen = LibraryScreenState{};
  lib.play_queue.reset();
  lib.export_dialog.reset();
  lib.import_dialog.reset();
  lib.resync.resync_pending = true;
  seed_samples(c);
}

}  // namespace

void start_library(AppState& state, Context& context) {
  auto& lib = app::record_of<library::LibraryState>(state);
  if (lib.start_tried) return;
  lib.start_tried = true;
  const auto root = library_data_root(state);
  if (!root) return;
  cl::LibraryWorkerServices services;
  services.first_page_text = render::library_first_page_text();
  lib.controller = cl::new_library_controller(*root, lib.owner_identity, std::nullopt, std::move(services));
  auto& c = *lib.controller;
  const auto repaint = context.repaint_handle();
  c.repaint = [repaint] { repaint.request_repaint(); };
  seed_samples(c);
}

// Once the score "Copy to Room" opened is the open score, a room is made for
// it (the rooms' "create room", which waits for a sign-in when nobody is
// signed in). A score that did not open (the user stayed in the room, or
// another score opened) is forgotten.
void room_copy_step(AppState& state, Context& context) {
  auto& pending = pending_room_copy(context);
  if (!pending) return;
  const auto& d = state.document;
  if (d.pending_open_path || d.converting_picture || d.pending_annotation_open) return;
  const fs::path path = std::move(*pending);
  pending.reset();
  if (app::is_local(d) && (cl::same_path(d.path, path) || cl::same_path(d.path, cl::with_extension(path, "pdf"))))
    (void)registry::run_command("create room", state, context);
}

void jobs_stage(AppState& state, Context& context) {
  start_library(state, context);
  take_focus_events(state, context);
  follow_opened_document(state);
  auto& lib = app::record_of<library::LibraryState>(state);
  if (!lib.screen_open) picking_flag(context) = false;
  lib.screen.choices.room_copy_available = app::is_room(state.document);
  room_copy_step(state, context);
  if (!lib.controller) return;
  auto& c = *lib.controller;
  if (!c.repaint) {
    const auto repaint = context.repaint_handle();
    c.repaint = [repaint] { repaint.request_repaint(); };
  }
  const auto now = std::chrono::steady_clock::now();
  follow_account(state);
  cl::resync_watched_roots_on_focus(c, lib.resync, lib.screen_open, lib.window_focused, now);
  cl::LibraryPollOutcome outcome = cl::poll_library_results(c, now);
  note_added_opened_score(lib, outcome);
  if (c.worker && c.worker->pending != 0) context.request_repaint_after(std::chrono::milliseconds(150));
  if (!c.applying.empty()) context.request_repaint();  // the next slice of a sync

  split_probe_step(lib, context);
  for (auto& e : outcome.forscore_events) apply_forscore_event(state, e);
  for (auto& e : outcome.archive_events) apply_archive_event(state, e);
  show_reports(state, outcome.error_texts);
  if (outcome.error_texts.empty() && outcome.archive_events.empty() && outcome.forscore_events.empty()) {
    const std::size_t n = outcome.added_score_ids.size();
    if (n != 0) app::set_status_text(state, "Added " + count_text(n, "score", "scores") + " to your library");
    else if (outcome.duplicates_skipped != 0)
      app::set_status_text(state, "Already in your library: " +
                                      count_text(outcome.duplicates_skipped, "score", "scores") + " not added again");
  }

  // An import's outcome names each score it placed: freeing 100,000 names
  // held the frame a tenth of a second, so a large one is freed beside it.
  if (outcome.added_score_ids.size() > 256 || !outcome.forscore_events.empty() || !outcome.archive_events.empty())
    cl::release_beside_frame(std::make_shared<cl::LibraryPollOutcome>(std::move(outcome)));

  // The page the opened score was asked at, once its pages are known.
  if (lib.pending_page && *lib.pending_page < state.document.page_sizes.size()) {
    state.document.current_page = *lib.pending_page;
    app::record_of<records::BoardRecord>(state).scroll_to_page = *lib.pending_page;
    lib.pending_page.reset();
  }
}

void perform(AppState& state, Context& context, cl::LibraryAction action) {
  auto& lib = app::record_of<library::LibraryState>(state);
  if (!lib.controller) return;
  // The score picked for a new room opens as the room's score.
  if (const auto* open = std::get_if<la::OpenScore>(&action); open && picking_flag(context)) {
    picking_flag(context) = false;
    action = la::CopyToRoom{open->score_id};
  }
  ProgramHost host(state, context);
  cl::perform_library_action(*lib.controller, host, lib.play_queue, std::move(action));
}

void step_play_queue(AppState& state, Context& context, int delta) {
  auto& lib = app::record_of<library::LibraryState>(state);
  if (!lib.play_queue) return;
  cl::PlayQueue queue = *lib.play_queue;
  if (delta < 0 && queue.index == 0) return;
  if (delta > 0 && !cl::has_next_entry(queue)) return;
  queue.index = delta < 0 ? queue.index - 1 : queue.index + 1;
  ProgramHost host(state, context);
  cl::start_play_queue(host, lib.play_queue, std::move(queue));
}

bool take_opened_path(AppState& state, const fs::path& path) {
  auto& lib = app::record_of<library::LibraryState>(state);
  if (!lib.controller) return false;
  auto& c = *lib.controller;
  switch (cl::route_opened_path(path)) {
    case cl::OpenedPathRoute::Document: return false;
    case cl::OpenedPathRoute::LibraryArchive: {
      if (refused_while_importing(state)) return true;
      lib.import_dialog = ArchiveImportDialog{path, ArchiveReading{}, false};
      if (!cl::send_archive_check_request(c, path)) lib.import_dialog.reset();
      return true;
    }
    case cl::OpenedPathRoute::ForscoreImport: start_forscore_import(state, path); return true;
    case cl::OpenedPathRoute::ZipOfPdfs:
      if (cl::send_library_import_request(c, path))
        app::set_status_text(state, "Importing " + shown(path.filename()) + "\u2026");
      return true;
  }
  return false;
}

namespace {

// Sends the library's export into the archive at `target`.
void export_library_to(AppState& state, fs::path target, bool annotations) {
  auto& lib = app::record_of<library::LibraryState>(state);
  if (!lib.controller || refused_while_importing(state)) return;
  if (!cl::is_tvlib_path(target)) target.replace_extension("tvlib");
  app::set_status_text(state, "Exporting your library\u2026");
  cl::send_archive_export_request(*lib.controller, target, annotations);
}

}  // namespace

void finish_export_dialog(AppState& state, Context&, ExportChoice choice) {
  auto& lib = app::record_of<library::LibraryState>(state);
  if (!lib.export_dialog) return;
  const bool annotations = lib.export_dialog->include_annotations;
  lib.export_dialog.reset();
  if (choice != ExportChoice::Export || !lib.controller) return;
  std::optional<fs::path> target;
  if (state.test_session || state.headless || state.test_driver_active) {
    target = lib.test_export_path;
  } else {
    // Without a chooser the path is typed in the program, and the export
    // starts once it is given.
    auto answer = chrome::save_file_dialog(
        state, "Save", "Tolvarine Library.tvlib", platform::FileFilter{"Tolvarine library", {"tvlib"}},
        [annotations](AppState& s, Context&, const fs::path& typed) { export_library_to(s, typed, annotations); });
    if (!answer) return app::set_status_text(state, answer.error());
    target = *answer;
  }
  if (target) export_library_to(state, *target, annotations);
}

void show_library_scope(AppState& state, LibraryScope scope) {
  if (app::is_local(state.document)) app::close_document(state);
  else if (app::is_room(state.document)) app::set_status_text(state, std::string(kLibraryInRoomText));
  app::record_of<library::LibraryState>(state).screen_open = true;
  app::record_of<library::LibraryState>(state).screen.scope = scope;
}

void pick_score_for_new_room(AppState& state, Context& context) {
  auto& lib = app::record_of<library::LibraryState>(state);
  show_library_scope(state, LibraryScope::Library);
  if (lib.controller)
    set_mode(lib.screen.choices, panel_model(lib, lib.screen.choices).folder_tree, LibraryMode::AllScores);
  picking_flag(context) = true;
}

bool picking_room_score(Context& context) { return picking_flag(context); }

void room_from_opened_score(Context& context, const fs::path& path) { pending_room_copy(context) = path; }

bool can_start_room(const cl::ScoreRecord& score) { return !score.missing && !score.is_sample; }

void finish_import_dialog(AppState& state, ImportDialogAction action) {
  auto& lib = app::record_of<library::LibraryState>(state);
  if (!lib.import_dialog) return;
  switch (action) {
    case ImportDialogAction::Cancel:
    case ImportDialogAction::Close: lib.import_dialog.reset(); return;
    case ImportDialogAction::Import:
      if (std::holds_alternative<cl::ArchivePreview>(lib.import_dialog->phase) && lib.controller &&
          cl::send_archive_import_request(*lib.controller, lib.import_dialog->archive_path,
                                          lib.import_dialog->take_archive))
        lib.import_dialog->phase = ArchiveImporting{};
      return;
    case ImportDialogAction::ViewInLibrary:
      lib.import_dialog.reset();
      show_library_scope(state, LibraryScope::Library);
      return;
  }
}

}  // namespace tolvarine::client::library
