#include <chrono>
#include <cstdio>
#include <filesystem>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menu_rows.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/library/app_actions.hpp"
#include "tolvarine/client/library/forscore_wizard.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/library/instrument_welcome.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/panel.hpp"
#include "tolvarine/client/library/score_info.hpp"
#include "tolvarine/client/library/setlists.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/library/thumbnails.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/core/library/worker/controller.hpp"

namespace tolvarine::client::library {

void register_library(registry::Registry& r) {
  // The library's worker answers the request at work and ends, and what the
  // library holds unsaved is written: nothing touches the user's folder once
  // the program has gone.
  r.document_step(registry::DocumentMoment::Exit, [](app::AppState& state) {
    auto& controller = app::record_of<library::LibraryState>(state).controller;
    if (!controller) return;
    for (const auto& failure : core::library::close_library(*controller, std::chrono::steady_clock::now()).error_texts)
      std::fprintf(stderr, "[library] %s\n", failure.c_str());
  });

  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  namespace la = core::library::library_action;
  // The library shown over an open score covers it.
  r.board_cover([](const AppState& s) {
    const auto& library = app::record_of<library::LibraryState>(s);
    return library.screen_open && library.controller;
  });
  r.stage("library jobs", [](AppState& s, Context& c, FrameOutputs&) { library::jobs_stage(s, c); });
  // Without a score open the library is the home screen.
  r.stage("home screen", [](AppState& s, Context& c, FrameOutputs&) { library::home_screen(s, c); });
  // While a score is shown the library's window row also holds the setlist
  // bar, when a setlist plays.
  r.window({"library", [](AppState& s, Context& c) {
              if (app::record_of<library::LibraryState>(s).screen_open) library::take_thumbnails(c);
              library::library_window(s, c);
              (void)library::show_setlist_bar(s, c);
            }});
  r.window({"score info", library::score_info_window});
  r.window({"library export", library::library_export_dialog,
            [](const AppState& s) { return app::record_of<library::LibraryState>(s).export_dialog.has_value(); }});
  r.window({"library import", library::library_import_dialog,
            [](const AppState& s) { return app::record_of<library::LibraryState>(s).import_dialog.has_value(); }});
  r.window({"forscore import", library::forscore_wizard_window,
            [](const AppState& s) { return app::record_of<library::LibraryState>(s).forscore_wizard.has_value(); }});
  // The first-run instrument picker, once, before anything else: over the
  // home screen and over a score opened at the first start.
  r.window({"instrument welcome", library::instrument_welcome_step, library::instrument_welcome_open});
  r.stage("instrument welcome", [](AppState& s, Context& c, FrameOutputs&) { library::instrument_welcome_step(s, c); });
  // The Help menu brings the picker back (the instruments kept when it is
  // closed without a choice).
  r.menu_rows(registry::Menu::Help, [](AppState&, Context&, std::vector<chrome::MenuEntry>& out) {
    out.push_back(chrome::menu_row(library::kShowWelcomeLabel, [](AppState& st, Context& c) {
      library::perform_app_action(st, c, core::library::app_action::ShowWelcome{});
    }));
  });
  r.open_handler([](AppState& s, const std::filesystem::path& p) { return library::take_opened_path(s, p); });

  r.command(
      {"score library", [](AppState& s, Context&) {
         if (app::record_of<library::LibraryState>(s).controller)
           app::record_of<library::LibraryState>(s).screen_open = !app::record_of<library::LibraryState>(s).screen_open;
       }});
  r.command({"close score", [](AppState& s, Context&) { library::close_score(s); }});
  r.command({"forscore import", [](AppState& s, Context& c) { library::perform(s, c, la::ImportForscore{}); }});
  r.command({"export library", [](AppState& s, Context& c) { library::perform(s, c, la::ExportLibrary{}); }});
  r.command({"import library", [](AppState& s, Context& c) { library::perform(s, c, la::ImportLibrary{}); }});
  r.command_shortcut({toolkit::Key::I, true, false, "forscore import", false, /*on_home_screen=*/true});
  r.menu_rows(registry::Menu::File, [](AppState& s, Context&, std::vector<chrome::MenuEntry>& out) {
    if (!app::record_of<library::LibraryState>(s).controller) return;
    chrome::MenuEntry e;
    e.label = "Score Library";
    e.tick = app::record_of<library::LibraryState>(s).screen_open;
    e.action = [](AppState& st, Context& c) { (void)registry::run_command("score library", st, c); };
    out.push_back(std::move(e));
    library::close_score_row(s, out);
  });
}

}  // namespace tolvarine::client::library
