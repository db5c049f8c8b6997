/*
 * Supplies the staff card with its values and labels and applies what the user picks on it. Picks
 * change the armed values for later notes and, where a bar or note is there to receive them, the
 * document too. Both routes go through the staff bar functions, so arming saves the settings and
 * editing stores the bar. A custom time takes a second step: the pick opens the time card, and
 * apply_time_card reads its text.
 */
#include "tolvarine/client/tools/staff/staff_card.hpp"

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/staff/staff_bars.hpp"

namespace tolvarine::client::tools {

namespace {

constexpr std::string_view kDropdownMark = "\u23F7";

// The staff bar the card's clef, time and colour go to: the pressed one,
// else the current one.
std::optional<std::string> target_bar(const app::AppState& state) {
  const auto& tools = app::record_of<records::ToolState>(state);
  const auto& pressed = tools.selection;
  if (pressed && pressed->variant == core::MarkupVariant::StaffBar) return pressed->id;
  return tools.staff.current_staff;
}

}  // namespace

// Values are layered: the armed ones first, then clef, time and colour from the bar, then value
// and dot from the selected note. Each missing layer leaves the earlier values standing. Rest and
// chord always show the armed state.
StaffCardValues staff_card_values(app::AppState& state, const std::optional<std::string>& staff_id) {
  const core::StaffArmed& armed = staff_armed(state);
  StaffCardValues v{armed.clef,       armed.time, armed.value, armed.dotted,
                    armed.accidental, armed.rest, armed.chord, armed.color};
  if (!staff_id) return v;
  const auto bar = get_staff_bar(state, *staff_id);
  if (!bar) return v;
  v.clef = bar->clef;
  v.time = bar->time;
  v.color = bar->color;
  const auto& sel = app::record_of<records::ToolState>(state).staff.note_selection;
  if (!sel || sel->bar_id != *staff_id || sel->event_index >= bar->events.size()) return v;
  const core::StaffEvent& e = bar->events[sel->event_index];
  v.value = e.value;
  v.dotted = e.dotted;
  // The accidental belongs to one head, so without a valid selected head the armed accidental
  // stays.
  if (sel->head_selected && sel->head_index < e.heads.size()) v.accidental = e.heads[sel->head_index].accidental;
  return v;
}

std::string_view staff_clef_list_name(core::StaffClef clef) {
  switch (clef) {
    case core::StaffClef::Treble: return "Treble clef";
    case core::StaffClef::Bass: return "Bass clef";
    case core::StaffClef::Alto: return "Alto clef";
    case core::StaffClef::Tenor: return "Tenor clef";
    default: return "No clef";
  }
}

std::string staff_clef_chip_text(core::StaffClef clef) {
  std::string_view name = staff_clef_list_name(clef);
  // "Treble clef" becomes "Treble". "No clef" is left whole, since cutting it would leave just
  // "No".
  if (clef != core::StaffClef::None) name = name.substr(0, name.size() - 5);  // " clef"
  return std::string(name) + " " + std::string(kDropdownMark);
}

std::string staff_time_chip_text(const std::optional<core::TimeSig>& time) {
  return (time ? core::format_time_signature(time->num, time->den) : std::string("No time")) + " " +
         std::string(kDropdownMark);
}

// Preset i is entry i + 1, so the first preset gives entry 1. apply_staff_card subtracts the one
// again, and the two must stay in step. A time that matches no preset is marked Custom.
StaffTimeEntry marked_staff_time_entry(const std::optional<core::TimeSig>& time) {
  if (!time) return StaffTimeEntry::None;
  for (std::size_t i = 0; i < kStaffTimePresets.size(); ++i)
    if (kStaffTimePresets[i] == *time) return static_cast<StaffTimeEntry>(i + 1);
  return StaffTimeEntry::Custom;
}

// Returns true only if a bar was edited; a pick that merely arms a value gives false. Several
// picks in one call are applied one after another.
bool apply_staff_card(app::AppState& state, const StaffCardValues& shown, const StaffCardPicks& picks) {
  records::StaffToolState& s = app::record_of<records::ToolState>(state).staff;
  bool changed = false;
  auto armed = [&] { return staff_armed(state); };
  // Starts from the current armed values each time, so an earlier pick in the same call is not
  // lost.
  auto arm = [&](auto change) {
    core::StaffArmed a = armed();
    change(a);
    change_staff_armed(state, a);
  };
  auto edit_target = [&](const core::StaffEdit& edit) {
    if (const auto bar = target_bar(state)) changed |= edit_staff_bar(state, *bar, edit);
  };
  // Taken once, before the edits. The bar inside is a copy and does not show changes made further
  // down.
  const auto note = selected_staff_note(state);
  auto edit_note = [&](const core::StaffEdit& edit) {
    if (note) changed |= edit_staff_bar(state, note->first.bar_id, edit);
  };
  if (picks.clef) {
    arm([&](core::StaffArmed& a) { a.clef = *picks.clef; });
    edit_target(core::staff_edit::SetClef{*picks.clef});
  }
  // Only opens the time card, prefilled with the shown time or left empty. Neither the armed time
  // nor the bar changes yet.
  if (picks.time && *picks.time == StaffTimeEntry::Custom) {
    s.time_card_text = shown.time ? core::format_time_signature(shown.time->num, shown.time->den) : std::string();
    s.time_card_open = true;
  } else if (picks.time) {
    std::optional<core::TimeSig> t;
    if (*picks.time != StaffTimeEntry::None) t = kStaffTimePresets[static_cast<std::size_t>(*picks.time) - 1];
    changed |= set_staff_time(state, t);
  }
  if (picks.value) {
    arm([&](core::StaffArmed& a) { a.value = *picks.value; });
    s.ghost_armed = true;
    if (note) edit_note(core::staff_edit::SetValue{note->first.event_index, *picks.value});
  }
  if (picks.dot) {
    if (!note) {
      arm([](core::StaffArmed& a) { a.dotted = !a.dotted; });
    } else {
      // With a note selected, its own dot decides and the armed value follows. If the armed dot is
      // on and the note has none, both end up dotted; toggling each separately would leave them
      // opposed.
      const bool dotted = !note->second.events[note->first.event_index].dotted;
      arm([&](core::StaffArmed& a) { a.dotted = dotted; });
      edit_note(core::staff_edit::SetDotted{note->first.event_index, dotted});
    }
  }
  if (picks.rest) {
    arm([](core::StaffArmed& a) { a.rest = !a.rest; });
    s.ghost_armed = true;
    // armed() reads the value just toggled. Only switching rests on converts the note, and only if
    // it still has heads; switching them off leaves an existing rest alone.
    if (armed().rest && note && !note->second.events[note->first.event_index].heads.empty()) {
      edit_note(core::staff_edit::MakeRest{note->first.event_index});
      // A rest has no head to point at, but the event itself stays selected.
      if (s.note_selection) s.note_selection->head_selected = false;
    }
  }
  if (picks.chord) arm([](core::StaffArmed& a) { a.chord = !a.chord; });
  if (picks.accidental) {
    arm([&](core::StaffArmed& a) { a.accidental = *picks.accidental; });
    if (note && note->first.head_selected)
      edit_note(core::staff_edit::SetAccidental{note->first.event_index, note->first.head_index, *picks.accidental});
  }
  if (picks.color) {
    arm([&](core::StaffArmed& a) { a.color = *picks.color; });
    edit_target(core::staff_edit::SetColor{*picks.color});
  }
  return changed;
}

// Set takes precedence over close and escape. Text that does not parse keeps the card open for
// correction. Otherwise the card closes, even if no bar changed and the result is false.
bool apply_time_card(app::AppState& state, bool set, bool close, bool escape) {
  records::StaffToolState& s = app::record_of<records::ToolState>(state).staff;
  if (set) {
    const auto time = core::parse_time_signature(s.time_card_text);
    if (!time) return false;
    const bool changed = set_staff_time(state, time);
    s.time_card_open = false;
    return changed;
  }
  if (close || escape) s.time_card_open = false;
  return false;
}

}  // namespace tolvarine::client::tools
