// The masking tape page's row for the bars under a tape.

#include <imgui.h>

#include <array>
#include <string_view>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/tool_settings/option_picker.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/playback/hidden_notes_row.hpp"
#include "tolvarine/client/playback/tape_playback.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::playback {

namespace {

// The labels the limit picker shows. The option matching the stored limit also provides the text
// on the chip, through limit_label.
constexpr std::array<std::pair<core::HiddenBarNotesLimit, std::string_view>, 4> kLimits{{
    {core::HiddenBarNotesLimit::One, "1 note"},
    {core::HiddenBarNotesLimit::Two, "2 notes"},
    {core::HiddenBarNotesLimit::Three, "3 notes"},
    {core::HiddenBarNotesLimit::Full, "Full"},
}};
// These follow "Auto" in the picker, in this order. The same labels name the instrument on the
// chip.
constexpr std::array<std::pair<core::PlaybackInstrument, std::string_view>, 3> kInstrumentNames{{
    {core::PlaybackInstrument::ClassicalGuitar, "Classical guitar"},
    {core::PlaybackInstrument::Piano, "Piano"},
    {core::PlaybackInstrument::Violin, "Violin"},
}};
}  // namespace

// "Play hidden" (or "Stop" while the tape's notes play), the notes limit and
// the instrument, for a tape whose hidden notes can be told; the choices are
// stored and saved when they differ.
void hidden_notes_row(app::AppState& state, toolkit::Context& context, const registry::SettingsRowContext& row) {
  const std::string id(row.item);
  // Only whether there is a result matters here, and the notes themselves are dropped. The piano
  // is just an argument for the question, not the instrument the tape will play with.
  if (!playback::hidden_notes_of_tape(state, id, core::PlaybackInstrument::Piano)) return;
  auto& c = state.history.config;
  const bool playing = playback::hidden_tape_playing(state, id);
  ImGui::SameLine(0, 8);
  // The click is only kept for now. It is acted on at the end of the row, once both pickers have
  // been drawn and their choices stored.
  const bool play = chrome::small_chip_button(context, playing ? "Stop" : "Play hidden", playing, true,
                                              "Hear the bars under this tape, without lifting it. Only you hear it.")
                        .clicked;
  ImGui::SameLine(0, 6);
  std::string limit_label;
  const auto limits = chrome::picker_options_of(kLimits, c.hidden_bar_notes_limit, limit_label);
  const std::optional<core::HiddenBarNotesLimit> limit = chrome::option_picker(
      context, "masking_tape_play_limit", limit_label, false,
      std::string_view("Play only the first note as a memory cue, or choose 2, 3 notes or Full."), limits);
  ImGui::SameLine(0, 6);
  // The chip names the instrument that would sound now, even while "Auto" is chosen, so the user
  // sees what "Auto" comes to.
  const core::PlaybackInstrument automatic = playback::hidden_bar_instrument(state);
  // The value of each option is itself optional, with nullopt standing for "Auto". The picker's
  // answer therefore has two layers: an empty outer one means nothing was picked, an empty inner
  // one means "Auto" was picked.
  std::vector<chrome::PickerOption<std::optional<core::PlaybackInstrument>>> instruments{
      {"Auto", !c.hidden_bar_instrument.fixed, std::nullopt}};
  std::string chip;
  for (const auto& [value, label] : kInstrumentNames) {
    // With no fixed instrument the comparison is false for each entry, which leaves "Auto" as the
    // one marked option.
    instruments.push_back({std::string(label), c.hidden_bar_instrument.fixed == value, value});
    if (value == automatic) chip = std::string(label) + std::string(chrome::kPickerDrop);
  }
  const auto instrument = chrome::option_picker(context, "masking_tape_instrument", chip, false, std::nullopt,
                                                instruments);
  // Picking the limit already in use writes nothing to disk. If saving fails, the new limit still
  // holds in memory and the status text tells the user.
  if (limit && *limit != c.hidden_bar_notes_limit) {
    c.hidden_bar_notes_limit = *limit;
    if (!core::save_history_config(state.history)) app::set_status_text(state, "Could not save the settings");
  }
  // Going back to "Auto" passes this test too: with the violin fixed, a picked nullopt differs
  // from it and clears the fixed instrument.
  if (instrument && *instrument != c.hidden_bar_instrument.fixed) {
    c.hidden_bar_instrument.fixed = *instrument;
    if (!core::save_history_config(state.history)) app::set_status_text(state, "Could not save the settings");
  }
  // Comes last, so the settings already hold any choice made in this frame when the tape starts or
  // stops.
  if (play) playback::toggle_hidden_tape(state, id);
}

}  // namespace tolvarine::client::playback
