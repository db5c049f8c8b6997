/*
 * Draws the Signs, Fonts and Lines tabs of the bar fixer panel. Nothing is applied here: the tabs
 * read the panel's inputs and write what the user asked for into BarFixerPanelActions, which the
 * caller acts on. The sign names come from one table that also serves lookups by code, and the
 * font rows share one framed drawing routine. The sign and font lists sit in scroll areas that
 * take their height from what the last frame measured.
 */
#include "tolvarine/client/bar_fixer/inspector/advanced_tabs.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <vector>

#include "tolvarine/client/bar_fixer/inspector/widgets.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/checkbox.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using score_reader::SymbolRole;
using ui::PaletteRow;

constexpr std::uint16_t code(SymbolRole role) { return static_cast<std::uint16_t>(role); }

// Both the buttons and the lookup from code to name read this table, so a role added here appears
// in both. The buttons follow its order.
constexpr SignName kSignNames[] = {
    {"Black note head", code(SymbolRole::HeadBlack)},
    {"Half note head", code(SymbolRole::HeadHalf)},
    {"Whole note", code(SymbolRole::HeadWhole)},
    {"Whole rest", code(SymbolRole::RestWhole)},
    {"Half rest", code(SymbolRole::RestHalf)},
    {"Quarter rest", code(SymbolRole::RestQuarter)},
    {"Eighth rest", code(SymbolRole::RestEighth)},
    {"16th rest", code(SymbolRole::Rest16th)},
    {"32nd rest", code(SymbolRole::Rest32nd)},
    {"Eighth flag, stem up", code(SymbolRole::FlagUp1)},
    {"16th flag, stem up", code(SymbolRole::FlagUp2)},
    {"32nd flag, stem up", code(SymbolRole::FlagUp3)},
    {"Eighth flag, stem down", code(SymbolRole::FlagDown1)},
    {"16th flag, stem down", code(SymbolRole::FlagDown2)},
    {"32nd flag, stem down", code(SymbolRole::FlagDown3)},
    {"Sharp", code(SymbolRole::Sharp)},
    {"Flat", code(SymbolRole::Flat)},
    {"Natural", code(SymbolRole::Natural)},
    {"Double sharp", code(SymbolRole::DoubleSharp)},
    {"Double flat", code(SymbolRole::DoubleFlat)},
    {"Treble clef", code(SymbolRole::ClefG)},
    {"Bass clef", code(SymbolRole::ClefF)},
    {"C clef", code(SymbolRole::ClefC)},
    {"Dot", code(SymbolRole::Dot)},
    {"Bracket", code(SymbolRole::Paren)},
    {"Not music: ignore it", code(SymbolRole::Ignore)},
    {"A letter or word", code(SymbolRole::Text)},
};

constexpr char kReadFrom[] = "The notes on this page are read from this font.";
constexpr char kMarkedMusic[] = "You marked it Music, but nothing on this page is drawn in it.";
constexpr char kMarkedText[] = "You marked it Text: nothing in it is read as music.";

// Items side by side, each going to the next line when it would pass the
// right edge.
struct WrapRow {
  float left = ImGui::GetCursorPosX();
  float right = left + ImGui::GetContentRegionAvail().x;
  bool first = true;
  // Call it before each item with the item's full width. SameLine moves the cursor behind the
  // previous item, so the test sees where this one would start: with right at 300, an item 80 wide
  // starting at 230 would end at 310 and goes to the next line. The first item is never moved,
  // even when it is too wide.
  void before(float width) {
    if (!first) {
      ImGui::SameLine();
      if (ImGui::GetCursorPosX() + width > right) ImGui::NewLine();
    }
    first = false;
  }
};

// One font row inside its frame: the highlight behind it, the outline while
// the pointer is over it, brought into view once when asked.
void framed_font_row(toolkit::Context& context, const PageFont& font, std::optional<std::string_view> note,
                     bool highlighted, bool scroll_to_font, BarFixerPanelActions& out) {
  constexpr float kMargin = 3, kRounding = 4;
  ImDrawList* layer = ImGui::GetWindowDrawList();
  // The row's height is known only after its body is laid out, yet the highlight must lie behind
  // the text. The body therefore draws into channel 1 and the background later into channel 0,
  // which Merge puts underneath.
  ImDrawListSplitter splitter;
  splitter.Split(layer, 2);
  splitter.SetCurrentChannel(layer, 1);
  const ImVec2 start = ImGui::GetCursorScreenPos();
  // The rows repeat the same chip labels, so the font name on the ID stack keeps the chips of one
  // row apart from those of the next.
  ImGui::PushID(font.name.c_str());
  ImGui::BeginGroup();
  ImGui::Dummy({0, kMargin});
  ImGui::Indent(kMargin);
  font_row_body(context, font, note, out);
  ImGui::Unindent(kMargin);
  ImGui::Dummy({0, kMargin});
  ImGui::EndGroup();
  ImGui::PopID();
  const toolkit::Rect rect{start.x, start.y, start.x + ImGui::GetContentRegionAvail().x, ImGui::GetItemRectMax().y};
  splitter.SetCurrentChannel(layer, 0);
  const toolkit::CornerRadius round{kRounding, kRounding, kRounding, kRounding};
  if (highlighted) context.paint({toolkit::RectShape{rect, round, ui::palette(context, PaletteRow::AccentTint), {}}});
  // The rectangle test alone would also succeed under another window that covers the row, so this
  // window must be hovered too. The flag keeps that true while an item is held down.
  const bool hovered = ImGui::IsMouseHoveringRect({rect.left, rect.top}, {rect.right, rect.bottom}) &&
                       ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
  if (hovered) {
    const toolkit::Rect outline{rect.left - 2, rect.top - 2, rect.right + 2, rect.bottom + 2};
    context.paint(
        {toolkit::RectShape{outline, round, {}, {1, ui::with_alpha(ui::palette(context, PaletteRow::Green), 128)}}});
    out.hovered_font = font.name;
  }
  splitter.Merge(layer);
  // The 0.5 centres the row in the scroll area. font_scrolled reports the request as done, so that
  // the caller can drop it; a request left standing would pull the list back on each frame.
  if (highlighted && scroll_to_font) {
    ImGui::SetScrollHereY(0.5f);
    out.font_scrolled = true;
  }
  ImGui::Dummy({0, 4});
}

// A vertical scroll area as tall as its content was in the last frame, at
// most `max_height`.
template <class Body>
void bounded_scroll_area(toolkit::Context& context, const char* id, float max_height, Body&& body) {
  // The key is taken before BeginChild, because inside the child the same text would give a
  // different ID.
  const unsigned key = ImGui::GetID(id);
  // With nothing remembered yet the area opens at max_height, and the next frame fits it to the
  // content. With a limit of 230, content measured at 90 gives an area 90 tall, while content of
  // 400 stays at 230 and scrolls. The lower bound of 1 matters because ImGui takes a child height
  // of 0 as all the space left.
  float& content = context.memory().data<float>(key, max_height);
  ImGui::BeginChild(id, {0, std::clamp(content, 1.0f, max_height)}, false);
  body();
  // The cursor counts from the top of the content, scrolled parts included, so this is the full
  // height. It stands one item spacing below the last item, and that spacing is taken off.
  content = ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y;
  ImGui::EndChild();
}

}  // namespace

std::span<const SignName> sign_names() { return kSignNames; }

// A code that is not in the table gives an empty view, which callers have to expect.
std::string_view sign_name_of(std::uint16_t c) {
  for (const SignName& n : kSignNames)
    if (n.code == c) return n.shown;
  return {};
}

void advanced_toggle(toolkit::Context& context, bool shown, std::optional<bool>& advanced_open) {
  if (panel_button(context, shown ? "Advanced \u23F7" : "Advanced \u25B8").clicked) advanced_open = !shown;
}

void sign_name_list(toolkit::Context& context, std::optional<std::uint16_t>& sign_name) {
  WrapRow row;
  for (const SignName& n : kSignNames) {
    // The width has to agree with what panel_button draws, or a button would pass the edge or wrap
    // too early. The 20 is the room beside the text.
    row.before(ui::text_extent(n.shown, 12).x + 20);
    if (panel_button(context, n.shown).clicked) sign_name = n.code;
  }
}

// The order of the tests decides: a font that notes are read from says so whatever the user chose,
// and only then do the choices 0 (Music) and 1 (Text) count. No note means a font left on Auto
// with nothing read from it, which page_font_rows lists under the other fonts.
std::optional<std::string_view> font_note(const PageFont& font) {
  if (font.read_as_music) return kReadFrom;
  if (font.choice == 0) return kMarkedMusic;
  if (font.choice == 1) return kMarkedText;
  return std::nullopt;
}

// Choices 0 and 1 are the Music and Text chips. Each higher value falls on the third chip, Auto,
// so the result always fits the three labels in font_row_body.
std::uint8_t selected_role_chip(const PageFont& font) { return font.choice <= 1 ? font.choice : 2; }

// The decision is shown only when the choice is exactly 2 and decided is 0 or 1; otherwise the
// chip says plain Auto.
std::string auto_chip_label(const PageFont& font) {
  if (font.choice == 2 && font.decided == 0) return "Auto: Music";
  if (font.choice == 2 && font.decided == 1) return "Auto: Text";
  return "Auto";
}

void font_row_body(toolkit::Context& context, const PageFont& font, std::optional<std::string_view> note,
                   BarFixerPanelActions& out) {
  // The indent in framed_font_row narrows the row only on the left, so the same margin of 3 is
  // taken off here for the right. The width never falls below 1.
  const float width = std::max(ImGui::GetContentRegionAvail().x - 3, 1.0f);
  ui::text_label(context, font.name, 12.5f, ui::palette(context, PaletteRow::BodyText), width);
  if (note) ui::text_label(context, *note, 12, ui::palette(context, PaletteRow::MutedText), width);
  if (font.remark)
    ui::text_label(context, "\u26A0\uFE0F " + *font.remark, 12, ui::palette(context, PaletteRow::Red), width);
  const std::uint8_t selected = selected_role_chip(font);
  const std::string labels[3] = {"Music", "Text", auto_chip_label(font)};
  for (std::uint8_t i = 0; i < 3; ++i) {
    if (i > 0) ImGui::SameLine();
    // A click on the chip already selected is dropped, so font_role is set only for a different
    // chip. Its number is the new choice: 0 for Music, 1 for Text, 2 for Auto.
    if (panel_chip(context, labels[i], i == selected).clicked && i != selected) out.font_role = {font.name, i};
  }
}

void page_font_rows(toolkit::Context& context, std::span<const PageFont> fonts,
                    const std::optional<std::string>& highlight, bool scroll_to_font, BarFixerPanelActions& out) {
  // Fonts with a note are drawn at once, and the rest are held back as pointers into the caller's
  // span, to be drawn below in the same order. The pointers are used only within this call.
  std::vector<const PageFont*> others;
  for (const PageFont& font : fonts) {
    const auto note = font_note(font);
    if (!note) {
      others.push_back(&font);
      continue;
    }
    framed_font_row(context, font, note, highlight == font.name, scroll_to_font, out);
  }
  if (others.empty()) return;
  ImGui::Dummy({0, 4});
  ui::small_accent_label(context, "Other fonts");
  muted_text(context,
             "Titles, words and fonts not used on this page. Nothing to do here unless notes in one of them are "
             "missed: then mark it Music.");
  ImGui::Dummy({0, 2});
  for (const PageFont* font : others)
    framed_font_row(context, *font, std::nullopt, highlight == font->name, scroll_to_font, out);
}

void signs_tab(toolkit::Context& context, const PanelInputs& in, BarFixerPanelActions& out) {
  const auto& sign = in.fields.selected_sign;
  if (!sign) {
    muted_text(context, "Click a sign shown in red: the reader could not name it.");
    return;
  }
  accent_heading(context, "What is this sign?");
  muted_text(context, sign->display);
  // The checkbox asks the opposite of the stored field: a tick means only_this_score is false. The
  // new value leaves through out, while the local copy already follows the click, so the hint
  // below changes in the same frame.
  bool everywhere = !in.fields.only_this_score;
  if (ui::themed_checkbox(context, everywhere, "Everywhere in this font").changed) out.only_this_score = !everywhere;
  if (!everywhere) muted_text(context, "Unticked, only in this score.");
  ImGui::Dummy({0, 4});
  bounded_scroll_area(context, "sign_names", 230, [&] { sign_name_list(context, out.sign_name); });
}

void fonts_tab(toolkit::Context& context, const PanelInputs& in, BarFixerPanelActions& out) {
  accent_heading(context, "Fonts in this score");
  muted_text(context,
             "Auto lets the app decide, and says what it decided. Choose Music or Text only where it got a font "
             "wrong. Your choice holds in every score using the font.");
  ImGui::Dummy({0, 4});
  bounded_scroll_area(context, "page_fonts", 220, [&] {
    page_font_rows(context, in.view.page_fonts, in.fields.selected_font, in.fields.scroll_to_font, out);
  });
}

// Joining and splitting happen at the handles the text describes. This tab only explains them and
// asks for the last edit to be undone.
void lines_tab(toolkit::Context& context, const PanelInputs&, BarFixerPanelActions& out) {
  muted_text(context,
             "Where the app split one line of music in two, or ran two together, click the handle between them: "
             "Join makes them one line, Split makes two.");
  ImGui::Dummy({0, 4});
  if (panel_button(context, "Undo last join or split").clicked) out.undo_system_edit = true;
}

}  // namespace tolvarine::client::bar_fixer
