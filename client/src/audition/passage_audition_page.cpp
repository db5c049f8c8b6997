/*
 * Draws the passage tool's row of controls and carries out what was clicked in it. passage_section
 * copies the settings and the audition record into AuditionPageInputs, passage_settings_page draws
 * from that copy and hands back AuditionPageRequests, and passage_section applies them once the
 * whole row is drawn. The drawing step therefore changes no setting itself. The two setters change
 * the shared LoadedSettings record, save it when the value really changed, and bring the loaded
 * passage into line.
 */
#include "tolvarine/client/audition/passage_audition_page.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/audition/audition_tempo.hpp"
#include "tolvarine/client/audition/room_sharing.hpp"
#include "tolvarine/client/chrome/tool_settings/option_picker.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/playback/playback_options.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/audition/doubtful_bars.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::audition {
namespace {

using core::PlaybackInstrument;

constexpr std::string_view kDrop = " \u23f7";
constexpr std::array<float, 5> kSpeeds{0.5f, 0.75f, 1.0f, 1.25f, 1.5f};
// The index is the audience value itself: the Play hint and the chip's icon both treat 0 as the
// choice without the room. Reordering the names would change what an audience value means.
constexpr std::array<std::string_view, 3> kAudiences{"Just me", "Room", "Both"};
constexpr std::string_view kAuditionBadgeHint =
    "Experimental: reads the printed notes, and stays silent on anything it cannot read.";

struct InstrumentName {
  PlaybackInstrument instrument;
  std::string_view chip, option;
};
// The order here is the order in the menu, and name_of falls back on entry 1, so a new instrument
// placed before Piano would change that fallback.
constexpr std::array<InstrumentName, 3> kInstruments{{
    {PlaybackInstrument::ClassicalGuitar, "Guitar", "Classical guitar"},
    {PlaybackInstrument::Piano, "Piano", "Piano"},
    {PlaybackInstrument::Violin, "Violin", "Violin"},
}};

const InstrumentName& name_of(PlaybackInstrument i) {
  for (const InstrumentName& n : kInstruments)
    if (n.instrument == i) return n;
  return kInstruments[1];
}

toolkit::Color muted_text(core::AppTheme theme) {
  switch (theme) {
    case core::AppTheme::DarkRosewood: return {150, 142, 132, 255};
    case core::AppTheme::IvoryWhite: return {88, 88, 93, 255};
    case core::AppTheme::Nocturn: return {74, 94, 118, 255};
    default: return {99, 85, 70, 255};
  }
}

// An 11-point label in the muted text colour; its response for hover texts.
ui::Response muted_label(toolkit::Context& context, std::string_view text) {
  const toolkit::Point extent = ui::text_extent(text, 11);
  const ui::Response r = ui::add_widget(text, extent, ui::Sense::Hover);
  if (r.visible)
    context.paint({toolkit::TextShape{
        {r.rect.left, r.rect.top}, std::string(text), 11, muted_text(ui::effective_app_theme(context))}});
  return r;
}

// The badge's place at the start of the row: the width of its pill, the
// height left but at most 18, with its hover text.
ui::Response audition_badge_with_hint(toolkit::Context& context, const ui::AuditionBadgeLayout& layout) {
  // The lower bound of 1 keeps the widget from getting a zero or negative height when the region
  // is used up; a region 30 high gives 18, one 12 high gives 12.
  const float height = std::clamp(ImGui::GetContentRegionAvail().y, 1.0f, 18.0f);
  const ui::Response r = ui::add_widget("audition_badge", {layout.width, height}, ui::Sense::Hover);
  (void)ui::hover_text(context, r, kAuditionBadgeHint);
  return r;
}

// The "Audition" pill, 18 high and centred on `middle`, with the small "Exp"
// badge at its right end.
void show_audition_badge(toolkit::Context& context, const ui::Response& place, float middle,
                         const ui::AuditionBadgeLayout& layout, bool dark) {
  if (!place.visible) return;
  // The place gives only the left edge and the visibility, since it can be lower than the pill. A
  // middle of 20 puts the pill from 11 to 29.
  const float left = place.rect.left, top = middle - 9;
  const toolkit::Color fill = dark ? toolkit::Color{34, 64, 46, 255} : toolkit::Color{220, 239, 226, 255};
  const toolkit::Color stroke = dark ? toolkit::Color{72, 120, 88, 255} : toolkit::Color{164, 204, 178, 255};
  context.paint({toolkit::RectShape{{left, top, left + layout.width, top + 18}, {9, 9, 9, 9}, fill, {1, stroke}}});
  context.paint({toolkit::TextShape{{left + 8, middle - layout.audition.extent.y / 2},
                                    layout.audition.text,
                                    layout.audition.size,
                                    layout.audition.color}});
  // The text starts 8 in from the left, so 17 leaves a gap of 9 after it. With the pill at 0 and a
  // text 50 wide the small badge starts at 67; its right end stays 3 inside the pill.
  const float exp_left = left + layout.audition.extent.x + 17;
  const float exp_right = left + layout.width - 3;
  context.paint({toolkit::RectShape{
      {exp_left, middle - 5, exp_right, middle + 5}, {3, 3, 3, 3}, toolkit::Color{232, 200, 114, 255}, {}}});
  context.paint({toolkit::TextShape{
      {exp_left + 2.5f, middle - layout.exp.extent.y / 2}, layout.exp.text, layout.exp.size, layout.exp.color}});
}

// A failed save only sets the status text; the changed value stays in the record and in use.
void save_settings(app::AppState& state) {
  if (!core::save_history_config(app::record_of<core::LoadedSettings>(state)))
    app::set_status_text(state, "Could not save the settings");
}

}  // namespace

std::string playback_speed_label(float speed) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(speed));
  std::string text = buf;
  if (text.size() > 1 && text.back() == '0') text.pop_back();
  return text + "x";
}

// Lays the row out from left to right and only reports clicks. The two style variables pushed at
// the top are popped together at the end, so an early return in between would leave ImGui's style
// stack unbalanced.
AuditionPageRequests passage_settings_page(toolkit::Context& context, const AuditionPageInputs& in) {
  AuditionPageRequests out;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(3, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(5, 1));
  bool first = true;
  const auto next = [&first] {
    if (!first) ImGui::SameLine();
    first = false;
  };

  // The badge's place first; it is painted over it once the row is laid out.
  const bool dark = ui::effective_app_theme(context) == core::AppTheme::DarkRosewood;
  const ui::AuditionBadgeLayout badge_layout = ui::measure_audition_badge(dark ? toolkit::hex_color(0xCCE6D2)
                                                                               : toolkit::hex_color(0x225438));
  next();
  const ui::Response badge = audition_badge_with_hint(context, badge_layout);
  const float row_top = badge.rect.top;
  ImGui::SameLine(0, 2);
  ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
  ImGui::SameLine(0, 2);
  // The SameLine above has already placed the next item 2 away. Starting a new run keeps next()
  // from calling SameLine again, which would put the ordinary spacing of 3 in its place.
  first = true;

  next();
  // The audience counts only while hosting, so the hint does not speak of a room when there is
  // none to hear it.
  const bool to_room = in.hosting && in.audience != 0;
  if (chrome::small_chip_button(context, in.playing ? "\u23f8 Pause" : "\u25b6 Play", in.playing, in.ready,
                                to_room ? "Play or pause the selected passage (Space). The room hears it."
                                        : "Play or pause the selected passage (Space). Tap a note to hear it alone.")
          .clicked)
    out.play = true;
  if (in.player_present) {
    next();
    if (chrome::small_chip_button(context, "\u25a0", false, true, "Stop: Play starts from the top again").clicked)
      out.stop = true;
  }

  next();
  const InstrumentName& effective = name_of(in.effective_instrument);
  std::vector<chrome::PickerOption<std::optional<PlaybackInstrument>>> instruments;
  // Auto is the entry without an instrument: it is marked while none is fixed, and its label names
  // the one in use, for example "Auto: Classical guitar".
  instruments.push_back({"Auto: " + std::string(effective.option), !in.instrument_setting, std::nullopt});
  for (const InstrumentName& n : kInstruments)
    instruments.push_back({std::string(n.option), in.instrument_setting == n.instrument, n.instrument});
  if (auto chosen = chrome::option_picker(context, "audition_instrument",
                                          "\u266c " + std::string(effective.chip) + std::string(kDrop), false,
                                          std::nullopt, instruments))
    out.instrument = *chosen;

  next();
  std::vector<chrome::PickerOption<float>> speeds;
  // The comparison is exact, which works for speeds picked here because all five are exact as
  // floats. Any other speed marks no entry, though the chip still shows it: 1.1 reads 1.1x.
  for (const float s : kSpeeds) speeds.push_back({playback_speed_label(s), s == in.speed, s});
  if (auto chosen = chrome::option_picker(
          context, "audition_speed", playback_speed_label(in.speed) + std::string(kDrop), false, std::nullopt, speeds))
    out.speed = *chosen;

  next();
  if (chrome::small_chip_button(context, in.solfege ? "Do Re Mi" : "ABCD", false, true,
                                "Name notes as letters (C D E) or fixed-Do solf\u00e8ge (Do Re Mi).")
          .clicked)
    out.note_format = true;

  next();
  if (auto tempo = framed_tempo(context, in.tempo)) out.tempo = *tempo;

  next();
  if (chrome::small_chip_button(
          context, "Doubtful", in.play_doubtful, true,
          "Play doubtful bars: the bars the reader can't verify rest, or play what could be read, and "
          "are washed in coral. Off: they stay silent, and everything else keeps time.")
          .clicked)
    out.doubtful = true;

  if (in.hosting) {
    next();
    // Keeps the index inside kAudiences: a value of 7 is shown as 2, "Both". Only the display is
    // limited; in.audience stays as it is.
    const std::uint8_t audience = std::min<std::uint8_t>(in.audience, kAudiences.size() - 1);
    std::vector<chrome::PickerOption<std::uint8_t>> audiences;
    for (std::uint8_t i = 0; i < kAudiences.size(); ++i)
      audiences.push_back({std::string(kAudiences[i]), i == audience, i});
    const std::string chip = std::string(audience == 0 ? "\U0001f464" : "\U0001f465") + " " +
                             std::string(kAudiences[audience]) + std::string(kDrop);
    if (auto chosen = chrome::option_picker(context, "audition_audience", chip, audience != 0, std::nullopt, audiences))
      out.audience = *chosen;
  }

  next();
  if (in.has_selection) {
    if (chrome::small_chip_button(context, "Clear", false, true, "Put the selection away").clicked) out.clear = true;
    if (in.summary) {
      next();
      const ui::Response label = muted_label(context, *in.summary);
      if (in.play_doubtful && !in.summary_lines.empty()) {
        std::string lines;
        for (const std::string& l : in.summary_lines) lines += (lines.empty() ? "" : "\n") + l;
        ui::hover_text(context, label, lines);
      }
    }
  } else {
    muted_label(context, "Drag over some music to hear it");
  }
  // Painted last, when the row's height is known, but before the pop, because GetFrameHeight
  // counts the frame padding pushed above. With a frame height of 22 and a place 18 high the
  // middle is 11 below row_top, so the pill runs from 2 to 20.
  show_audition_badge(context, badge, row_top + std::max(ImGui::GetFrameHeight(), badge.rect.height()) / 2,
                      badge_layout, dark);
  ImGui::PopStyleVar(2);
  return out;
}

// No instrument means Auto. Picking the value already set does nothing; otherwise the choice is in
// the record before refresh_audition runs, so the refresh can find the new one there.
void set_instrument(app::AppState& state, std::optional<PlaybackInstrument> instrument) {
  auto& choice = app::record_of<core::LoadedSettings>(state).config.audition_instrument;
  if (choice.fixed == instrument) return;
  choice.fixed = instrument;
  save_settings(state);
  audition::refresh_audition(state);
}

// Saving depends on a change, the renaming does not: a loaded passage is brought to the given
// format even when the setting already had it. With no passage only the setting changes.
void set_note_format(app::AppState& state, core::NoteNameFormat format) {
  audition::AuditionRecord& a = app::record_of<audition::AuditionRecord>(state);
  core::HistoryConfig& config = app::record_of<core::LoadedSettings>(state).config;
  if (format != config.audition_note_format) {
    config.audition_note_format = format;
    save_settings(state);
  }
  if (a.passage)
    a.passage = core::audition::set_passage_note_format(*a.passage, format == core::NoteNameFormat::Solfege
                                                                        ? core::audition::NoteFormat::FixedDo
                                                                        : core::audition::NoteFormat::Letters);
}

// config and a refer to the live state, so a change made for one request is seen by the next,
// while in keeps the values the row was drawn with.
void passage_section(app::AppState& state, toolkit::Context& context) {
  audition::AuditionRecord& a = app::record_of<audition::AuditionRecord>(state);
  core::HistoryConfig& config = app::record_of<core::LoadedSettings>(state).config;
  AuditionPageInputs in;
  in.player_present = a.player.has_value();
  in.playing = a.player && !core::score_player_is_stopped(*a.player);
  in.ready = a.passage && a.passage->readable && !a.passage->score_notes.empty();
  in.effective_instrument = playback::instrument_in_use(state);
  in.instrument_setting = config.audition_instrument.fixed;
  in.speed = core::clamp_playback_speed(config.audition_speed);
  in.solfege = config.audition_note_format == core::NoteNameFormat::Solfege;
  in.tempo = core::clamp_bpm(config.audition_bpm);
  in.play_doubtful = config.play_doubtful_bars;
  in.has_selection = a.region.has_value();
  in.hosting = audition::hosts_joined_room(state);
  in.audience = a.room_audience;
  if (a.passage) {
    in.summary = a.passage->summary;
    for (const core::audition::DoubtfulBar& bar : a.passage->doubtful_bars)
      in.summary_lines.push_back(core::audition::doubtful_bar_label(bar));
  }
  const AuditionPageRequests r = passage_settings_page(context, in);

  // Settings go first, so that a Play from the same frame comes after them; stop and clear follow
  // Play and so have the last word.
  if (r.instrument) set_instrument(state, *r.instrument);
  if (r.doubtful) playback::set_play_doubtful_bars(state, !config.play_doubtful_bars);
  if (r.note_format)
    set_note_format(state, in.solfege ? core::NoteNameFormat::Scientific : core::NoteNameFormat::Solfege);
  if (r.speed) {
    const float speed = core::clamp_playback_speed(*r.speed);
    // Compared with the stored speed, not with in.speed, which is already clamped: picking the
    // speed shown thus also replaces a stored value outside the range. The re-timing below happens
    // for every pick, changed or not.
    if (!(speed == config.audition_speed)) {
      config.audition_speed = speed;
      save_settings(state);
    }
    audition::retime(state);
  }
  if (r.tempo) {
    // The limits are applied to the int before the cast, because a negative or very large number
    // would wrap in 16 bits: -5 would become 65531, while here it becomes 30.
    const std::uint16_t bpm = core::clamp_bpm(static_cast<std::uint16_t>(std::clamp(*r.tempo, 30, 240)));
    if (bpm != config.audition_bpm) {
      config.audition_bpm = bpm;
      save_settings(state);
    }
    audition::retime(state);
  }
  if (r.audience) audition::set_audience(state, *r.audience);
  if (r.play) audition::start_playback(state);
  if (r.stop) audition::halt_player(state);
  if (r.clear) audition::stop_playback(state);
}

}  // namespace tolvarine::client::audition
