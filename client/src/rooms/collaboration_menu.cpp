/*
 * Builds the collaboration menu for the current document. Whether the user has joined, hosts or
 * presents decides which rows are enabled; rows are never left out, so the menu keeps its shape.
 * Choosing one runs a registry command by name.
 */
#include "tolvarine/client/rooms/collaboration_menu.hpp"

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/core/room/metadata.hpp"

namespace tolvarine::client::rooms {

namespace {

chrome::MenuEntry command_row(const char* label, const char* shortcut, bool enabled, const char* command) {
  chrome::MenuEntry e;
  e.label = label;
  e.shortcut = shortcut;
  e.enabled = enabled;
  // Captures the pointer and not the text, so command must outlive the entry, as the literals
  // passed below do.
  e.action = [command](app::AppState& s, toolkit::Context& c) { (void)registry::run_command(command, s, c); };
  return e;
}

}  // namespace

std::vector<chrome::MenuEntry> collaboration_menu_entries(const app::AppState& state) {
  const auto& d = state.document;
  const bool joined = app::is_room(d) && app::record_of<room_link::RoomsState>(state).live.link.joined();
  const bool hosts = joined && d.room_host;
  // The presenter key names the user byte for byte (no case folding).
  bool presents = false;
  // With an empty username presents stays false, even if the stored presenter id is empty too.
  if (joined && d.markup_doc)
    if (const auto presenter = core::read_active_presenter_id(*d.markup_doc))
      presents = !state.history.config.username.empty() && *presenter == state.history.config.username;
  std::vector<chrome::MenuEntry> out;
  // Enabled for a local document too, but not for a joined user who is not the host.
  out.push_back(command_row("Share Room", "Ctrl+Shift+H", app::is_local(d) || hosts, "share panel"));
  out.push_back(command_row("Send Rehearsal Recap...", "", hosts, "lesson recap"));
  out.push_back(chrome::menu_separator_entry());
  out.push_back(command_row("Request to Present", "Ctrl+Shift+R", joined && !hosts && !presents, "request to present"));
  out.push_back(command_row("Start Presenting", "Ctrl+Shift+P", hosts && !presents, "start presenting"));
  // Depends on presenting alone, so a presenter who is not the host can stop.
  out.push_back(command_row("Stop Presenting", "Ctrl+Shift+D", presents, "stop presenting"));
  return out;
}

}  // namespace tolvarine::client::rooms
