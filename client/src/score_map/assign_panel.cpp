/*
 * Draws the side panel of the part map editor: a scrolling list of instruments above the controls
 * for the band picked on the page. The controls do not touch the map; each puts an edit on a
 * shared list, and assign_instruments applies that list in order once drawing is done. Text being
 * typed is kept in the context's memory between frames, because the map receives it only when a
 * field loses focus or a marking's kind changes.
 */
#include "tolvarine/client/score_map/assign_panel.hpp"

#include <imgui.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/score_map/page_view.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/dropdown.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/score_map/lookups.hpp"

namespace tolvarine::client::score_map {
namespace {

using toolkit::Color;
using ui::PaletteRow;

constexpr float kListHeight = 240;
// Used both for the item that opens each row and for the height of the list, so the two change
// together.
constexpr float kRowHeight = 28;

// The name and short name being typed, by instrument id.
using InstrumentTextBuffers = std::map<std::uint16_t, std::pair<std::string, std::string>>;

// An edit issued by a control; applied once the panel is drawn, so that no
// row reads a map that changed under it. `refused` runs when it is not taken.
struct Issued {
  core::ScoreMapEdit edit;
  std::function<void()> refused;
};

using ui::space;

void heading(toolkit::Context& context, std::string_view text, core::AppTheme theme) {
  (void)ui::text_label(context, text, 13, ui::palette(PaletteRow::StrongText, theme));
}

// The switch names each kind it knows; the empty string after it answers for a value outside them.
std::string kind_label(core::MarkingKind kind) {
  switch (kind) {
    case core::MarkingKind::rehearsal: return "Rehearsal";
    case core::MarkingKind::tempo: return "Tempo";
    case core::MarkingKind::measure_number: return "Bar number";
    case core::MarkingKind::other: return "Other";
  }
  return "";
}

// A serif field with its hint painted while it is empty and not focused.
ui::Response hinted_field(toolkit::Context& context, const std::string& id, float width, std::string& text,
                          std::string_view hint, core::AppTheme theme) {
  // The field is drawn first, since its rectangle decides where the hint goes and the hint has to
  // lie on top of it.
  const ui::Response r = ui::serif_text_field(context, id, width, text);
  if (text.empty() && !r.focused && ui::painter_visible()) {
    const toolkit::Point extent = ui::text_extent(hint, 12.5f);
    context.paint({toolkit::TextShape{{r.rect.left + 8, (r.rect.top + r.rect.bottom - extent.y) / 2},
                                      std::string(hint),
                                      12.5f,
                                      ui::palette(PaletteRow::FaintText, theme)}});
  }
  return r;
}

// Draws one instrument and settles its text afterwards. The fields edit the buffers, never the
// instrument, so a half-typed name does not reach the map or the undo stack.
void instrument_row(toolkit::Context& context, const core::ScoreMap& map, const core::Instrument& instrument,
                    InstrumentTextBuffers& buffers, std::vector<Issued>& issued, core::AppTheme theme) {
  // Seeds the buffers the first time this id is met. On later frames try_emplace leaves the entry
  // as it is, which preserves what has been typed.
  const auto slot = buffers.try_emplace(instrument.id, instrument.name, instrument.abbrev).first;
  auto& [name, abbrev] = slot->second;
  // The field ids "##name" and "##short" are the same in each row; the instrument's id keeps them
  // apart.
  ImGui::PushID(static_cast<int>(instrument.id));
  const ImVec2 at = ImGui::GetCursorScreenPos();
  if (ui::painter_visible())
    context.paint({toolkit::RectShape{
        {at.x, at.y + 4, at.x + 8, at.y + 16}, {2, 2, 2, 2}, instrument_band_color(instrument.id, 184), {}}});
  // Takes up the 8 points of the colour mark and a gap of 12, and gives the row its height.
  ImGui::Dummy(ImVec2(8 + 12, kRowHeight));
  ImGui::SameLine(0, 0);
  const ui::Response name_field = hinted_field(context, "##name", 120, name, "Name", theme);
  ImGui::SameLine(0, 6);
  const ui::Response short_field = hinted_field(context, "##short", 56, abbrev, "Short", theme);
  ImGui::SameLine(0, 6);
  std::vector<ui::DropdownItem<std::uint16_t>> merge = {ui::DropdownHeading{"Fold " + instrument.name + " into"}};
  // The instrument itself is left out, so it cannot be folded into itself.
  for (const auto& other : map.instruments)
    if (other.id != instrument.id) merge.push_back(ui::DropdownOption<std::uint16_t>{other.name, other.id});
  const std::string merge_id = "score_map_merge/" + std::to_string(instrument.id);
  // The instrument that was picked comes first in the edit, and the one folded into it second.
  if (auto into = ui::themed_dropdown<std::uint16_t>(context, merge_id, std::nullopt, "Merge", instrument.id, merge, 0))
    issued.push_back({core::MergeInstruments{*into, instrument.id}, nullptr});
  ImGui::PopID();

  const bool differ = name != instrument.name || abbrev != instrument.abbrev;
  // Leaving either field sends both texts in one rename. Moving from the name to the short name
  // therefore issues the new name at once, together with the short name as it stands. Leaving a
  // field unchanged issues nothing and adds no undo step.
  if ((name_field.lost_focus || short_field.lost_focus) && differ) {
    const std::uint16_t id = instrument.id;
    // Puts the map's texts back if the rename is refused; otherwise the refused text would stay
    // for as long as the row's other field has the focus. The instrument is captured by copy,
    // because an earlier edit in the list may have replaced the map it came from.
    issued.push_back({core::RenameInstrument{id, name, abbrev}, [&buffers, id, instrument]() {
                        buffers[id] = {instrument.name, instrument.abbrev};
                      }});
  } else if (differ && !name_field.focused && !short_field.focused) {
    // An undo, a redo or a merge shows in the fields.
    name = instrument.name;
    abbrev = instrument.abbrev;
  }
}

// GetID mixes in the current ID stack, so the key is the same from frame to frame only if it is
// worked out at the same depth. marking_row does so before its own PushID.
unsigned marking_key(std::uint32_t page, std::uint32_t system, std::uint32_t marking) {
  const std::string key = "score_map_marking/" + std::to_string(page) + "/" + std::to_string(system) + "/" +
                          std::to_string(marking);
  return ImGui::GetID(key.c_str());
}

void marking_row(toolkit::Context& context, std::uint32_t page, std::uint32_t system, std::uint32_t index,
                 const core::Marking& marking, std::vector<Issued>& issued, core::AppTheme theme) {
  static const std::vector<ui::DropdownItem<core::MarkingKind>> kKinds = {
      ui::DropdownOption<core::MarkingKind>{"Rehearsal", core::MarkingKind::rehearsal},
      ui::DropdownOption<core::MarkingKind>{"Tempo", core::MarkingKind::tempo},
      ui::DropdownOption<core::MarkingKind>{"Bar number", core::MarkingKind::measure_number},
      ui::DropdownOption<core::MarkingKind>{"Other", core::MarkingKind::other},
  };
  const unsigned key = marking_key(page, system, index);
  auto& memory = context.memory();
  // Text kept from an earlier frame wins over the map's, so typing is not overwritten while the
  // field is in use.
  std::string buffer = memory.find<std::string>(key) ? *memory.find<std::string>(key) : marking.text;
  ImGui::PushID(static_cast<int>(index));
  const std::string kind_id = "score_map_kind/" + std::to_string(page) + "/" + std::to_string(system) + "/" +
                              std::to_string(index);
  const auto chosen = ui::themed_dropdown<core::MarkingKind>(context, kind_id, std::nullopt, kind_label(marking.kind),
                                                             marking.kind, kKinds, 118);
  ImGui::SameLine(0, 6);
  const ui::Response field = hinted_field(context, "##marking_text", 100, buffer, "", theme);
  memory.data<std::string>(key) = buffer;
  ImGui::SameLine(0, 6);
  const bool remove = score_map_button(context, "Delete", score_map_danger_style(theme)).clicked;
  ImGui::PopID();
  const bool new_kind = chosen && *chosen != marking.kind;
  // Changing the kind sends the typed text along in the same edit, so nothing half-typed is lost.
  // Leaving the field sends the text with the old kind. The else below limits a marking to one
  // edit a frame.
  if (new_kind || (field.lost_focus && buffer != marking.text)) {
    issued.push_back({core::EditMarking{page, system, index, new_kind ? *chosen : marking.kind, buffer}, nullptr});
    // With the buffer gone, the next frame starts from the map's text again, whether the edit was
    // taken or refused.
    memory.forget(key);
  } else if (remove) {
    issued.push_back({core::RemoveMarking{page, system, index}, nullptr});
    memory.forget(key);
  }
}

// The lower half, for the picked band; false when the pick points nowhere.
bool picked_band_section(toolkit::Context& context, score_map::ScoreMapEditor& editor, std::vector<Issued>& issued,
                         core::AppTheme theme) {
  const core::PageMap* page_map = core::find_page_map(editor.map, editor.page);
  // undo_edit and redo_edit swap the map without touching the pick, so any of the page, system or
  // band may no longer exist. The checks have to come before the references below are taken.
  if (!page_map || editor.selected_system >= page_map->systems.size()) return false;
  const core::SystemMap& system = page_map->systems[editor.selected_system];
  if (editor.selected_band >= system.bands.size()) return false;
  const core::Band& band = system.bands[editor.selected_band];
  const std::uint32_t page = editor.page, s = editor.selected_system, b = editor.selected_band;
  // Labels count from one: system 0 and band 2 read "System 1 · band 3". Widening to 64 bits first
  // keeps the largest 32-bit index from wrapping to 0.
  heading(context,
          "System " + std::to_string(std::uint64_t{s} + 1) + " \u00B7 band " + std::to_string(std::uint64_t{b} + 1),
          theme);
  space(6);
  std::vector<ui::DropdownItem<std::uint16_t>> players;
  for (const auto& i : editor.map.instruments) players.push_back(ui::DropdownOption<std::uint16_t>{i.name, i.id});
  // Null when the map has no instrument with the band's id; the dropdown then shows an empty name.
  const core::Instrument* plays = core::find_score_instrument(editor.map, band.instrument_id);
  const std::string assign_id = "score_map_assign/" + std::to_string(page) + "/" + std::to_string(s) + "/" +
                                std::to_string(b);
  if (auto chosen = ui::themed_dropdown<std::uint16_t>(context, assign_id, std::string("Plays"),
                                                       plays ? plays->name : "", band.instrument_id, players, 200);
      chosen && *chosen != band.instrument_id)
    issued.push_back({core::AssignBand{page, s, b, *chosen}, nullptr});
  space(6);
  const ui::Response split = score_map_button(context, "Split Band", about::secondary_button_style(theme));
  ui::hover_text(context, split, "Two staves read as one: split this band in half");
  // The cut is halfway down: a band from 0.20 to 0.30 is split at 0.25.
  if (split.clicked) issued.push_back({core::SplitBand{page, s, b, (band.top + band.bottom) / 2}, nullptr});
  ImGui::SameLine(0, 8);
  const ui::Response remove = score_map_button(context, "Remove System", score_map_danger_style(theme));
  ui::hover_text(context, remove, "Not music: a title or a footnote");
  if (remove.clicked) issued.push_back({core::RemoveSystem{page, s}, nullptr});
  space(12);
  heading(context, "Markings above every part", theme);
  space(6);
  for (std::uint32_t m = 0; m < system.markings.size(); ++m)
    marking_row(context, page, s, m, system.markings[m], issued, theme);
  if (score_map_button(context, "Add Marking", about::secondary_button_style(theme)).clicked) {
    const float left = system.bounds.left;
    // The new marking's box ends at the system's top edge and starts at the header's top, or 0.03
    // above the system without a header. Near the top of the page that can go negative: a system
    // at 0.02 gives -0.01, which the max below raises to 0.
    const float top = system.header ? system.header->top : system.bounds.top - 0.03f;
    issued.push_back({core::AddMarking{page, s, core::MarkingKind::rehearsal,
                                       core::NormRect{left, std::max(top, 0.0f), left + 0.06f, system.bounds.top}, "A"},
                      nullptr});
  }
  return true;
}

}  // namespace

void assign_instruments(toolkit::Context& context, score_map::ScoreMapEditor& editor) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  std::vector<Issued> issued;
  ImGui::PushID("score_map_panel");
  heading(context, "Instruments", theme);
  space(6);
  auto& buffers = context.memory().data<InstrumentTextBuffers>(ImGui::GetID("instrument_text_buffers"));
  const float spacing = ImGui::GetStyle().ItemSpacing.y;
  const float rows = static_cast<float>(editor.map.instruments.size()) * (kRowHeight + spacing);
  // The list grows with its rows up to 240 points and scrolls beyond that: with no item spacing, 3
  // rows take 84 and 10 rows would need 280 but get 240. The lower bound of 1 matters for an empty
  // map, as ImGui reads a height of 0 as all the space that is left.
  ImGui::BeginChild("instrument_rows", ImVec2(kScoreMapPanelWidth, std::clamp(rows, 1.0f, kListHeight)), false,
                    ImGuiWindowFlags_NoBackground);
  for (const auto& instrument : editor.map.instruments)
    instrument_row(context, editor.map, instrument, buffers, issued, theme);
  ImGui::EndChild();
  space(12);
  // The proposed number is one more than the count of instruments: with four in the map the new
  // one is "Instrument 5".
  if (score_map_button(context, "Add Instrument", about::secondary_button_style(theme)).clicked)
    issued.push_back(
        {core::AddInstrument{"Instrument " + std::to_string(editor.map.instruments.size() + 1), ""}, nullptr});
  space(12);
  (void)ui::hairline_separator(context);
  space(12);
  if (!editor.has_selection) {
    (void)ui::text_label(context, "Click a band on the page to change it.", 12,
                         ui::palette(PaletteRow::MutedText, theme));
  } else if (!picked_band_section(context, editor, issued, theme)) {
    // Drops a pick that points nowhere; the hint to click a band appears from the next frame.
    editor.has_selection = false;
  }
  ImGui::PopID();
  // An edit that is taken replaces editor.map, so references into the old map must not be used
  // from here on. Later edits in the list work on the map that earlier ones left.
  for (const Issued& i : issued)
    if (!score_map::apply_score_map_edit(editor, i.edit) && i.refused) i.refused();
}

}  // namespace tolvarine::client::score_map
