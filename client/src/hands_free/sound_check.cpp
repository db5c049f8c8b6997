// The sound check of the acoustic page turn on its preferences page.
#include <imgui.h>

#include <string>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/hands_free/acoustic.hpp"
#include "tolvarine/client/hands_free/preference_pages.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::hands_free {
namespace {

namespace ls = core::listening;
using core::AuditionInstrumentKind;
using toolkit::Context;
using ui::PaletteRow;

// How long, in seconds, a heard note stays up as the large title in the results.
constexpr double kRecentSeconds = 1.5;

// Both the naming and the octave come from the current settings, so notes already in the list are
// renamed when the user picks another instrument or note format during a check.
ls::HeardNames names_of(const app::AppState& state, const ls::OnsetEvent& item) {
  const auto& config = app::record_of<core::LoadedSettings>(state).config;
  // A guitar's notes are named as it is written, an octave above its sound.
  const bool guitar = config.hidden_bar_instrument.fixed == AuditionInstrumentKind::ClassicalGuitar;
  const auto format = config.audition_note_format == core::NoteNameFormat::Solfege
                          ? core::audition::NoteFormat::FixedDo
                          : core::audition::NoteFormat::Letters;
  return ls::heard_note_names(item, !guitar, format);
}

}  // namespace

// Gives the newest heard item while it is fresh: at 1.4 seconds it is returned, at 1.5 no longer.
// The test is written as "not less than" so that a NaN time also counts as too old, and the check
// for an empty list must come before back().
std::optional<ls::OnsetEvent> recent_sound_check_item(const ls::SoundCheckSnapshot& summary) {
  if (!summary.has_last || summary.heard.empty() || !(summary.since_last < kRecentSeconds)) return std::nullopt;
  return summary.heard.back();
}

void sound_check_card(app::AppState& state, Context& context) {
  auto& history = app::record_of<core::LoadedSettings>(state);
  auto& shared = acoustic_shared(state);
  (void)ui::inset_card(context, "sound_check_card", true, [&] {
    (void)ui::text_label(context, "Sound Check", 14, ui::palette(context, PaletteRow::StrongText));
    ImGui::Dummy(ImVec2(0, 6));
    constexpr std::pair<AuditionInstrumentKind, const char*> kInstruments[] = {
        {AuditionInstrumentKind::ClassicalGuitar, "Classical guitar"},
        {AuditionInstrumentKind::Piano, "Piano"},
        {AuditionInstrumentKind::Violin, "Violin"}};
    // A reference into the loaded settings, so assigning a choice changes them directly and the
    // save below already contains it.
    auto& chosen = history.config.hidden_bar_instrument.fixed;
    bool first = true;
    for (const auto& [kind, label] : kInstruments) {
      if (!first) ImGui::SameLine(0, 6);
      first = false;
      const bool current = chosen == kind;
      // A click on the instrument already chosen is ignored, which avoids writing the settings
      // file for nothing.
      if (ui::choice_chip(context, label, current).clicked && !current) {
        chosen = kind;
        // If the save fails, the choice still holds in memory and the user sees the reason in the
        // status text.
        if (auto saved = core::save_history_config(history); !saved)
          app::set_status_text(state, "The settings could not be saved: " + saved.error());
      }
    }
    ImGui::SameLine(0, 16);
    // Read once, so the chip's label, its selected look and the action of a click agree within the
    // frame.
    const bool running = shared.sound_check_running();
    if (ui::choice_chip(context, running ? "Stop" : "Start", running).clicked) {
      if (running) shared.stop_sound_check();
      else shared.start_sound_check();
    }
  });
}

void sound_check_results(app::AppState& state, Context& context) {
  // Works on one snapshot for the whole frame, so the title, the list and the verdict describe the
  // same moment. With no snapshot there is only the invitation to start.
  const std::optional<ls::SoundCheckSnapshot> summary = acoustic_shared(state).sound_check_snapshot();
  const toolkit::Color muted = ui::palette(context, PaletteRow::MutedText);
  ImGui::Dummy(ImVec2(0, 6));
  if (!summary) {
    (void)ui::text_label(context, "Start, then play: each note the page turner understands is shown as you play it.",
                         12, muted, ImGui::GetContentRegionAvail().x);
    return;
  }
  const toolkit::Color strong = ui::palette(context, PaletteRow::StrongText);
  // Once the last note is too old, a dash of the same size takes its place, so the lines below do
  // not jump up.
  if (const auto item = recent_sound_check_item(*summary)) {
    const ls::HeardNames names = names_of(state, *item);
    (void)ui::text_label(context, ls::sound_item_title(names), 28, strong);
    if (names.chord) (void)ui::text_label(context, ls::sound_item_notes(names), 13, muted);
  } else {
    (void)ui::text_label(context, "\u2014", 28, strong);
  }
  if (!summary->heard.empty()) {
    std::string line;
    // Unlike the large title, this list does not depend on how recent the notes are. The gap goes
    // before each label except the first, so the line has no stray spaces at its ends.
    for (const auto& item : summary->heard) {
      if (!line.empty()) line += "  ";
      line += ls::sound_item_label(names_of(state, item));
    }
    (void)ui::text_label(context, line, 12, ui::palette(context, PaletteRow::BodyText),
                         ImGui::GetContentRegionAvail().x);
  }
  const ls::SoundVerdict verdict = ls::sound_check_verdict(*summary);
  // Tones other than Good and Warning fall through to the muted colour, so a neutral verdict does
  // not read as praise or alarm.
  const toolkit::Color tone = verdict.tone == ls::VerdictTone::Good      ? ui::palette(context, PaletteRow::Green)
                              : verdict.tone == ls::VerdictTone::Warning ? ui::palette(context, PaletteRow::Red)
                                                                         : muted;
  (void)ui::text_label(context, verdict.text, 12, tone, ImGui::GetContentRegionAvail().x);
}

}  // namespace tolvarine::client::hands_free
