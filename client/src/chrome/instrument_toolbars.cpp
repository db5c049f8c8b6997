/*
 * Chooses which instrument toolbar is shown and what it contains. Applying a profile sets the
 * toolbar flags in two places, the live ToolbarState and the saved settings, and puts away a tool
 * whose toolbar has gone. The queries then read those flags back: the groups come from fixed
 * tables, and the toolbar's name serves both as the key of the tip ledger and as the source of the
 * context number. Since the name prefers the favorites flag from the settings, the two sets of
 * flags have to be changed together.
 */
#include "tolvarine/client/chrome/instrument_toolbars.hpp"

#include <algorithm>

#include "tolvarine/client/app/shell_record.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tips.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::chrome {
namespace {

struct GroupRow {
  std::string_view name;
  std::vector<records::ToolId> tools;
  // Index into ToolState::tool_group_memory. The three tables use 0 to 2, 4 to 6 and 7 to 9; two
  // rows with the same slot would share one remembered value.
  std::size_t memory_slot;
  bool audition_joins;  // the passage audition tool joins while the experiment is on
};

const std::vector<GroupRow>& guitar_groups() {
  static const std::vector<GroupRow> rows = {
      {"Barres & Voices", {5, 12, 13, 18}, 0, false},
      {"Fingering & Stamps", {10, 9, 11, 15}, 1, false},
      {"Rhythm & Diagrams", {16, 17, 14, 19, 20}, 2, true},
  };
  return rows;
}
const std::vector<GroupRow>& violin_groups() {
  static const std::vector<GroupRow> rows = {
      {"Bow & Articulation", {24, 29, 27, 12}, 4, false},
      {"Left Hand & Intonation", {25, 26, 28, 30}, 5, false},
      {"Expression & Pulse", {31, 13, 18, 15, 16, 17, 19, 20}, 6, true},
  };
  return rows;
}
const std::vector<GroupRow>& piano_groups() {
  static const std::vector<GroupRow> rows = {
      {"Fingering & Hands", {32, 33, 36, 38}, 7, false},
      {"Pedaling & Touch", {34, 35, 37, 12, 18}, 8, false},
      {"Voicing & Harmony", {39, 13, 15, 16, 17, 19, 20}, 9, true},
  };
  return rows;
}

// Sets live and stored flags in one assignment each so that they cannot differ. It changes memory
// only; the caller saves.
void show_only(app::AppState& state, core::InstrumentKind family) {
  auto& t = app::record_of<records::ToolbarState>(state);
  auto& c = app::record_of<core::LoadedSettings>(state).config;
  t.guitar_toolbar_shown = c.show_guitar_toolbar = family == core::InstrumentKind::Guitar;
  t.violin_toolbar_shown = c.show_violin_toolbar = family == core::InstrumentKind::Strings;
  t.piano_toolbar_shown = c.show_piano_toolbar = family == core::InstrumentKind::Piano;
  t.music_toolbar_shown = c.show_music_toolbar = false;
  c.show_favorites_toolbar = false;
}

}  // namespace

// The first entry that is not Voice decides. A profile that is empty or holds only Voice has no
// family.
std::optional<core::InstrumentKind> profile_family(const core::InstrumentProfile& profile) {
  for (auto kind : profile)
    if (kind != core::InstrumentKind::Voice) return kind;
  return std::nullopt;
}

// Without a family the toolbars and the active tool stay as they are and just the profile is
// stored. Save results are dropped, so a failed write leaves the new values in effect for this
// run.
void apply_instrument_profile(app::AppState& state, core::InstrumentProfile profile) {
  auto& history = app::record_of<core::LoadedSettings>(state);
  auto family = profile_family(profile);
  auto& active = app::record_of<records::ToolState>(state).active_tool;
  if (family) {
    show_only(state, *family);
    // The tools of the instrument toolbars that are now hidden go.
    auto [first, last] = *family == core::InstrumentKind::Piano    ? std::pair{24, 31}
                         : *family == core::InstrumentKind::Guitar ? std::pair{24, 39}
                                                                   : std::pair{32, 39};
    // Tool 33, from a piano group, is cleared to 0 for Guitar and for Strings but kept for Piano.
    // Tools below 24 are never cleared, since the ranges cover just the numbers that belong to a
    // single violin or piano toolbar.
    if (active >= first && active <= last) active = 0;
    (void)core::save_history_config(history);
  }
  history.config.instrument_profile = std::move(profile);
  (void)core::save_history_config(history);
}

std::vector<ToolGroup> instrument_toolbar_groups(const app::AppState& state) {
  const auto& t = app::record_of<records::ToolbarState>(state);
  if (app::record_of<app::ShellRecord>(state).fullscreen) return {};
  // If several flags are set, guitar wins over violin and violin over piano, the same order as in
  // shown_toolbar_name().
  const std::vector<GroupRow>* rows = t.guitar_toolbar_shown   ? &guitar_groups()
                                      : t.violin_toolbar_shown ? &violin_groups()
                                      : t.piano_toolbar_shown  ? &piano_groups()
                                                               : nullptr;
  if (!rows) return {};
  std::vector<ToolGroup> groups;
  for (const auto& row : *rows) {
    // The tool list is copied, so appending the audition tool below does not alter the static
    // table.
    ToolGroup g{row.name, row.tools, app::record_of<records::ToolState>(state).tool_group_memory[row.memory_slot]};
    if (row.audition_joins && app::record_of<core::LoadedSettings>(state).config.enable_experimental_audition)
      g.tools.push_back(records::kPassageAuditionTool);
    groups.push_back(std::move(g));
  }
  return groups;
}

std::string_view shown_toolbar_name(const app::AppState& state) {
  const auto& t = app::record_of<records::ToolbarState>(state);
  if (app::record_of<core::LoadedSettings>(state).config.show_favorites_toolbar) return "favorites";
  if (t.guitar_toolbar_shown) return "guitar";
  if (t.music_toolbar_shown) return "music";
  if (t.violin_toolbar_shown) return "violin";
  if (t.piano_toolbar_shown) return "piano";
  return "main";
}

// These numbers must agree with the contexts that context_tips_all_seen() expects; the main
// toolbar is 0.
std::uint8_t shown_toolbar_context(const app::AppState& state) {
  const std::string_view name = shown_toolbar_name(state);
  return name == "favorites" ? 5
         : name == "guitar"  ? 3
         : name == "music"   ? 1
         : name == "violin"  ? 2
         : name == "piano"   ? 4
                             : 0;
}

// True when the tip bar is on and the shown toolbar's tips have all been seen. A toolbar with no
// ledger entry counts as not yet seen.
bool query_toolbar_tips(const app::AppState& state, std::span<const std::uint8_t> favourite_tools) {
  const std::string_view name = shown_toolbar_name(state);
  const std::uint8_t context = shown_toolbar_context(state);
  if (!app::record_of<records::ToolbarState>(state).show_tip_bar) return false;
  const auto& ledger = app::record_of<core::LoadedSettings>(state).config.tip_ledger;
  auto entry = ledger.find(std::string(name));
  if (entry == ledger.end()) return false;
  // `open` asks for the toolbar's tips to be shown again.
  if (entry->second.open) return false;
  return context_tips_all_seen(context, favourite_tools, entry->second.seen);
}

}  // namespace tolvarine::client::chrome
