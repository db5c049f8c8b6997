// The metronome bar's rows: the main row, the tempo ramp's Timer row and
// the pulse trainer's row, each committing its own copy of the settings.

#include "tolvarine/client/metronome/bar.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/metronome/room_sharing.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/metronome/pattern.hpp"

namespace tolvarine::client::metronome {
namespace {

using core::GapPattern;
using core::MetronomeConfig;
using core::SparseAnchorMode;

// Used both as the explicit distance in same_line and as the ItemSpacing pushed by RowSpacing, so
// the two agree.
constexpr float kRowSpacing = 3;
constexpr float kGap = 4;

// An offset of 0 places the next item right after the last one; passing the spacing makes the
// distance independent of the style in force.
void same_line() { ImGui::SameLine(0, kRowSpacing); }

// An empty space of 4 points between two groups of a row.
void gap() {
  // With the spacing on both sides, the groups end up 3 + 4 + 3 = 10 points apart. The cursor
  // stays on the line, so the next item needs no same_line of its own.
  same_line();
  ImGui::Dummy(ImVec2(kGap, 0));
  same_line();
}

bool chip(toolkit::Context& context, std::string_view label, bool selected, std::string_view tooltip = {}) {
  if (tooltip.empty()) return chrome::small_chip_button(context, label, selected).clicked;
  return chrome::small_chip_button(context, label, selected, true, tooltip).clicked;
}

// Hands a changed copy to the engine.
void commit(app::AppState& state, const MetronomeConfig& copy) {
  // The rows are drawn every frame and set_metronome_config saves the settings on each call, so an
  // unchanged copy must stop here. It is compared with the sanitized settings, the same form the
  // rows copied.
  if (!(copy == metronome::saved_config(state))) metronome::set_metronome_config(state, copy);
}

// Clears the gaps, the anchor and the dark glow together and leaves any other pulse setting alone.
// It edits the caller's copy, so nothing changes until that copy is committed.
void trainer_off(core::PulseStrengtheningConfig& pulse) {
  pulse.gap_pattern = {};
  pulse.sparse_anchor = {};
  pulse.mute_glow_in_silence = false;
}

// The row's layout: one line, 3 points between items.
struct RowSpacing {
  // Tied to scope, so the early return in metronome_bar still pops the style.
  RowSpacing() { ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(kRowSpacing, kRowSpacing)); }
  ~RowSpacing() { ImGui::PopStyleVar(); }
  // A copy would pop a second time for a single push and unbalance ImGui's style stack.
  RowSpacing(const RowSpacing&) = delete;
  RowSpacing& operator=(const RowSpacing&) = delete;
};

// The silent text gets the stronger colour of each pair: the lighter one in DarkRosewood (red 242
// against 150), the darker one in the other themes (18 against 88 in IvoryWhite).
toolkit::Color status_colour(core::AppTheme theme, bool silent) {
  using core::AppTheme;
  switch (theme) {
    case AppTheme::DarkRosewood: return silent ? toolkit::rgb(242, 221, 184) : toolkit::rgb(150, 142, 132);
    case AppTheme::IvoryWhite: return silent ? toolkit::rgb(18, 18, 20) : toolkit::rgb(88, 88, 93);
    case AppTheme::Nocturn: return silent ? toolkit::rgb(14, 26, 42) : toolkit::rgb(74, 94, 118);
    case AppTheme::SonataGold:
    // These two share the pair below the switch. Naming them instead of using a default lets the
    // compiler warn when a theme is added without a case.
    case AppTheme::Spruce: break;
  }
  return silent ? toolkit::rgb(28, 21, 13) : toolkit::rgb(99, 85, 70);
}

// The drop probability plays no part in a periodic pattern and is not compared.
bool periodic(const GapPattern& g, std::uint8_t on, std::uint8_t off) {
  return g.kind == GapPattern::Kind::Periodic && g.on_bars == on && g.silent_bars == off;
}

}  // namespace

// Gives the direction of the press, 1, -1 or 0, and changes nothing itself; the caller scales and
// clamps. `what` is also the ImGui ID, so it must differ between steppers under the same parent
// ID, or their identical chips would collide.
int bpm_stepper(toolkit::Context& context, std::string_view value, std::string_view what) {
  // The chips of every stepper share their labels.
  ImGui::PushID(what.data(), what.data() + what.size());
  // The click is kept rather than returned at once, so the value and the plus chip are still drawn
  // and PopID still runs.
  const bool less = chip(context, "−", false, "Less " + std::string(what));
  same_line();
  (void)ui::text_label(context, value, 11, ui::palette(context, ui::PaletteRow::StrongText));
  same_line();
  const bool more = chip(context, "+", false, "More " + std::string(what));
  ImGui::PopID();
  return more ? 1 : less ? -1 : 0;
}

void small_muted_label(toolkit::Context& context, std::string_view text) {
  (void)ui::text_label(context, text, 11, ui::palette(context, ui::PaletteRow::MutedText));
}

// Edits one copy of the settings through the whole row and commits it once at the end. Row state
// such as pulse_row_open and bar_visible lives in the runtime record and takes effect without a
// commit.
void metronome_bar(app::AppState& state, toolkit::Context& context) {
  const RowSpacing spacing;
  MetronomeConfig copy = metronome::saved_config(state);
  const bool running = metronome::running_here(state);
  if (chip(context, running ? "■" : "▶", running,
           running ? "Stop the metronome (Space)" : "Start the metronome (Space)")) {
    // The rest of the row is left out for this one frame and nothing is committed; the next frame
    // draws it with the new running state.
    metronome::toggle_metronome(state);
    return;
  }
  gap();
  // The two sounds act as a radio pair. Clicking the lit one writes the same value, which commit
  // then ignores.
  if (chip(context, "Woodblock", copy.sound == core::MetronomeSound::Woodblock, "The Metric Ruler's click"))
    copy.sound = core::MetronomeSound::Woodblock;
  same_line();
  if (chip(context, "High/Low", copy.sound == core::MetronomeSound::HighLow, "A high click on 1, low after"))
    copy.sound = core::MetronomeSound::HighLow;
  same_line();
  if (chip(context, "Accent", copy.accent, "Stress beat 1")) copy.accent = !copy.accent;
  gap();
  small_muted_label(context, "Beats");
  same_line();
  if (const int step = bpm_stepper(context, std::to_string(copy.beats), "beats"))
    copy.beats = core::clamp_beats(copy.beats + step);
  gap();
  small_muted_label(context, "BPM");
  same_line();
  // Shows the tempo being played, which a ramp or a followed room can move away from copy.bpm. The
  // press is only remembered here and applied after the commit.
  const int tempo_step = bpm_stepper(context, std::to_string(metronome::tempo_in_force(state)), "tempo");
  gap();
  small_muted_label(context, "Step");
  same_line();
  if (const int step = bpm_stepper(context, std::to_string(copy.step), "step"))
    copy.step = core::clamp_step(copy.step + step);
  gap();
  if (chip(context, "Timer", copy.ramp.enabled, "Change the tempo by the step, every few bars or seconds"))
    copy.ramp.enabled = !copy.ramp.enabled;
  same_line();
  if (chip(context, "Head", copy.head_tempo, "Raise your head for faster, lower it for slower"))
    copy.head_tempo = !copy.head_tempo;
  same_line();
  metronome::MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  const bool trainer_on = !core::pulse_trainer_off(copy.pulse);
  // Lit for an open row or for active trainer settings, the same two conditions that make
  // bar_panel draw the pulse row.
  if (chip(context, "Pulse", m.pulse_row_open || trainer_on,
           "Pulse trainer: silent bars and sparse clicks, so you keep the time yourself")) {
    // An open row closes and clears the trainer; with the row closed and the trainer off, a click
    // opens the row without changing a setting.
    if (m.pulse_row_open) {
      m.pulse_row_open = false;
      trainer_off(copy.pulse);
    } else if (!trainer_on) {
      m.pulse_row_open = true;
    } else {
      // Reached when the settings have the trainer on while the flag is false, for example after
      // loading them. Clearing the settings is enough to hide the row.
      trainer_off(copy.pulse);
    }
  }
  // Who hears it, in a room the local user hosts.
  if (app::is_room(state.document) && app::record_of<room_link::RoomsState>(state).live.link.joined() &&
      state.document.room_host) {
    gap();
    small_muted_label(context, "For");
    using core::MetronomeAudience;
    for (auto [label, audience] :
         {std::pair{"Just me", MetronomeAudience::JustMe}, std::pair{"Viewers", MetronomeAudience::Viewers},
          std::pair{"Everyone", MetronomeAudience::Everyone}}) {
      same_line();
      // The audience belongs to the runtime record and not to MetronomeConfig, so it goes straight
      // to set_audience.
      if (chip(context, label, m.audience == audience)) metronome::set_audience(state, audience);
    }
  }
  gap();
  if (chip(context, "Close", false, "Hide the bar. The metronome keeps playing")) m.bar_visible = false;
  commit(state, copy);
  // Must follow the commit, because nudge_tempo saves a new bpm while `copy` still holds the old
  // one. With 100 saved and the nudge made first, the commit would find its 100 different and
  // write it back.
  if (tempo_step != 0) metronome::nudge_tempo(state, tempo_step);
}

// Serves both sides of a shared metronome: someone who is not the host sees whose it is and can
// mute it, and the host sees who has muted it.
void room_banner(app::AppState& state, toolkit::Context& context) {
  const metronome::MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  const core::RoomMetronomeState& room = m.room.state;
  const bool host = app::is_room(state.document) && app::record_of<room_link::RoomsState>(state).live.link.joined() &&
                    state.document.room_host;
  bool drawn = false;
  // room.user is tested first because the label below dereferences it. The mute is not part of the
  // condition, so the banner stays up while muted and can offer Rejoin.
  if (room.user && room.running && room.audience != core::MetronomeAudience::JustMe && !host) {
    const RowSpacing spacing;
    small_muted_label(context, *room.user + "'s metronome · " + std::to_string(room.bpm) + " BPM");
    same_line();
    if (m.room.muted) {
      if (chip(context, "Rejoin", false, "Hear it again")) metronome::clear_mute(state);
    } else if (chip(context, "Stop for me", true, "Silence it on this computer only")) {
      metronome::toggle_mute(state);
    }
    drawn = true;
  }
  if (host && !m.room.muted_by.empty()) {
    std::string names;
    // The separator goes before each name but the first, so two entries A and B read "A, B".
    for (const auto& name : m.room.muted_by) names += (names.empty() ? "" : ", ") + name;
    if (drawn) ImGui::NewLine();
    small_muted_label(context, "Muted by " + names);
  }
}

void timer_row(app::AppState& state, toolkit::Context& context) {
  const RowSpacing spacing;
  MetronomeConfig copy = metronome::saved_config(state);
  // A reference into `copy`, so each chip's edit is part of what commit compares and saves.
  core::TempoRamp& ramp = copy.ramp;
  small_muted_label(context, "Timer");
  same_line();
  if (chip(context, "Faster", ramp.direction == core::RampDirection::Up)) ramp.direction = core::RampDirection::Up;
  same_line();
  if (chip(context, "Slower", ramp.direction == core::RampDirection::Down)) ramp.direction = core::RampDirection::Down;
  same_line();
  small_muted_label(context, "every");
  same_line();
  // The sum is an int, so a press on minus at 1 gives 0 and is clamped back to 1 before the
  // narrowing cast can wrap it.
  if (const int step = bpm_stepper(context, std::to_string(ramp.every.count), "time between changes"))
    ramp.every.count = static_cast<std::uint16_t>(std::clamp(ramp.every.count + step, 1, 600));
  same_line();
  using Unit = core::RampEvery::Unit;
  // Changing the unit keeps the count: every 8 bars becomes every 8 seconds.
  if (chip(context, "bars", ramp.every.unit == Unit::Bars)) ramp.every.unit = Unit::Bars;
  same_line();
  if (chip(context, "seconds", ramp.every.unit == Unit::Seconds)) ramp.every.unit = Unit::Seconds;
  same_line();
  small_muted_label(context, "until");
  same_line();
  // Moves by the bar's own Step and not by 1. With a step of 5, 120 goes to 125, while 238 would
  // reach 243 and is held at 240.
  if (const int step = bpm_stepper(context, std::to_string(ramp.stop_bpm), "stop tempo"))
    ramp.stop_bpm = static_cast<std::uint16_t>(std::clamp(ramp.stop_bpm + step * copy.step, 40, 240));
  same_line();
  small_muted_label(context, "BPM");
  commit(state, copy);
}

void pulse_row(app::AppState& state, toolkit::Context& context) {
  const RowSpacing spacing;
  MetronomeConfig copy = metronome::saved_config(state);
  core::PulseStrengtheningConfig& pulse = copy.pulse;
  GapPattern& gaps = pulse.gap_pattern;
  small_muted_label(context, "Gaps");
  same_line();
  if (chip(context, "No gaps", gaps.kind == GapPattern::Kind::None)) gaps = {};
  same_line();
  if (chip(context, "2 on/2 off", periodic(gaps, 2, 2))) gaps = {GapPattern::Kind::Periodic, 2, 2, 0};
  same_line();
  if (chip(context, "3 on/1 off", periodic(gaps, 3, 1))) gaps = {GapPattern::Kind::Periodic, 3, 1, 0};
  same_line();
  // Lit for 25 percent only. Another saved probability lights none of the four chips, and a click
  // replaces it with 25.
  if (chip(context, "Random", gaps.kind == GapPattern::Kind::RandomDrop && gaps.probability_percent == 25))
    gaps = {GapPattern::Kind::RandomDrop, 0, 0, 25};
  gap();
  small_muted_label(context, "Clicks");
  using Anchor = SparseAnchorMode::Kind;
  SparseAnchorMode& anchor = pulse.sparse_anchor;
  // Pairs a chip's label with the whole mode it writes, so a new choice needs only a new table
  // entry.
  struct AnchorChip {
    std::string_view label;
    SparseAnchorMode mode;
  };
  static constexpr AnchorChip kAnchors[] = {{"All beats", {Anchor::AllBeats, 0}},
                                            {"Beat 1", {Anchor::DownbeatOnly, 0}},
                                            {"1 in 2 bars", {Anchor::DownbeatEveryNBars, 2}},
                                            {"2 & 4", {Anchor::BackbeatsOnly, 0}},
                                            {"Offbeats", {Anchor::OffbeatsOnly, 0}}};
  for (const AnchorChip& a : kAnchors) {
    same_line();
    // The bar count matters for DownbeatEveryNBars alone; a saved count other than 2 leaves "1 in
    // 2 bars" unlit.
    const bool selected = anchor.kind == a.mode.kind &&
                          (a.mode.kind != Anchor::DownbeatEveryNBars || anchor.every_n_bars == 2);
    if (chip(context, a.label, selected)) anchor = a.mode;
  }
  gap();
  if (chip(context, "Dark gaps", pulse.mute_glow_in_silence,
           "The glow goes dark with the click: no help from sound or sight"))
    pulse.mute_glow_in_silence = !pulse.mute_glow_in_silence;
  if (metronome::running_here(state)) {
    const std::uint8_t status = metronome::pulse_status(state);
    // Status 0 means there is nothing to report, and no text is drawn. The status reflects the
    // settings before this frame's clicks, which are committed below.
    if (status == 1 || status == 2) {
      gap();
      (void)ui::text_label(context, status == 2 ? "Silent · keep the pulse" : "Clicking", 11,
                           status_colour(ui::effective_app_theme(context), status == 2));
    }
  }
  commit(state, copy);
}

void bar_panel(app::AppState& state, toolkit::Context& context) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 2));
  ImGui::BeginGroup();
  // Goes first because its commit changes what the checks below read: a click on Timer shows or
  // hides the timer row in the same frame. Each row takes a fresh copy, so a later commit does not
  // undo an earlier one.
  metronome_bar(state, context);
  room_banner(state, context);
  if (metronome::saved_config(state).ramp.enabled) timer_row(state, context);
  // The flag shows a row that has been opened but not yet set; the settings show it when the
  // trainer is on without the flag.
  if (app::record_of<metronome::MetronomeRuntime>(state).pulse_row_open ||
      !core::pulse_trainer_off(metronome::saved_config(state).pulse))
    pulse_row(state, context);
  ImGui::EndGroup();
  ImGui::PopStyleVar();
}

}  // namespace tolvarine::client::metronome
