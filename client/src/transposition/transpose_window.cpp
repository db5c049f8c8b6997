/*
 * Draws the transpose dialog and carries out what was chosen in it. Each frame the state is copied
 * into a TransposeExchange, the widgets read and alter only that copy, and the requests left in it
 * are applied after the window has ended. A picked key is applied first, then reset, step and
 * instrument, then the spelling, so that the exports started afterwards work with the new values.
 * The shortcut is handled ahead of the drawing, so a dialog it opens shows in the same frame.
 */
#include "tolvarine/client/transposition/transpose_window.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <string>
#include <vector>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/frame/input_queries.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/transposition/bar_handover.hpp"
#include "tolvarine/client/transposition/exports.hpp"
#include "tolvarine/client/transposition/state.hpp"
#include "tolvarine/client/transposition/transpose_pages.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/checkbox.hpp"
#include "tolvarine/client/ui/widgets/dropdown.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/score_map/page_ranges.hpp"
#include "tolvarine/core/transpose/texts.hpp"
#include "tolvarine/score_reader/keys/key_arithmetic.hpp"

namespace tolvarine::client::transposition {
namespace {

namespace tr = core::transpose;
using toolkit::Color;
using toolkit::Context;
using ui::PaletteRow;

constexpr float kContentWidth = 300;

using ui::space;

void hairline(Context& context, core::AppTheme theme) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(kContentWidth, 1));
  // The row is reserved above in any case, so the layout is the same when nothing is painted. The
  // half unit centres the line in its row of height 1.
  if (ui::painter_visible())
    context.paint({toolkit::LineShape{
        {at.x, at.y + 0.5f}, {at.x + kContentWidth, at.y + 0.5f}, {1, ui::palette(PaletteRow::Border, theme)}}});
}

ui::Response button(Context& context, const std::string& label, core::AppTheme theme, toolkit::Point size,
                    bool enabled = true, bool selected = false) {
  ui::ButtonStyle style = ui::small_button_style(theme);
  if (selected) {
    style.fill = ui::palette(PaletteRow::Accent, theme);
    style.text_color = ui::palette(PaletteRow::OnAccentText, theme);
    style.stroke_color = ui::palette(PaletteRow::AccentHover, theme);
  }
  // ImGui needs each BeginDisabled paired with an EndDisabled, so both run for enabled buttons
  // too, with a false flag.
  ImGui::BeginDisabled(!enabled);
  const ui::Response r = ui::TextButton{label, style, 17, size}.show(context);
  ImGui::EndDisabled();
  return r;
}

// The shift is what takes concert pitch to the written part. A Bb instrument sounds a whole tone
// below what it reads, so its part stands 2 semitones higher.
struct Instrument {
  const char* label;
  std::int8_t semitones;
};
// The order here is the order of the buttons, which are laid out two to a row.
constexpr std::array<Instrument, 4> kInstruments{
    {{"Concert", 0}, {"Bb Instrument", 2}, {"Eb Instrument", 9}, {"F Instrument", 7}}};

// Offers the 13 keys from six flats (-6) to six sharps (6), counted in fifths, and marks the one
// printed in the score.
void key_row(Context& context, TransposeExchange& x) {
  ui::small_accent_label(context, "Key");
  space(4);
  std::vector<ui::DropdownItem<std::int8_t>> items;
  for (int f = -6; f <= 6; ++f) {
    std::string label = score_reader::key_name(static_cast<std::int8_t>(f));
    if (x.printed_key == f) label += " \xC2\xB7 as printed";
    items.push_back(ui::DropdownOption<std::int8_t>{std::move(label), static_cast<std::int8_t>(f)});
  }
  // The closed dropdown shows the label of the present key, and stays empty when that key lies
  // outside -6 to 6.
  std::string current;
  for (const auto& item : items)
    if (const auto* o = std::get_if<ui::DropdownOption<std::int8_t>>(&item); o && o->value == x.key_fifths)
      current = o->label;
  const auto picked = ui::themed_dropdown(context, "transpose_key", std::nullopt, current, x.key_fifths, items,
                                          kContentWidth);
  // Clearing key_choice tells the caller that no key was picked in this frame. Left set, it would
  // make the caller recompute the interval from the key each frame, over whatever the other
  // buttons had chosen.
  if (picked && *picked != x.key_fifths) x.key_fifths = *picked;
  else x.key_choice = false;
  space(16);
}

// "Export transposed PDF…" and the two MusicXML exports, with the last
// export's outcome under them.
void exports_rows(Context& context, TransposeExchange& x, core::AppTheme theme) {
  space(16);
  const ui::ButtonStyle primary{toolkit::rgb(28, 105, 196), toolkit::rgb(255, 255, 255), toolkit::rgb(45, 130, 230),
                                13};
  // The flag is worked out by the caller: the page text must be valid, and there must be an
  // interval or a page selection.
  ImGui::BeginDisabled(!x.export_pdf_enabled);
  if (ui::TextButton{"Export transposed PDF\xE2\x80\xA6", primary, 17, {kContentWidth, 34}}.show(context).clicked)
    x.export_pdf = true;
  ImGui::EndDisabled();
  space(4);
  // The MusicXML exports are also offered at concert pitch; only an invalid page text blocks them.
  if (button(context, "Export MusicXML\xE2\x80\xA6", theme, {kContentWidth, 34}, !x.page_error_present).clicked)
    x.musicxml_format = core::ExportFormat::MusicXml;
  space(4);
  if (button(context, "Export compressed MusicXML (.mxl)\xE2\x80\xA6", theme, {kContentWidth, 34},
             !x.page_error_present)
          .clicked)
    x.musicxml_format = core::ExportFormat::Mxl;
  if (x.status_text) {
    space(4);
    ui::text_label(context, *x.status_text, 12, ui::palette(PaletteRow::MutedText, theme), kContentWidth);
  }
}

}  // namespace

void transpose_dialog_ui(Context& context, TransposeExchange& x) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const Color strong = ui::palette(PaletteRow::StrongText, theme), muted = ui::palette(PaletteRow::MutedText, theme);
  // Vertical item spacing is zero, so the gaps between rows come from the space calls alone.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 0));
  const ImVec2 top = ImGui::GetCursorScreenPos();
  ui::text_label(context, "Transpose", 22, strong);
  // The cross is 34 wide and goes back up to the title's row, ending at the right edge of the
  // content.
  ImGui::SetCursorScreenPos(ImVec2(top.x + kContentWidth - 34, top.y));
  const ui::Response cross = ui::round_icon_button(context, "transpose:close", ui::paint_cross_icon, muted, 34);
  chrome::register_rect(context, "transpose:close", cross.rect);
  if (cross.clicked) x.close = true;
  space(8);
  hairline(context, theme);
  space(12);

  // A score that has not been read yet is kept apart from one that was read and has no pages, as
  // only the first may still change by waiting.
  if (!x.reading) {
    ui::text_label(context, "Reading the score\xE2\x80\xA6", 13.5f, muted);
  } else if (!x.has_pages) {
    ui::text_label(context, "No notation could be read in this PDF, so it cannot be transposed.", 13.5f,
                   ui::palette(PaletteRow::BodyText, theme), kContentWidth);
  } else {
    if (x.key_choice && x.printed_key) key_row(context, x);
    else x.key_choice = false;

    ui::small_accent_label(context, "Interval");
    space(4);
    // The literal is split because the compiler would take the digit 1 as a further hex digit of
    // the escape before it. The lowest interval that can still step down is -11, which leads to
    // -12.
    if (button(context,
               "\xE2\x88\x92"
               "1",
               theme, {44, 34}, x.semitones >= -11)
            .clicked)
      x.step = -1;
    ImGui::SameLine();
    const ImVec2 box = ImGui::GetCursorScreenPos();
    // The box takes what the two 44 wide buttons leave of the 300, which is 212, less a gap on
    // each side. With the spacing of 4 set above it is 204, and 44 + 4 + 204 + 4 + 44 is 300.
    const float box_width = 212 - 2 * ImGui::GetStyle().ItemSpacing.x;
    ImGui::Dummy(ImVec2(box_width, 34));
    const std::string value = tr::format_signed_offset(x.semitones);
    const toolkit::Point extent = ui::text_extent(value, 22);
    // The dummy item holds the place and the value is painted by hand, centred on its measured
    // size.
    if (ui::painter_visible())
      context.paint(
          {toolkit::TextShape{{box.x + (box_width - extent.x) / 2, box.y + (34 - extent.y) / 2}, value, 22, strong}});
    ImGui::SameLine();
    if (button(context, "+1", theme, {44, 34}, x.semitones < 12).clicked) x.step = 1;
    ui::text_label(context, tr::describe_interval(x.semitones), 12.5f, muted);
    space(16);

    ui::small_accent_label(context, "Instrument");
    space(4);
    for (std::size_t i = 0; i < kInstruments.size(); ++i) {
      const Instrument& in = kInstruments[i];
      // Odd entries sit beside the one before them, which gives two rows of two, and the gap goes
      // in front of the second row.
      if (i % 2 == 1) ImGui::SameLine();
      if (i == 2) space(4);
      // The selection is read from the interval alone, so stepping to 2 also lights the Bb button.
      if (button(context, in.label, theme, {146, 34}, true, x.semitones == in.semitones).clicked)
        x.instrument = in.semitones;
    }
    space(20);
    ui::themed_checkbox(context, x.flats_toggle, "Prefer flats");
    space(16);
    if (pages_row(context, x.page_text, x.page_error, x.page_set_text)) x.apply_pages = true;
    // Bars left as printed are mentioned only once no doubtful bars remain, so at most one of the
    // two fix buttons shows.
    if (!x.doubtful.to_review.empty()) {
      space(12);
      ui::text_label(context, tr::doubtful_bars_text(x.doubtful.to_review.size(), x.doubtful.bars), 12, muted,
                     kContentWidth);
      space(4);
      if (button(context, "Fix the first doubtful bar", theme, {kContentWidth, 34}).clicked) x.fix_doubtful = true;
    } else if (x.undrawn_count != 0) {
      space(8);
      ui::text_label(context, tr::undrawn_bars_text(x.undrawn_count), 12, muted, kContentWidth);
      space(4);
      if (button(context, "Fix the first bar left as printed", theme, {kContentWidth, 34}).clicked)
        x.fix_undrawn = true;
    }
    exports_rows(context, x, theme);
  }

  // These rows follow in all three cases, so the dialog can be closed while the score is still
  // being read.
  space(16);
  hairline(context, theme);
  space(12);
  // A spelling preference alone is enough to enable the button, since the reset clears it along
  // with the interval.
  if (button(context, "Back to original", theme, {0, 34}, x.semitones != 0 || x.prefer_flats).clicked)
    x.reset_request = true;
  ImGui::SameLine();
  // The width is worked out beforehand, because the button is placed by its left edge and must end
  // flush with the content.
  const float close_width = ui::text_extent("Close", 13).x + 2 * ImGui::GetStyle().FramePadding.x + 8;
  ImGui::SetCursorScreenPos(ImVec2(top.x + kContentWidth - close_width, ImGui::GetCursorScreenPos().y));
  if (button(context, "Close", theme, {close_width, 34}).clicked) x.close = true;
  ImGui::PopStyleVar();
}

// A single bar with music is enough, and the search stops there. Without a reading the answer is
// false.
bool score_can_transpose(const app::AppState& state) {
  const auto& reading = app::record_of<app::DocumentRecord>(state).reading;
  if (!reading) return false;
  for (const auto& page : reading->pages)
    for (const auto& m : page.measures)
      if (m.music) return true;
  return false;
}

void open_transpose_dialog(app::AppState& state) {
  // The refresh may replace the whole state when another document is open, so it must run before
  // the fields below are set.
  transposition::refresh_transposed_score(state);
  auto& t = app::record_of<transposition::TranspositionState>(state);
  t.dialog_open = true;
  // Each opening starts with all pages, while the interval and the spelling are kept.
  t.page_text.clear();
  t.page_set.reset();
  t.page_error.reset();
}

void transpose_shortcut(app::AppState& state, Context& context) {
  auto& transposition = app::record_of<transposition::TranspositionState>(state);
  // The score is tested first, so the key press is consumed only when the dialog has a use for it.
  if (!score_can_transpose(state) || !frame::consume_transpose_shortcut(context)) return;
  if (transposition.dialog_open) transposition.dialog_open = false;
  else open_transpose_dialog(state);
}

void transpose_window(app::AppState& state, Context& context) {
  transpose_shortcut(state, context);
  show_transpose_dialog(state, context);
}

void show_transpose_dialog(app::AppState& state, Context& context) {
  // This runs with the dialog closed too, so the state follows the document in each frame.
  transposition::refresh_transposed_score(state);
  auto& t = app::record_of<transposition::TranspositionState>(state);
  if (!t.dialog_open || !app::record_of<app::DocumentRecord>(state).pdf_bytes) return;

  TransposeExchange x;
  const auto& reading = t.built_for_reading;
  x.reading = reading != nullptr;
  x.has_pages = reading && !reading->pages.empty();
  // The overlays are asked for only to count the bars left undrawn. Pages outside the selection
  // give null and add nothing, and the cache spares a new drawing in later frames.
  if (t.semitones != 0 && x.has_pages)
    for (std::size_t p = 0; p < reading->pages.size(); ++p)
      if (const auto overlay = transposition::transposed_page_drawing(state, p))
        x.undrawn_count += overlay->undrawn_bars.size();
  if (x.has_pages) x.doubtful = transposition::doubtful_bars_summary(state);
  x.page_text = t.page_text;
  x.page_error = t.page_error;
  // An unset page set is left unset here, which keeps all pages apart from an empty choice.
  core::PageSelection chosen;
  if (t.page_set) chosen.emplace(t.page_set->begin(), t.page_set->end());
  x.page_set_text = core::page_set_label(chosen);
  if (x.has_pages) x.printed_key = tr::printed_key(reading->pages);
  if (x.printed_key) {
    x.key_choice = true;
    // At an interval of 0 the printed key is taken as it stands, so the flats preference does not
    // respell it.
    x.key_fifths = t.semitones != 0 ? score_reader::transpose_fifths(*x.printed_key, t.prefer_flats, t.semitones)
                                    : *x.printed_key;
  }
  // This keeps the value the frame began with, while the checkbox edits flats_toggle; a difference
  // between the two afterwards means a click.
  x.prefer_flats = t.prefer_flats;
  x.semitones = t.semitones;
  x.flats_toggle = t.prefer_flats;
  x.export_pdf_enabled = !t.page_error && (t.semitones != 0 || t.page_set);
  x.page_error_present = t.page_error.has_value();
  x.status_text = t.status_text;

  context.make_current();
  const core::AppTheme theme = ui::effective_app_theme(context);
  frame::ModalFrameStyle style = frame::modal_frame_style(theme);
  style.margin_x = 20;
  style.margin_y = 16;
  // The window hangs 72 below the top and leaves 16 free at the bottom, so a screen 600 high gives
  // it 512. The limit does not drop below 200.
  const base::Rect screen = context.input().screen;
  // On a short screen the window keeps to it and its content scrolls, so
  // that its lower rows stay within reach.
  ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0),
                                      ImVec2(FLT_MAX, std::max(200.0f, screen.bottom - screen.top - 72 - 16)));
  if (frame::begin_framed_window(kTransposeWindowId, style, {screen.right - 16, screen.top + 72}, {1, 0}, true)) {
    transpose_dialog_ui(context, x);
    // ImGui reports position and size for the current window, so they are read before it is ended.
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    chrome::register_rect(context, kTransposeWindowId, {p.x, p.y, p.x + s.x, p.y + s.y});
  }
  frame::end_modal();

  // key_choice is still set here only if a key was picked in this frame. The picked key decides
  // both the interval and the spelling.
  if (x.key_choice && x.has_pages && x.printed_key) {
    const auto [flats, shift] = score_reader::key_interval(*x.printed_key, x.key_fifths);
    t.prefer_flats = flats;
    t.semitones = shift;
  }
  if (x.apply_pages) transposition::apply_transpose_pages_text(state, x.page_text);
  // The reset brings back concert pitch and drops the flats preference, but leaves the page
  // selection alone.
  if (x.reset_request) transposition::set_transposition(state, 0, false);
  // The sum is formed and clamped as an int and narrowed only then, so it cannot leave the range
  // of the small type.
  if (x.step != 0)
    transposition::set_transposition(state, static_cast<std::int8_t>(std::clamp(t.semitones + x.step, -12, 12)),
                                     t.prefer_flats);
  if (x.instrument) transposition::set_transposition(state, *x.instrument, t.prefer_flats);
  // The spelling is written only after a click on the checkbox. Copying it back each time would
  // undo the one that a picked key has just set.
  if (x.flats_toggle != x.prefer_flats) t.prefer_flats = x.flats_toggle;
  if (x.export_pdf) transposition::start_transposed_pdf_export(state);
  if (x.musicxml_format) transposition::start_transposed_musicxml_export(state, *x.musicxml_format);
  if (x.close) t.dialog_open = false;
  if (x.fix_doubtful) transposition::fix_first_doubtful_bar(state);
  if (x.fix_undrawn) transposition::fix_first_bar_left_as_printed(state);
}

}  // namespace tolvarine::client::transposition
