/*
 * Draws the settings row of the piano keyboard tool and carries each choice over to a keyboard
 * diagram. A control first changes the remembered style in ToolState and then hands a small edit
 * to edit_target, which applies it to the key editor's copy when that is open and to the stored
 * keyboard otherwise. piano_keyboard_section loads the item's own values into the remembered style
 * before the page draws, so the chips show that item and a click toggles from its state. The
 * returned flags report a changed keyboard, not a changed setting: with no target the setting is
 * remembered and the result is false.
 */
#include "tolvarine/client/chrome/tool_settings/pages/keyboard.hpp"

#include <array>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/colour_choice.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/piano.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/stamps/piano_stamps.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/tools/taps/item_taps.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::PianoKeyboardData;

// Indexed by the numeric value of KeyboardPreset, so the order here has to follow the enumerators.
constexpr std::array<std::string_view, 5> kPresetNames{"5-finger", "Triad", "1st inv.", "2nd inv.", "Octave"};

// The stored keyboard the page edits outside the key editor: the selected
// one, else the one the tool placed last.
std::optional<PianoKeyboardData> stored_target(app::AppState& state) {
  return selected_or_last_record<PianoKeyboardData>(
      state, app::record_of<records::ToolState>(state).stamps.keyboard_settings_target);
}

// `edit` on the target in its normal form: the editor's copy in place, or
// the stored keyboard written as one undo step when it came out different.
// True when the target changed.
template <class Edit>
bool edit_target(app::AppState& state, Edit&& edit) {
  // An open editor takes precedence, and its stored keyboard is not written from here.
  if (auto& editor = app::record_of<records::OverlayState>(state).piano_keyboard_editor) {
    // The copy is taken first because both the edit and the sanitising work on the editor's item
    // in place.
    const PianoKeyboardData before = editor->item;
    edit(editor->item);
    editor->item = core::sanitize_piano_keyboard(editor->item);
    // Compared after sanitising, so an edit that the normal form takes back counts as no change.
    return editor->item != before;
  }
  std::optional<PianoKeyboardData> keyboard = stored_target(state);
  if (!keyboard) return false;
  const PianoKeyboardData before = *keyboard;
  edit(*keyboard);
  *keyboard = core::sanitize_piano_keyboard(*keyboard);
  // Leaving here keeps a choice without effect from adding an undo step.
  if (*keyboard == before) return false;
  tools::store_placed_record(state, *keyboard);
  return true;
}

// A chip of the row with its hover text; true when clicked.
bool chip(toolkit::Context& context, PageRow& row, std::string_view label, std::string_view tooltip) {
  // The chip is drawn unselected throughout; its label carries the current value instead.
  row.next();
  const ui::Response r = small_chip_button(context, label, false);
  ui::hover_text(context, r, tooltip);
  return r.clicked;
}

}  // namespace

// A value outside the table falls back to the first name: 3 gives "2nd inv.", 5 gives "5-finger".
// A negative value turns into a huge size_t, so the one upper bound covers it too.
std::string_view keyboard_preset_name(core::KeyboardPreset preset) {
  const auto i = static_cast<std::size_t>(preset);
  return i < kPresetNames.size() ? kPresetNames[i] : kPresetNames[0];
}

// Puts the remembered scale and colour on the target in a single edit. Octaves, labels and hand
// are left out, so the target keeps its own.
bool apply_piano_keyboard_settings(app::AppState& state) {
  tools::remember_piano_keyboard_settings(state);
  const auto& t = app::record_of<records::ToolState>(state).remembered;
  return edit_target(state, [&](PianoKeyboardData& k) {
    k.scale = t.piano_keyboard_scale;
    k.color = t.piano_keyboard_color;
  });
}

bool piano_keyboard_settings_page(app::AppState& state, toolkit::Context& context) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  const bool editing = app::record_of<records::OverlayState>(state).piano_keyboard_editor.has_value();
  // Left empty while the editor is open, which also stops the click below from opening it a second
  // time.
  const std::optional<PianoKeyboardData> target = editing ? std::nullopt : stored_target(state);
  bool changed = false;
  PageRow row{kInstrumentRowGap};
  row.next();
  const ui::Response edit = small_chip_button(context, "Edit Keys ⏷", editing, target.has_value(),
                                              "Open the keys over the diagram: click a key for a finger");
  if (edit.clicked && target) (void)tools::open_piano_keyboard_editor(state, target->id);
  row.space(4);

  // The label and the toggle both work from the normalised count, so a remembered value out of
  // range cannot show on the chip.
  const std::uint8_t octaves = core::normalize_keyboard_octaves(t.piano_keyboard_octaves);
  if (chip(context, row, std::to_string(octaves) + " oct", "Two or three octaves")) {
    t.piano_keyboard_octaves = octaves == 2 ? 3 : 2;
    tools::remember_piano_keyboard_settings(state);
    // The edit sets one field, so the target's other settings survive. With |= the right side runs
    // even when changed is already true.
    changed |= edit_target(state, [&](PianoKeyboardData& k) { k.octaves = t.piano_keyboard_octaves; });
  }
  const bool pitches = t.piano_keyboard_labels == core::KeyboardLabels::Pitches;
  if (chip(context, row, pitches ? "C D E" : "1–5", "Finger numbers or pitch names")) {
    // The chip names the current state, so a click stores the opposite: "C D E" showing means
    // pitches, and fingers come next.
    t.piano_keyboard_labels = pitches ? core::KeyboardLabels::Fingers : core::KeyboardLabels::Pitches;
    tools::remember_piano_keyboard_settings(state);
    changed |= edit_target(state, [&](PianoKeyboardData& k) { k.labels = t.piano_keyboard_labels; });
  }
  const bool left = t.piano_keyboard_hand == core::KeyboardHand::Left;
  if (chip(context, row, left ? "LH" : "RH", "The hand a new shape is fingered for")) {
    t.piano_keyboard_hand = left ? core::KeyboardHand::Right : core::KeyboardHand::Left;
    tools::remember_piano_keyboard_settings(state);
    changed |= edit_target(state, [&](PianoKeyboardData& k) { k.hand = t.piano_keyboard_hand; });
  }
  if (chip(context, row, "Scale: " + core::scale_percent_label(t.piano_keyboard_scale), "Click for the next size")) {
    t.piano_keyboard_scale = core::next_size_preset(t.piano_keyboard_scale);
    // No separate remember call is needed, since apply_piano_keyboard_settings starts with one.
    changed |= apply_piano_keyboard_settings(state);
  }
  row.divider();
  row.next();
  // The picker works on the remembered colour itself, so the apply call that follows reads the new
  // one.
  if (swatch_picker(context, t.piano_keyboard_color, piano_swatches(), "piano_keyboard_any_colour"))
    changed |= apply_piano_keyboard_settings(state);
  return changed;
}

void piano_keyboard_section(app::AppState& state, toolkit::Context& context, bool& changed,
                            const std::optional<std::string>& id) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  // Skipped while the editor is open: edits then go to the editor's copy, and reloading the stored
  // keyboard on the next draw would put the old values back on the chips.
  if (id && !app::record_of<records::OverlayState>(state).piano_keyboard_editor)
    if (const std::optional<PianoKeyboardData> k = stored_record<PianoKeyboardData>(state, *id)) {
      t.piano_keyboard_octaves = core::normalize_keyboard_octaves(k->octaves);
      t.piano_keyboard_labels = k->labels;
      t.piano_keyboard_hand = k->hand;
      t.piano_keyboard_scale = k->scale;
      t.piano_keyboard_color = k->color;
    }
  piano_section_title(context, core::Tool::PianoKeyboardDiagram, keyboard_preset_name(t.piano_keyboard_preset),
                      id.has_value());
  // The flag is raised but not cleared, so a change reported earlier by the caller is kept.
  if (piano_keyboard_settings_page(state, context)) changed = true;
}

}  // namespace tolvarine::client::chrome
