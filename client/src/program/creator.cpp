#include "tolvarine/client/program/creator.hpp"
#include "tolvarine/client/board/page_renders.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/account/updates.hpp"
#include "tolvarine/client/app/error_reports.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tips.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/test_driver/driver.hpp"
#include "tolvarine/client/ui/embedded.hpp"
#include "tolvarine/client/ui/fonts/atlas_file.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/window_icon.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/sidecar/file.hpp"
#include "tolvarine/platform/crash/report.hpp"
#include "tolvarine/platform/credentials/file_store.hpp"
#include "tolvarine/platform/folders.hpp"
#include "tolvarine/platform/instance/launch_arguments.hpp"
#include "tolvarine/platform/instance/single_instance.hpp"
#include "tolvarine/platform/links/service.hpp"
#include "tolvarine/platform/test_run/config.hpp"
#include "tolvarine/platform/test_run/session.hpp"

namespace tolvarine::client::program {
namespace fs = std::filesystem;

void migrate_tip_ledger(app::AppState& state) {
  auto& config = state.history.config;
  if (config.tip_ledger_migrated) return;
  config.tip_ledger_migrated = true;
  if (!config.show_tip_bar) {
    const char* const names[] = {"main", "music", "violin", "guitar", "piano", "favorites"};
    for (std::uint8_t context = 0; context < 6; ++context) {
      auto tips = chrome::tips_for_context(context, {});
      config.tip_ledger[names[context]].seen = std::set<std::string>(tips.begin(), tips.end());
    }
    config.show_tip_bar = true;
    app::record_of<records::ToolbarState>(state).show_tip_bar = true;
  }
  (void)core::save_history_config(state.history);
}

std::optional<std::string> launch_path_notice(std::span<const std::string> arguments) {
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (argument.empty() || argument.starts_with("-")) continue;  // options, -psn_
    if (platform::launch_file_argument(argument) || platform::launch_room_link_argument(argument)) continue;
    fs::path candidate;
    if (base::is_valid_utf8(argument) && argument.starts_with("file://"))
      candidate = platform::percent_decode_text(argument.substr(7));
    else if (argument.find("://") != std::string_view::npos) continue;  // a link, not a path
    else candidate = std::string(argument);
    std::error_code ec;
    const bool exists = fs::exists(candidate, ec);
    const std::string named = base::utf8_lossy(candidate.string());
    return "Could not open " + named + (exists ? ": it is not a file" : ": the file does not exist");
  }
  return std::nullopt;
}

bool open_first_local(app::AppState& state, toolkit::Context& context, const std::vector<fs::path>& paths) {
  for (const auto& path : paths) {
    app::open_document(state, context, path);
    if (app::is_local(state.document) && state.document.path == path) {
      state.document.markup_undo->clear();
      return true;
    }
  }
  return false;
}

void reopen_newest_item(app::AppState& state, toolkit::Context& context) {
  const auto& items = state.history.config.items;
  if (items.empty()) return;
  const auto item = items.front();
  if (item.zoom_factor) state.document.zoom = *item.zoom_factor;
  if (item.item_type == core::HistoryItemType::RemoteRoom) {
    // Entering the room is the frame loop's (once signed in); nothing opens
    // at start.
    app::record_of<room_link::RoomsState>(state).pending_room_request = room_link::JoinRoomRequest{item.id};
    return;
  }
  // A recent item that is gone, or is no longer a plain file, opens nothing.
  auto bytes = base::read_regular_file(item.id, app::kMaxOpenedFileSize);
  if (!bytes) return;
  auto& d = state.document;
  d.path = item.id;
  board::start_page_render_worker(state, context, std::move(*bytes));
  app::load_annotation_file(state, d.path);
  d.source = app::LocalDocument{};
}

std::unique_ptr<Shell> app_creator(toolkit::CreationContext& creation, core::LoadedSettings settings,
                                   std::span<const std::string> arguments) {
  auto& context = creation.context;
  app::AppState state = app::construct_app_state(std::move(settings),
                                                 platform::credential_store_from_env(platform::process_environment()));
  // The crash hook of this process (none in a test) writes beside the
  // reports an earlier crash left; they go out now, as the user lets them.
  const fs::path crash_file = platform::crash_report_path();
  app::start_crash_reports(state, crash_file.empty() ? fs::path() : crash_file.parent_path());
  // What loading the settings file found (a file kept aside, names of a newer
  // version), once; an opened document's own line may follow it.
  if (!state.history.notice.empty()) app::set_status_text(state, state.history.notice);
  // The tip bar's one-time migration reads the bars' flags and may turn the
  // tip bar on; the rest of the layout follows it.
  records::apply_toolbar_prefs(app::record_of<records::ToolbarState>(state), state.history.config);
  migrate_tip_ledger(state);
  records::apply_layout_prefs(app::record_of<records::ToolbarState>(state), state.history.config);

  auto repaint = context.repaint_handle();
  platform::open_queues().set_repaint([repaint] { repaint.request_repaint(); });

  std::vector<fs::path> paths = platform::drain_open_queue();
  for (auto& p : platform::collect_command_line_files(arguments)) paths.push_back(std::move(p));
  if (!open_first_local(state, context, paths)) {
    reopen_newest_item(state, context);
    // A path named on the command line that is not there is said so.
    if (auto notice = launch_path_notice(arguments)) app::set_status_text(state, std::move(*notice));
  }
  // Nothing opening: the home screen comes first, drawn still.
  if (std::holds_alternative<app::NoDocument>(state.document.source)) library::skip_reveal(context);
  // The theme and its fonts once the score is opening: its first page is
  // drawn while the font atlas is built.
  ui::apply_app_theme(context, state.history.config.theme);
  std::printf("[Quillomet] GUI application state initialized. Rendering window...\n");
  std::fflush(stdout);
  auto shell = std::make_unique<Shell>(std::move(state));
  // The first update check, for the state where it now lives; the frame
  // repeats it every four hours.
  account::start_update_check(shell->state(), context);
  return shell;
}

int client_main() {
  auto env = platform::process_environment();
  auto arguments = platform::process_arguments();
  auto folders = platform::program_folders(platform::FolderEnvironment::from_process());
  // A crash leaves its report here, sent at once or at the next start.
  platform::install_crash_panic_hook(folders.state / "crash-reports");
  auto choice = platform::test_driver_config_from_env(env, arguments, platform::sync_server_url(env));
  if (auto* error = std::get_if<std::string>(&choice)) {
    std::fprintf(stderr, "[CROSS_TEST_FAILURE] config: %s\n", error->c_str());
    return 2;
  }
  // A test run keeps its settings and session in a fresh folder of its own.
  std::optional<platform::CrossTestConfig> test_config;
  if (auto* config = std::get_if<platform::CrossTestConfig>(&choice)) {
    platform::apply_dir_overrides(folders.temp);
    if (config->headless) return test_driver::run_headless(std::move(*config));
    test_config = std::move(*config);
  }

  // A windowed test session ("--test-session"): settings, session and
  // credentials in a fresh folder of the run's own, never the user's, and
  // the local test services allowed (a plain ws:// one among them).
  std::shared_ptr<const fs::path> session_folder;
  if (!test_config && std::find(arguments.begin(), arguments.end(), kTestSessionArgument) != arguments.end())
    session_folder = std::make_shared<const fs::path>(platform::test_session_dir(folders.temp, env));

  toolkit::NativeOptions options;
  options.icon = ui::decode_window_icon(ui::embedded_window_icon());
  options.state_folder = folders.state;
  // A test's window that only events and the program's own requests wake.
  options.idle_until_woken = env("TOLVARINE_IDLE_UNTIL_WOKEN").value_or("") == "1";

  // A later start brings the running program forward, so that one profile's
  // library is written by one program; a test run has folders of its own.
  const auto empty_start = test_config || session_folder ? platform::EmptyStart::run_beside
                                                         : platform::EmptyStart::come_forward;
  static platform::InstanceStart instance = platform::ensure_single_instance(
      platform::instance_folder(folders), platform::hand_off_items(arguments), platform::open_queues(), empty_start);
  if (instance.role == platform::InstanceRole::HandedOver) return 0;
  // The font atlas is built beside the window's set-up (the window system
  // and the OpenGL driver take about as long), or loaded from the state
  // folder where an earlier start kept it, and done before the widget
  // context exists. A built one is kept there for the next start, written
  // while the first frames are drawn (and waited for at the end).
  auto fonts = std::async(std::launch::async, [state = folders.state] {
    return ui::prepare_fonts(ui::build_font_definitions(), 15.0f, state);
  });
  std::shared_ptr<ui::PreparedFonts> prepared;
  std::future<void> atlas_kept;
  options.before_context = [&] {
    prepared = fonts.get();
    if (auto write = ui::take_atlas_file_write(*prepared))
      atlas_kept = std::async(std::launch::async, [write = std::move(*write)] { (void)ui::write_atlas_file(write); });
  };

  std::printf("[Quillomet] Launching Desktop App window with %s backend...\n", toolkit::kRendererName);
  std::fflush(stdout);
  auto ran = toolkit::run_native(kAppName, std::move(options), [&](toolkit::CreationContext& creation) {
    if (session_folder) {
      const fs::path settings = *session_folder / "history.json";
      const bool fresh = !fs::exists(settings);
      core::LoadedSettings loaded = core::load_history_config(settings);
      std::error_code ec;
      fs::create_directories(*session_folder / "credentials", ec);  // a failure shows when the store is used
      // Nobody answers the first-run instrument picker of a fresh run.
      if (fresh) loaded.config.instrument_onboarding_seen = true;
      ui::offer_prepared_fonts(creation.context, std::move(prepared));
      auto shell = app_creator(creation, std::move(loaded), arguments);
      app::AppState& state = shell->state();
      state.credentials = std::make_unique<platform::FileCredentialStore>(*session_folder / "credentials",
                                                                          std::nullopt);
      state.test_session_folder = session_folder;
      state.test_session = true;
      return std::unique_ptr<toolkit::App>(std::move(shell));
    }
    ui::offer_prepared_fonts(creation.context, std::move(prepared));
    auto shell = app_creator(creation, core::settings_path_and_load(), arguments);
    if (test_config) test_driver::install_test_driver(shell->state(), std::move(*test_config));
    return std::unique_ptr<toolkit::App>(std::move(shell));
  });
  if (!ran) {
    std::fprintf(stderr, "Error: %s\n", ran.error().c_str());
    return 1;
  }
  return 0;
}

}  // namespace tolvarine::client::program
