/*
 * Draws the library's scores as a grid of clickable cards and supplies the texts, thumbnails and
 * context menu that go with them. score_grid works out the columns, then runs library_card for
 * each visible score inside in_cell, which narrows ImGui's layout to one cell. The widgets inside
 * a card merely report hovering; the card takes the click and routes it by the pointer's position.
 * Results leave in two ways: actions go into the caller's slot, while the inspector, a pending
 * removal and the number of cards shown are written to the library's screen state.
 */
#include "tolvarine/client/library/grid.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "tolvarine/client/chrome/menus/menu_rows.hpp"
#include "tolvarine/client/library/panel.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/library/score_info.hpp"
#include "tolvarine/client/library/score_table.hpp"
#include "tolvarine/client/library/thumbnails.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/library/helpers.hpp"

namespace tolvarine::client::library {
namespace cl = core::library;
namespace la = core::library::library_action;
using toolkit::Color;
using toolkit::Context;
using toolkit::Point;
using toolkit::Rect;
using ui::PaletteRow;

namespace {

using ui::space;

// Runs `content` with the layout's right edge at `x + width`, the cursor at
// `x`: the cards inside take exactly that width.
void in_cell(float x, float width, const std::function<void()>& content) {
  // ImGui derives the available width from these two right edges, so moving them makes
  // GetContentRegionAvail inside `content` stop at the cell. They belong to the whole window and
  // must be put back, or whatever follows the cell would keep its width.
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float saved_content = window->ContentRegionRect.Max.x, saved_work = window->WorkRect.Max.x;
  window->ContentRegionRect.Max.x = x + width;
  window->WorkRect.Max.x = x + width;
  ImGui::SetCursorScreenPos(ImVec2(x, window->DC.CursorPos.y));
  // The group turns the cell into one ImGui item, which lets score_grid read the cell's bottom
  // edge afterwards.
  ImGui::BeginGroup();
  content();
  ImGui::EndGroup();
  window->ContentRegionRect.Max.x = saved_content;
  window->WorkRect.Max.x = saved_work;
}

// The vertices run clockwise from the top left, and the two triangles share the diagonal from
// there to the bottom right. `uv0` belongs to the top left corner and `uv1` to the bottom right.
toolkit::Shape quad(Rect r, Point uv0, Point uv1, toolkit::TextureId texture, Color tint) {
  toolkit::MeshShape mesh;
  mesh.vertices = {{{r.left, r.top}, {uv0.x, uv0.y}, tint},
                   {{r.right, r.top}, {uv1.x, uv0.y}, tint},
                   {{r.right, r.bottom}, {uv1.x, uv1.y}, tint},
                   {{r.left, r.bottom}, {uv0.x, uv1.y}, tint}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  mesh.texture = texture;
  return {std::move(mesh)};
}

constexpr toolkit::CornerRadius radius(float r) { return {r, r, r, r}; }

// The edges count as inside. A rectangle whose left is greater than its right contains no point,
// which the starting values in PillRects rely on.
bool contains(const Rect& r, Point p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

}  // namespace

// Senses hovering but no clicks, so a press on it reaches the card around it. The returned
// rectangle is what library_card later tests the pointer against.
Rect card_pill(Context& context, std::string_view text) {
  const Color accent = ui::palette(context, PaletteRow::Accent);
  const Point extent = ui::text_extent(text, 11);
  // Eight points on either side of the text. library_card reserves the same width before it places
  // a pill, so the two sums must stay equal; the radius of 10 is half the height and rounds the
  // ends fully.
  const ui::Response r = ui::add_widget(text, {extent.x + 16, 20}, ui::Sense::Hover);
  if (ui::painter_visible()) {
    const Color fill = r.hovered ? ui::with_alpha(accent, 40) : Color{};
    context.paint({toolkit::RectShape{r.rect, radius(10), fill, {1, accent}}});
    context.paint(
        {toolkit::TextShape{{r.rect.left + 8, ui::center(r.rect).y - extent.y / 2}, std::string(text), 11, accent}});
  }
  return r.rect;
}

// A click needs both its press and its release on the card. Pressing on empty space and letting go
// over a card does nothing, so a drag that ends there opens no score.
bool card_clicked(const ui::Response& card) {
  if (!card.hovered || !ImGui::IsMouseReleased(ImGuiMouseButton_Left)) return false;
  const ImVec2 pressed = ImGui::GetIO().MouseClickedPos[ImGuiMouseButton_Left];
  return contains(card.rect, {pressed.x, pressed.y});
}

namespace {

// The star of a score whose details were detected from its file and the
// catalogue, with its hover text.
void auto_detected_badge(Context& context) {
  // The 16 points match what library_card sets aside for the badge, and the height of 20 matches
  // the pills beside it.
  const ui::Response r = ui::add_widget("auto_detected", {16, 20}, ui::Sense::Hover);
  if (ui::painter_visible())
    paint_star(context, ui::center(r.rect), 5, true, ui::with_alpha(ui::palette(context, PaletteRow::Accent), 200));
  (void)ui::hover_text(context, r, "Auto-detected from the file and catalog");
}

// The rating's five stars, then the details beside them, broken into lines
// that end before `right` (the card's content edge).
void card_meta_row(Context& context, const cl::ScoreRecord& score, Color color, float right) {
  // The grid sets the item spacing to zero, so the 8 points between the stars and the details are
  // restored here for this row.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, ImGui::GetStyle().ItemSpacing.y));
  (void)rating_stars(context, score.rating, 11);
  // The lines wrap at the distance from the cursor, now past the stars, to `right`, but at no less
  // than 40 points, so a narrow card still gets a positive width.
  if (const std::string details = card_details_text(score); !details.empty()) {
    ImGui::SameLine();
    (void)ui::text_label(context, details, 11, color, std::max(right - ImGui::GetCursorScreenPos().x, 40.0f));
  }
  ImGui::PopStyleVar();
}

struct PillRects {
  // An inside-out rectangle that contains no point. The other two start as copies of it, so a pill
  // that is not drawn cannot be hit.
  Rect info{1e30f, 1e30f, -1e30f, -1e30f};
  Rect copy = info, split = info;
};

void title_block(Context& context, const cl::ScoreRecord& score, float width) {
  // Keeps a usable width for the cut when the card leaves less than 40 points beside the
  // thumbnail.
  const float limit = std::max(40.0f, width);
  const std::string title = ui::truncate_to_width(score.title, 14, limit);
  (void)ui::text_label(context, ui::bidi_display_text(title).view(), 14, ui::palette(context, PaletteRow::StrongText));
  const std::string composers = ui::truncate_to_width(composer_line(score), 12, limit);
  (void)ui::text_label(context, ui::bidi_display_text(composers).view(), 12,
                       ui::palette(context, PaletteRow::MutedText));
}

}  // namespace

// The cards and the gaps between them fill the width exactly.
GridColumns grid_columns(float available_width) {
  GridColumns out;
  // One gap is added because the last card has none after it. If width and gap come to 700, 700 /
  // 232 gives three columns; 1200 would give five and is held at four. The lower bound of one also
  // keeps the division below from dividing by zero.
  out.count = std::clamp(static_cast<int>(std::floor((available_width + kCardGap) / 232)), 1, 4);
  out.card_width = (available_width - static_cast<float>(out.count - 1) * kCardGap) / static_cast<float>(out.count);
  return out;
}

// Two composers "A" and "B" give "A, B".
std::string composer_line(const cl::ScoreRecord& score) {
  if (score.composers.empty()) return "Unknown composer";
  std::string out;
  for (const auto& c : score.composers) out += (out.empty() ? "" : ", ") + c;
  return out;
}

std::string score_tooltip_text(const cl::ScoreRecord& score) {
  // Checked here so that the tooltip shows the title alone instead of the "Unknown composer" that
  // composer_line would supply.
  if (score.composers.empty()) return score.title;
  return score.title + " \u2014 " + composer_line(score);
}

// Joins just the parts that apply: a score in G major whose file is gone gives "Key: G major ·
// File missing". With none the text is empty, and card_meta_row then draws the stars alone.
std::string card_details_text(const cl::ScoreRecord& score) {
  std::vector<std::string> parts;
  if (score.key_signature && !score.key_signature->empty()) parts.push_back("Key: " + *score.key_signature);
  if (score.duration_seconds) parts.push_back(cl::format_duration_hms(*score.duration_seconds));
  if (score.missing) parts.emplace_back("File missing");
  std::string ext = score.file_path.extension().string();
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold in a non-ASCII name.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  // Either sign is enough, and a score with both still gets the word once. The extension was
  // lowered above, so its case does not matter.
  if (score.annotated || ext == ".zelk") parts.emplace_back("Annotated");
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : " \u00b7 ") + p;
  return out;
}

// Draws a small page of fixed size, 20 by 26 points, in the middle of the slot; it does not scale
// with the slot. Later shapes cover earlier ones, so the order is shadow, page, folded corner,
// staff and then notes.
void paint_score_placeholder(Context& context, Rect slot) {
  const Point c = ui::center(slot);
  const Color ink = toolkit::premultiplied(30, 27, 24, 110);
  const float l = c.x - 10, r = c.x + 10, t = c.y - 13, b = c.y + 13;
  // The top right corner is cut off by 6 points, and the triangle painted after the page fills
  // that place as the fold.
  const std::vector<Point> page = {{l, t}, {r - 6, t}, {r, t + 6}, {r, b}, {l, b}};
  std::vector<Point> shadow = page;
  for (auto& p : shadow) p = {p.x + 1.5f, p.y + 2};
  context.paint({toolkit::PathShape{shadow, true, toolkit::premultiplied(0, 0, 0, 60), {}}});
  context.paint({toolkit::PathShape{page, true, toolkit::rgb(255, 255, 255), {0.75f, ink}}});
  context.paint({toolkit::PathShape{
      {{r - 6, t}, {r - 6, t + 6}, {r, t + 6}}, true, toolkit::premultiplied(30, 27, 24, 45), {0.75f, ink}}});
  const Color staff = toolkit::premultiplied(30, 27, 24, 150);
  const float top = c.y - 3, x0 = c.x - 7;
  for (int i = 0; i < 5; ++i) {
    const float y = top + 2.2f * static_cast<float>(i);
    context.paint({toolkit::LineShape{{x0, y}, {c.x + 7, y}, {0.6f, staff}}});
  }
  const Color accent = ui::palette(context, PaletteRow::Accent);
  const Point heads[2] = {{x0 + 4.5f, top + 5.5f}, {x0 + 10.5f, top + 2.2f}};
  std::vector<Point> stem_tops;
  for (const Point h : heads) {
    // An ellipse 1.9 across by 1.4 down.
    std::vector<Point> ring;
    for (int k = 0; k < 16; ++k) {
      // Sixteen steps of an eighth of pi go once round the ellipse.
      const float a = static_cast<float>(k) * 3.14159265f / 8;
      ring.push_back({h.x + 1.9f * std::cos(a), h.y + 1.4f * std::sin(a)});
    }
    context.paint({toolkit::PathShape{std::move(ring), true, accent, {}}});
    // Slightly less than the head's half width of 1.9, so the stem overlaps the head and no gap
    // shows.
    const float sx = h.x + 1.7f;
    context.paint({toolkit::LineShape{{sx, h.y}, {sx, h.y - 7}, {0.9f, accent}}});
    stem_tops.push_back({sx, h.y - 7});
  }
  // The beam joins the two stem tops. It slants upwards, because the stems are equally long and
  // the second head sits higher.
  context.paint({toolkit::LineShape{stem_tops[0], stem_tops[1], {1.8f, accent}}});
}

// Fits the page to the slot's width and shows it from the top, without distortion. What does not
// fit below is left out.
void paint_page_top(Context& context, Rect slot, const toolkit::Texture& texture, Color tint) {
  const float w = slot.width(), h = slot.height();
  const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  // The sums below divide by the slot's width and by both texture dimensions, so a zero among them
  // ends the call here.
  if (w <= 0 || tw <= 0 || th <= 0) return;
  // The share of the texture's height that fits. In a slot of 48 by 64, a page of 300 by 600 gives
  // 1.333 * 0.5 = 0.667, so its upper two thirds fill the slot. A page of 400 by 300 gives 1.78,
  // held at 1, and is drawn whole, 36 points high.
  const float v = std::min(1.0f, (h / w) * (tw / th));
  if (v >= 1) {
    const Rect page{slot.left, slot.top, slot.right, slot.top + th * w / tw};
    context.paint(quad(page, {0, 0}, {1, 1}, texture.id(), tint));
  } else {
    context.paint(quad(slot, {0, 0}, {1, v}, texture.id(), tint));
  }
}

void paint_score_thumbnail(Context& context, Rect slot, const toolkit::Texture* texture, Color tint) {
  if (!ui::painter_visible()) return;
  const Rect shadow{slot.left - 1, slot.top + 1, slot.right + 1, slot.bottom + 3};
  context.paint({toolkit::RectShape{shadow, radius(3), toolkit::premultiplied(0, 0, 0, 40), {}}});
  // A null or empty texture still yields a complete slot: the panel colour with the drawn page on
  // it.
  if (texture == nullptr || texture->width() == 0 || texture->height() == 0) {
    context.paint({toolkit::RectShape{slot, radius(2), ui::palette(context, PaletteRow::Panel), {}}});
    paint_score_placeholder(context, slot);
    return;
  }
  // Fills the whole slot in the page's tint first, so the space below a short page does not stay
  // bare. The border comes last, as the page would otherwise cover it.
  context.paint({toolkit::RectShape{slot, radius(2), tint, {}}});
  paint_page_top(context, slot, *texture, tint);
  context.paint({toolkit::RectShape{slot, radius(2), {}, {1, ui::palette(context, PaletteRow::Border)}}});
}

// Tells an empty library from a list that filters or a search have emptied. A library without a
// controller counts as empty, and "Searching…" needs at least one score to search.
std::string_view no_scores_text(const LibraryState& library) {
  const bool any = library.controller && !library.controller->manifest.scores.empty();
  if (any && library.screen.choices.listed.searching) return "Searching\u2026";
  return any ? "No scores match. Clear the search or a filter to see more."
             : "Your library is empty. Add scores, link a folder, or open a PDF: every score you open is kept here.";
}

void empty_state_card(Context& context, std::string_view message) {
  // The message is part of the card's id, so cards with different messages do not share one.
  const std::string key = "empty" + std::string(message);
  (void)ui::inset_card(context, key, true, [&] {
    const float width = ImGui::GetContentRegionAvail().x;
    // An item of no height but full width stretches the card across the space it has, however
    // short the message is.
    ImGui::Dummy(ImVec2(width, 0));
    (void)ui::text_label(context, ui::bidi_display_text(message).view(), 12,
                         ui::palette(context, PaletteRow::MutedText), width);
  });
}

void score_card_menu(LibraryState& library, Context& context, const cl::ScoreRecord& score, ActionSlot& slot) {
  chrome::MenuStyleScope style(context);
  // Draws one enabled menu row and tells whether it was clicked. Being drawn is a side effect of
  // the call, so the conditions that hide an entry must stand before it in an && chain.
  auto entry = [&](std::string_view label) {
    chrome::ThemedMenuItem item;
    item.label = label;
    return chrome::themed_menu_button(context, true, item).clicked;
  };
  if (entry("Open score")) {
    slot = la::OpenScore{score.id};
    chrome::close_menus();
  }
  if (entry("Info\u2026")) {
    // This entry and the removal change the screen state directly; the other entries leave an
    // action for the caller.
    library.screen.score_inspector = inspect_score(score);
    chrome::close_menus();
  }
  if (library.screen.choices.room_copy_available && !score.missing && entry("Copy to Room")) {
    slot = la::CopyToRoom{score.id};
    chrome::close_menus();
  }
  // The controller must be set by the time this menu is drawn, since it is dereferenced without a
  // check.
  const auto& setlists = library.controller->manifest.setlists;
  if (!setlists.empty()) {
    (void)chrome::themed_submenu(context, "Add to setlist", [&] {
      chrome::MenuStyleScope inner(context);
      for (const auto& s : setlists) {
        // The setlist's id keeps the rows apart when two setlists have the same name.
        ImGui::PushID(s.id.c_str());
        if (entry(ui::bidi_display_text(s.name).view())) {
          slot = la::AddToSetlist{s.id, score.id};
          chrome::close_menus();
        }
        ImGui::PopID();
      }
    });
  }
  if (entry(kShowInFolderLabel)) {
    slot = la::RevealPath{score.file_path};
    chrome::close_menus();
  }
  if (entry("Export to forScore (CSV)\u2026")) {
    slot = la::ExportScoreIndex{score.id};
    chrome::close_menus();
  }
  chrome::menu_separator(context);
  if (entry("Remove from library\u2026")) {
    // Only marks the score; nothing is removed here.
    library.screen.pending_removal = score.id;
    chrome::close_menus();
  }
}

void library_card(LibraryState& library, Context& context, const cl::ScoreRecord& score, float width,
                  ActionSlot& slot) {
  // The score's id separates the cards, which otherwise use the same ids for the card, its
  // thumbnail and its popup.
  ImGui::PushID(score.id.c_str());
  PillRects pills;
  const bool show_copy = library.screen.choices.room_copy_available && !score.missing;
  const bool show_split = can_split_by_instrument(library.screen, score);
  const Color muted = ui::palette(context, PaletteRow::MutedText);
  const ui::Response card = ui::inset_card(context, "library_card", true, [&] {
    const float inner = ImGui::GetContentRegionAvail().x;
    ImGui::Dummy(ImVec2(inner, 0));
    const float top = ImGui::GetCursorScreenPos().y;
    // The first page beside the title block.
    const ui::Response thumb = ui::add_widget("thumb", {48, 64}, ui::Sense::Hover);
    paint_score_thumbnail(context, thumb.rect, score_thumbnail(library, context, score), toolkit::rgb(255, 255, 255));
    ImGui::SameLine(0, 8);
    ImGui::BeginGroup();
    // The 56 points are the thumbnail's 48 and the gap of 8 beside it.
    title_block(context, score, inner - 56);
    space(8);
    card_meta_row(context, score, muted, ImGui::GetCursorScreenPos().x + inner - 56);
    if (!score.tags.empty()) {
      std::string tags;
      for (const auto& t : score.tags) tags += (tags.empty() ? "" : " ") + t;
      tags = ui::truncate_to_width(tags, 11, std::max(40.0f, inner - 56));
      (void)ui::text_label(context, ui::bidi_display_text(tags).view(), 11, muted);
    }
    ImGui::EndGroup();
    // The pills along the bottom of a card at least 112 high, right to left
    // from the card's inner right edge: "Info" rightmost.
    const float pill_top = std::max(ImGui::GetCursorScreenPos().y + 4, top + 112 - 24 - 20);
    // The pills' top is 112 - 24 - 20 = 68 points below the content's top, so short cards line
    // their pills up. Taller text pushes them down to 4 points below its end.
    float right = ImGui::GetCursorScreenPos().x + inner;
    // Moves the edge left by the item's width, places the cursor there, then leaves a gap of 8 for
    // the next one. From an edge at 300, a pill 38 wide starts at 262 and the next one ends at
    // 254.
    const auto leftwards = [&](float w) {
      right -= w;
      ImGui::SetCursorScreenPos(ImVec2(right, pill_top));
      right -= 8;
    };
    const auto pill = [&](std::string_view text) {
      leftwards(ui::text_extent(text, 11).x + 16);
      return card_pill(context, text);
    };
    // The order of these calls is the order from right to left. A pill that is left out takes no
    // space, so the ones after it move up to the right.
    pills.info = pill("Info");
    if (show_copy) pills.copy = pill("Copy to Room");
    if (show_split) pills.split = pill("Split by Instrument");
    if (score.confidence == cl::MetadataConfidence::High || score.confidence == cl::MetadataConfidence::Inferred) {
      leftwards(16);
      auto_detected_badge(context);
    }
  });
  // The card is one clickable surface over the hover-only widgets inside
  // it; the pills route by where it was hit.
  const bool hovered = card.hovered;
  const bool clicked = card_clicked(card);
  ui::hand_cursor_if(hovered);
  if (clicked) {
    const ImVec2 m = ImGui::GetIO().MousePos;
    // ImGui may report no valid pointer position. None of the pills is tested then, and the click
    // opens the score.
    const bool at = ImGui::IsMousePosValid(&m);
    if (at && contains(pills.info, {m.x, m.y})) library.screen.score_inspector = inspect_score(score);
    else if (at && contains(pills.copy, {m.x, m.y})) slot = la::CopyToRoom{score.id};
    else if (at && contains(pills.split, {m.x, m.y})) slot = la::SplitByInstrument{score.id};
    else slot = la::OpenScore{score.id};
  }
  if (hovered) {
    ui::Response r = card;
    r.hovered = true;
    (void)ui::hover_text(context, r, ui::bidi_display_text(score_tooltip_text(score)).view());
  }
  const std::string menu_id = "library_card_menu";
  // The popup opens when the right button is released. OpenPopup and BeginPopup have to run under
  // the same id stack, so both come before the PopID below.
  if (hovered && ImGui::IsMouseReleased(ImGuiMouseButton_Right)) ImGui::OpenPopup(menu_id.c_str());
  if (ImGui::BeginPopup(menu_id.c_str())) {
    score_card_menu(library, context, score, slot);
    ImGui::EndPopup();
  }
  (void)width;
  ImGui::PopID();
}

void score_grid(LibraryState& library, Context& context, const std::vector<const cl::ScoreRecord*>& rows,
                ActionSlot& slot) {
  auto& lib = library;
  if (rows.empty()) return empty_state_card(context, no_scores_text(lib));
  // Drawing stops at the screen's current limit, which the button below the grid raises, so a
  // large library does not lay out all its cards in every frame.
  const std::uint64_t shown = shown_rows(rows.size(), lib.screen.grid_limit);
  const GridColumns columns = grid_columns(ImGui::GetContentRegionAvail().x);
  const float left = ImGui::GetCursorScreenPos().x;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
  // Goes one row at a time. With ten cards in four columns the rows start at 0, 4 and 8, and the
  // inner loop's second condition ends the last one after two cards.
  for (std::uint64_t first = 0; first < shown; first += static_cast<std::uint64_t>(columns.count)) {
    // Each cell asks for 128 points; a taller card makes its row taller.
    const float top = ImGui::GetCursorScreenPos().y;
    float bottom = top + kCardHeight;
    for (int i = 0; i < columns.count && first + static_cast<std::uint64_t>(i) < shown; ++i) {
      const float x = left + static_cast<float>(i) * (columns.card_width + kCardGap);
      ImGui::SetCursorScreenPos(ImVec2(x, top));
      in_cell(x, columns.card_width, [&] {
        library_card(library, context, *rows[first + static_cast<std::uint64_t>(i)], columns.card_width, slot);
      });
      // The last item is the group that in_cell closed, so this is the card's real bottom. The
      // tallest card in the row decides where the next row starts.
      bottom = std::max(bottom, ImGui::GetItemRectMax().y);
    }
    // Back to the left edge below the tallest card. The gap is then added as an item, so that
    // ImGui counts it towards the content's height.
    ImGui::SetCursorScreenPos(ImVec2(left, bottom));
    ImGui::Dummy(ImVec2(0, kCardGap));
  }
  ImGui::PopStyleVar();
  if (shown < rows.size()) {
    space(12);
    // The new limit starts from what is shown now and takes effect in the next frame, since this
    // frame's cards are already drawn.
    if (secondary_pill(context, show_more_label(shown, rows.size()))) lib.screen.grid_limit = shown + kGridPage;
  }
}

}  // namespace tolvarine::client::library
