#include "tolvarine/client/library/home_screen.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/account_menu.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menu_rows.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/library/app_actions.hpp"
#include "tolvarine/client/library/forscore_wizard.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/panel.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/library/score_info.hpp"
#include "tolvarine/client/library/score_table.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/library/thumbnails.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/embedded.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/serif_label.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/client/ui/window_icon.hpp"
#include "tolvarine/core/account/account_state.hpp"
#include "tolvarine/core/library/search.hpp"
#include "tolvarine/core/library/starter_order.hpp"

namespace tolvarine::client::library {
namespace cl = core::library;
namespace la = core::library::library_action;
using app::AppState;
using toolkit::Color;
using toolkit::Context;
using toolkit::Rect;
using ui::PaletteRow;

namespace {

constexpr double kStagger = 0.04, kRevealTime = 0.28;
constexpr const char* kRevealClockId = "dashboard_reveal_clock";
constexpr float kSlide = 6;
constexpr float kTileWidth = 143, kTileTitleHeight = 22;

using ui::space;

// When the first section of this run was drawn; kept by the toolkit under
// one id for every section, never reset.
double reveal_clock(Context& context, double now) {
  auto& clock = context.memory().data<std::optional<double>>(ImHashStr(kRevealClockId));
  if (!clock) clock = now;
  return *clock;
}

// Scales the alpha of what the window drew from vertex `first` on.
void fade_from(int first, float opacity) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  const float k = std::clamp(opacity, 0.0f, 1.0f);
  for (int i = first; i < list->VtxBuffer.Size; ++i) {
    ImDrawVert& v = list->VtxBuffer[i];
    const auto alpha = static_cast<float>((v.col >> IM_COL32_A_SHIFT) & 0xFF);
    const auto scaled = static_cast<ImU32>(std::lround(alpha * k));
    v.col = (v.col & ~IM_COL32_A_MASK) | (scaled << IM_COL32_A_SHIFT);
  }
}

std::uint64_t unix_now() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// A heading of the dashboard: the title at 17 points in the strong colour.
void heading(Context& context, std::string_view title) {
  (void)ui::text_label(context, title, 17, ui::palette(context, PaletteRow::StrongText));
}

}  // namespace

const toolkit::Texture* dashboard_logo(Context& context) {
  using Kept = std::shared_ptr<const toolkit::Texture>;
  Kept& kept = context.memory().data<Kept>(ImHashStr("dashboard_logo"));
  if (!kept) {
    // The window icon's picture; a picture that does not decode is tried
    // again in the next frame.
    auto icon = ui::decode_window_icon(ui::embedded_window_icon());
    if (!icon) return nullptr;
    toolkit::Image image{static_cast<std::uint32_t>(icon->width), static_cast<std::uint32_t>(icon->height),
                         std::move(icon->rgba)};
    toolkit::Texture texture = context.textures().load("dashboard_logo", std::move(image));
    if (!texture) return nullptr;
    kept = std::make_shared<const toolkit::Texture>(std::move(texture));
  }
  return kept.get();
}

namespace {

// What the account's cluster chose, as the home screen's gesture; signing
// out (with the rooms' view reset) and closing the open account window are
// the account's own.
void store_dashboard_action(AppState& state, const account::DashboardAction& action) {
  namespace da = account::dashboard_action;
  namespace aa = cl::app_action;
  if (std::holds_alternative<da::OpenAccountSettings>(action)) {
    // The account button opens the window and closes it again.
    if (account::ui_state(state).account_window_open) account::close_account_window(state);
    else store_app_action(state, aa::ShowSettings{});
  } else if (std::holds_alternative<da::SignOut>(action)) {
    // The account's own; the rooms' screens forget what they showed of it.
    account::ui_state(state).sign_out_requested = true;
    store_app_action(state, aa::ResetRoomsView{});
  } else if (std::holds_alternative<da::SignIn>(action)) {
    store_app_action(state, aa::ShowSignIn{});
  } else {
    store_app_action(state, aa::SetTheme{std::get<da::SetTheme>(action).theme});
  }
}

// The two ways to a new score: a file of this computer, or blank pages.
void new_score_buttons(AppState& state, Context& context) {
  namespace aa = cl::app_action;
  const ui::Response open = secondary_pill_button(context, cl::kOpenFileLabel);
  (void)ui::hover_text(context, open, cl::kOpenFileHover);
  if (open.clicked) store_app_action(state, aa::OpenFileDialog{});
  ImGui::SameLine(0, 8);
  const ui::Response blank = secondary_pill_button(context, cl::kNewBlankLabel);
  (void)ui::hover_text(context, blank, cl::kNewBlankHover);
  if (blank.clicked) store_app_action(state, aa::NewBlankScore{});
}

// The greeting card: the program's logo where the account's picture goes,
// the title column with the two ways to a new score, and the place the
// account's controls take beside it.
void dashboard_hero(AppState& state, Context& context, bool wide) {
  // The settings button's anchor exists only while the button is drawn.
  account::forget_button_rect(context);
  std::optional<account::DashboardAction> action;
  (void)ui::raised_card(context, "hero", [&] {
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::Dummy(ImVec2(width, 0));
    const ui::Response emblem = ui::add_widget("hero_emblem", {56, 56}, ui::Sense::Hover);
    if (ui::painter_visible()) {
      if (const toolkit::Texture* logo = dashboard_logo(context)) {
        toolkit::MeshShape mesh;
        const Rect r = emblem.rect;
        const Color white = toolkit::rgb(255, 255, 255);
        mesh.vertices = {{{r.left, r.top}, {0, 0}, white},
                         {{r.right, r.top}, {1, 0}, white},
                         {{r.right, r.bottom}, {1, 1}, white},
                         {{r.left, r.bottom}, {0, 1}, white}};
        mesh.indices = {0, 1, 2, 0, 2, 3};
        mesh.texture = logo->id();
        context.paint({std::move(mesh)});
      } else {
        const Color accent = ui::palette(context, PaletteRow::Accent);
        context.paint(
            {toolkit::CircleShape{ui::center(emblem.rect), 0.46f * 56, ui::with_alpha(accent, 40), {1.5f, accent}}});
        paint_score_placeholder(context, emblem.rect);
      }
    }
    ImGui::SameLine(0, 16);
    ImGui::BeginGroup();
    (void)ui::text_label(context, "Welcome to Tolvarine", 24, ui::palette(context, PaletteRow::StrongText));
    space(4);
    (void)ui::text_label(context, "Your scores, your markings, ready when you are.", 13,
                         ui::palette(context, PaletteRow::MutedText));
    space(10);
    new_score_buttons(state, context);
    ImGui::EndGroup();
    // On a wide page the account's cluster ends the row when it fits there;
    // otherwise it has a row of its own.
    const core::SessionReply* session = account::signed_in(state);
    ImGui::SameLine(0, 16);
    if (!wide || ImGui::GetContentRegionAvail().x < core::account_menu_width(session)) {
      ImGui::NewLine();
      space(12);
    }
    account::account_menu(context, session, action);
    space(8);
    (void)ui::fading_rule(context);
  });
  if (action) store_dashboard_action(state, *action);
}

// What drawing a run of cards did.
struct DrawnCards {
  bool any = false;        // some card showed
  bool stretched = false;  // a card took the extra height
};

// Draws the cards of places in [from, to), each that shows followed by
// `gap` points; `extra_height` goes to the first of them with a stretched
// drawing that shows (one that shows nothing passes it on).
DrawnCards draw_cards(AppState& state, Context& context, int from, int to, float extra_height, float gap) {
  DrawnCards drawn;
  for (const auto& card : dashboard_cards()) {
    if (card.place < from || card.place >= to) continue;
    ImGui::PushID(card.name);
    const float top = ImGui::GetCursorScreenPos().y;
    const bool stretch = extra_height > 0 && !drawn.stretched && card.stretched;
    if (stretch) card.stretched(state, context, extra_height);
    else card.draw(state, context);
    ImGui::PopID();
    // A card with nothing to show leaves no gap either.
    if (ImGui::GetCursorScreenPos().y == top) continue;
    drawn.any = true;
    drawn.stretched = drawn.stretched || stretch;
    space(gap);
  }
  return drawn;
}

// The rooms block's cards stand 16 points apart, with 24 after the last.
constexpr float kRoomsGap = 16, kAfterRooms = 24;

// One column of the band at the cursor, `width` wide; its height (the gap
// after its last card left out), the extra height included.
float band_column(AppState& state, Context& context, float width, int from, int to, float extra_height) {
  const ImVec2 start = ImGui::GetCursorScreenPos();
  float height = 0;
  in_narrowed_column(width, [&] {
    const DrawnCards drawn = draw_cards(state, context, from, to, extra_height, kRoomsGap);
    height = ImGui::GetCursorScreenPos().y - start.y;
    if (drawn.any) height -= kRoomsGap;
    if (!drawn.stretched && extra_height > 0) {
      ImGui::SetCursorScreenPos(ImVec2(start.x, start.y + height));
      ImGui::Dummy(ImVec2(width, extra_height));
      height += extra_height;
    }
  });
  return height;
}

}  // namespace

void in_narrowed_column(float width, const std::function<void()>& content) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float saved_content = window->ContentRegionRect.Max.x, saved_work = window->WorkRect.Max.x;
  const float right = ImGui::GetCursorScreenPos().x + width;
  window->ContentRegionRect.Max.x = right;
  window->WorkRect.Max.x = right;
  ImGui::BeginGroup();
  content();
  ImGui::EndGroup();
  window->ContentRegionRect.Max.x = saved_content;
  window->WorkRect.Max.x = saved_work;
}

void dashboard_split_row(AppState& state, Context& context, float width) {
  ImGui::PushID("band");
  ImGuiStorage* storage = ImGui::GetStateStorage();
  const ImGuiID left_id = ImGui::GetID("left_height"), right_id = ImGui::GetID("right_height");
  // The columns' own heights in the frame before.
  const float left_before = storage->GetFloat(left_id, 0), right_before = storage->GetFloat(right_id, 0);
  const float column = std::max((width - 24) / 2, 0.0f);
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float left_extra = std::max(right_before - left_before, 0.0f);
  const float right_extra = std::max(left_before - right_before, 0.0f);
  const float left = band_column(state, context, column, INT_MIN, kBandRightFrom, left_extra);
  ImGui::SetCursorScreenPos(ImVec2(start.x + column + 24, start.y));
  const float right = band_column(state, context, column, kBandRightFrom, kRoomsBlockEnd, right_extra);
  storage->SetFloat(left_id, left - left_extra);
  storage->SetFloat(right_id, right - right_extra);
  ImGui::PopID();
  const float height = std::max(left, right);
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy(ImVec2(width, height));
  if (height > 0) space(kAfterRooms);
}

void hub_body(AppState& state, Context& context, ActionSlot& slot) {
  auto& lib = app::record_of<library::LibraryState>(state);
  auto& screen = lib.screen;
  ImGui::Dummy(ImVec2(ImGui::GetContentRegionAvail().x, 0));
  const LibraryScope scope_before = screen.scope;
  title_row(state, context, slot, false);
  // The reset is confirmed first, in this frame.
  if (slot && std::holds_alternative<la::AskResetSampleScores>(*slot)) {
    screen.confirm_sample_reset = true;
    slot.reset();
  }
  space(12);
  removal_question(context, lib, slot);
  reset_samples_confirmation(context, screen.confirm_sample_reset, slot);
  switch (screen.scope) {
    case LibraryScope::Rooms:
      // The rooms view is drawn over the library screen: choosing the tab
      // here opens that screen; back on the dashboard the hub shows its
      // first scope again.
      if (scope_before != LibraryScope::Rooms) lib.screen_open = true;
      else screen.scope = LibraryScreenState{}.scope;
      break;
    case LibraryScope::Library: {
      ScopeBodyOptions options;
      options.removal_question = false;
      options.played = &state.history.config.instrument_profile;
      scope_body(context, lib, slot, options);
      break;
    }
    case LibraryScope::Recent:
      space(8);
      if (!recent_scores_section(state, context, slot))
        (void)ui::text_label(context, "The scores you open show here.", 13,
                             ui::palette(context, PaletteRow::MutedText));
      break;
  }
}

const KeptRecent& kept_recent(LibraryState& lib, const core::InstrumentProfile& played) {
  const auto& c = *lib.controller;
  KeptRecent& kept = lib.screen.choices.recent;
  const std::vector<cl::ScoreRecord>& scores = c.manifest.scores;
  // The records stay where they are while the listing revision does: a
  // merge between only adds scores at the end, listed once it is whole.
  if (kept.revision != c.listing_revision || kept.list != scores.data()) {
    kept.revision = c.listing_revision;
    kept.list = scores.data();
    kept.opened = recently_opened(c.manifest);
    kept.all.clear();
    kept.all.reserve(scores.size());
    for (const auto& s : scores) kept.all.push_back(&s);
    ++kept.made;
  }
  // The starters of the whole library, before any score was opened.
  if (kept.opened.empty()) {
    const std::uint64_t made = kept.starters.made;
    const KeptStarters& starters = kept_starters(kept.starters, kept.made, kept.list, lib.screen, kept.all, played);
    if (starters.made != made) {
      kept.tiles.clear();
      // Those whose file is gone are left out.
      for (const cl::ScoreRecord* s : starters.order)
        if (s->is_sample && !s->missing) kept.tiles.push_back(s);
    }
  }
  return kept;
}

bool recent_scores_section(AppState& state, Context& context, ActionSlot& slot) {
  auto& lib = app::record_of<library::LibraryState>(state);
  const auto& played = state.history.config.instrument_profile;
  const KeptRecent& kept = kept_recent(lib, played);
  if (!kept.opened.empty()) {
    heading(context, "Recently opened");
    space(12);
    recent_tiles_row(state, context, kept.opened, slot);
    return true;
  }
  // The samples by the instruments the user plays.
  if (kept.tiles.empty()) return false;
  heading(context, "Starter scores");
  space(12);
  starter_filter_line(context, lib.screen, kept.starters, played);
  recent_tiles_row(state, context, kept.tiles, slot);
  return true;
}

float reveal_eased(double elapsed, int index) {
  const double t = std::clamp((elapsed - kStagger * index) / kRevealTime, 0.0, 1.0);
  return static_cast<float>(1 - std::pow(1 - t, 3));
}

void skip_reveal(Context& context) {
  // Long enough ago for every section to have arrived.
  context.memory().data<std::optional<double>>(ImHashStr(kRevealClockId)) = -1e9;
}

void animated_section(Context& context, int index, const std::function<void()>& content) {
  const double now = ImGui::GetTime();
  const float e = reveal_eased(now - reveal_clock(context, now), index);
  if (e >= 1) {
    content();
    return;
  }
  context.request_repaint();
  space((1 - e) * kSlide);
  const int first = ImGui::GetWindowDrawList()->VtxBuffer.Size;
  ImGui::PushStyleVar(ImGuiStyleVar_Alpha, std::max(e, 0.001f));
  content();
  ImGui::PopStyleVar();
  fade_from(first, e);
}

std::vector<const cl::ScoreRecord*> recently_opened(const cl::UserLibraryManifest& manifest) {
  std::vector<const cl::ScoreRecord*> out;
  for (const auto& s : manifest.scores)
    if (s.last_opened != 0) out.push_back(&s);
  std::stable_sort(out.begin(), out.end(), [](const cl::ScoreRecord* a, const cl::ScoreRecord* b) {
    if (a->last_opened != b->last_opened) return a->last_opened > b->last_opened;
    return cl::search_sort_key(a->title, b->title) < 0;
  });
  return out;
}

bool resume_badge_due(std::uint64_t last_opened, std::uint64_t now) {
  if (last_opened == 0) return false;
  const std::uint64_t since = now > last_opened ? now - last_opened : 0;
  return since < 86400;
}

Color recent_tile_tint(Color window) {
  auto linear = [](std::uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double luminance = 0.2126 * linear(window.r) + 0.7152 * linear(window.g) + 0.0722 * linear(window.b);
  return luminance < 0.2 ? toolkit::rgb(184, 174, 156) : toolkit::rgb(255, 255, 255);
}

void recent_score_tile(AppState& state, Context& context, const cl::ScoreRecord& score, ActionSlot& slot) {
  ImGui::PushID(score.id.c_str());
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float x = window->DC.CursorPos.x;
  const float saved_content = window->ContentRegionRect.Max.x, saved_work = window->WorkRect.Max.x;
  window->ContentRegionRect.Max.x = x + kTileWidth;
  window->WorkRect.Max.x = x + kTileWidth;
  ImGui::BeginGroup();
  const ui::Response card = ui::inset_card(context, "library_recent_tile", false, [&] {
    const ui::Response thumb = ui::add_widget("library_recent_thumb", {111, 148}, ui::Sense::Hover);
    paint_score_thumbnail(context, thumb.rect,
                          score_thumbnail(app::record_of<library::LibraryState>(state), context, score),
                          recent_tile_tint(ui::palette(context, PaletteRow::Window)));
    context.memory().data<Rect>(ImHashStr(("library_recent_thumb" + score.id).c_str())) = thumb.rect;
    if (resume_badge_due(score.last_opened, unix_now())) ui::paint_resume_badge(context, thumb.rect);
    space(8);
    // The title line is at least 22 high, its text centred in it.
    const float line_top = ImGui::GetCursorPosY();
    const std::string title = ui::truncate_to_width(score.title, 12, 111);
    ImGui::SetCursorPosY(line_top + (kTileTitleHeight - 12) / 2);
    (void)ui::serif_text_label(context, ui::bidi_display_text(title).view(), 12,
                               ui::palette(context, PaletteRow::BodyText));
    ImGui::SetCursorPosY(std::max(ImGui::GetCursorPosY(), line_top + kTileTitleHeight));
  });
  ImGui::EndGroup();
  window->ContentRegionRect.Max.x = saved_content;
  window->WorkRect.Max.x = saved_work;
  // Where the tile is, for the other parts of the screen.
  context.memory().data<Rect>(ImHashStr(("library_recent_tile_rect" + score.id).c_str())) = card.rect;
  const bool hovered = card.hovered;
  // A click on the tile's menu, over the tile, is the menu's.
  const bool clicked = card_clicked(card) && !ImGui::IsPopupOpen(kRecentTileMenuId);
  ui::hand_cursor_if(hovered);
  if (hovered) {
    ui::Response r = card;
    r.hovered = true;
    (void)ui::hover_text(context, r, ui::bidi_display_text(score_tooltip_text(score)).view());
  }
  if (clicked) slot = la::OpenScore{score.id};
  // A right click offers to take the score off the recent ones.
  if (hovered && ImGui::IsMouseReleased(ImGuiMouseButton_Right)) ImGui::OpenPopup(kRecentTileMenuId);
  if (ImGui::BeginPopup(kRecentTileMenuId)) {
    {
      const chrome::MenuStyleScope style(context);
      chrome::ThemedMenuItem item;
      item.label = kRemoveFromRecentLabel;
      if (chrome::themed_menu_button(context, true, item).clicked) {
        store_app_action(state, cl::app_action::RemoveRecentDocument{base::utf8_lossy(score.file_path.string())});
        chrome::close_menus();
      }
    }
    ImGui::EndPopup();
  }
  ImGui::PopID();
}

void recent_tiles_row(AppState& state, Context& context, const std::vector<const cl::ScoreRecord*>& scores,
                      ActionSlot& slot) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(12, 12));
  const float left = ImGui::GetCursorScreenPos().x;
  const float right = left + ImGui::GetContentRegionAvail().x;
  const std::size_t n = std::min(scores.size(), kRecentTilesShown);
  for (std::size_t i = 0; i < n; ++i) {
    // Tiles wrap to a new row where the next would pass the right edge.
    if (i != 0) {
      ImGui::SameLine();
      if (ImGui::GetCursorScreenPos().x + kTileWidth > right) ImGui::NewLine();
    }
    recent_score_tile(state, context, *scores[i], slot);
  }
  ImGui::PopStyleVar();
}

DashboardColumn dashboard_page_layout(float available) {
  struct Class {
    DashboardLayout layout;
    float from, most, margins;
  };
  constexpr Class kClasses[] = {{DashboardLayout::Wide, kDashboardWideFrom, 1400, 72},
                                {DashboardLayout::Medium, 700, 760, 56},
                                {DashboardLayout::Narrow, 0, 560, 40}};
  const float w = std::isfinite(available) ? available : 0;
  const Class* c = &kClasses[2];
  for (const Class& k : kClasses)
    if (w >= k.from) {
      c = &k;
      break;
    }
  DashboardColumn out;
  out.layout = c->layout;
  out.width = std::max(std::min(c->most, w - c->margins), 240.0f);
  out.left_inset = std::max((w - out.width) / 2, 0.0f);
  return out;
}

float dashboard_ornament_size(float panel_width) { return std::clamp(0.34f * panel_width, 180.0f, 460.0f); }

namespace {
// The dashboard's sections, top to bottom, in its column.
void dashboard_column_body(AppState& state, Context& context, const DashboardColumn& column, ActionSlot& slot);
}  // namespace

ActionSlot show_dashboard(AppState& state, Context& context) {
  ActionSlot slot;
  {
    // The rosette, faint, over the panel's top right corner.
    const ImGuiWindow* panel = ImGui::GetCurrentWindow();
    const float l = panel->Pos.x, t = panel->Pos.y, r = panel->Pos.x + panel->Size.x;
    const float size = dashboard_ornament_size(r - l);
    ui::paint_rosette_emblem(context, {r - 0.12f * size, t - 0.05f * size}, size, 0.03f,
                             ui::effective_app_theme(context));
  }
  in_dashboard_column(context,
                      [&](const DashboardColumn& column) { dashboard_column_body(state, context, column, slot); });
  return slot;
}

void in_dashboard_column(Context&, const std::function<void(const DashboardColumn&)>& content) {
  const DashboardColumn column = dashboard_page_layout(ImGui::GetContentRegionAvail().x);
  const float left = ImGui::GetCursorScreenPos().x + column.left_inset;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float saved_content = window->ContentRegionRect.Max.x, saved_work = window->WorkRect.Max.x;
  window->ContentRegionRect.Max.x = left + column.width;
  window->WorkRect.Max.x = left + column.width;
  ImGui::SetCursorScreenPos(ImVec2(left, ImGui::GetCursorScreenPos().y));
  ImGui::BeginGroup();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
  content(column);
  ImGui::PopStyleVar();
  ImGui::EndGroup();
  window->ContentRegionRect.Max.x = saved_content;
  window->WorkRect.Max.x = saved_work;
}

namespace {

void dashboard_column_body(AppState& state, Context& context, const DashboardColumn& column, ActionSlot& slot) {
  const bool wide = column.layout == DashboardLayout::Wide;
  const float width = column.width;
  space(24);
  animated_section(context, 0, [&] { dashboard_hero(state, context, wide); });
  space(24);
  // The cards of the other features (the rooms block, the recent rooms),
  // those of places in [from, to).
  const auto rooms_block = [&] {
    if (wide) dashboard_split_row(state, context, width);
    else if (draw_cards(state, context, INT_MIN, kRoomsBlockEnd, 0, kRoomsGap).any) space(kAfterRooms - kRoomsGap);
  };
  const bool rooms_first = rooms_block_first(state);
  if (rooms_first) rooms_block();
  {
    const float top = ImGui::GetCursorScreenPos().y;
    animated_section(context, rooms_first ? 4 : 1, [&] {
      if (app::record_of<library::LibraryState>(state).controller)
        (void)ui::raised_card(context, "score_library_hub", [&] { hub_body(state, context, slot); });
    });
    if (ImGui::GetCursorScreenPos().y != top) space(24);
  }
  if (!rooms_first) rooms_block();
  (void)draw_cards(state, context, kRoomsBlockEnd, INT_MAX, 0, 24);
  space(24);
}

std::vector<HomePage>& home_pages() {
  static std::vector<HomePage> pages;
  return pages;
}

const HomePage* home_page_shown(AppState& state) {
  for (const auto& page : home_pages())
    if (page.shows && page.shows(state)) return &page;
  return nullptr;
}

}  // namespace

void add_home_page(HomePage page) {
  auto& pages = home_pages();
  const std::string_view name = page.name;
  if (std::any_of(pages.begin(), pages.end(), [&](const HomePage& p) { return p.name == name; })) return;
  pages.push_back(std::move(page));
}

std::vector<DashboardCard>& dashboard_cards() {
  static std::vector<DashboardCard> cards;
  return cards;
}

bool rooms_block_first(AppState& state) {
  if (!account::signed_in(state)) return false;
  for (const auto& item : state.history.config.items)
    if (item.item_type == core::HistoryItemType::RemoteRoom && item.hosted) return true;
  return std::any_of(dashboard_cards().begin(), dashboard_cards().end(),
                     [&](const DashboardCard& card) { return card.leads && card.leads(state); });
}

void add_dashboard_card(DashboardCard card) {
  auto& cards = dashboard_cards();
  const std::string_view name = card.name;
  if (std::any_of(cards.begin(), cards.end(), [&](const DashboardCard& c) { return c.name == name; })) return;
  const auto at = std::upper_bound(cards.begin(), cards.end(), card.place,
                                   [](int place, const DashboardCard& c) { return place < c.place; });
  cards.insert(at, std::move(card));
}

void close_score(AppState& state) {
  if (!app::is_local(state.document)) return;
  app::close_document(state);
  app::record_of<library::LibraryState>(state).screen_open = false;
}

void close_score_row(AppState& state, std::vector<chrome::MenuEntry>& out) {
  if (!app::is_local(state.document)) return;
  chrome::MenuEntry e;
  e.label = "Close Score";
  e.action = [](AppState& st, Context& c) { (void)registry::run_command("close score", st, c); };
  out.push_back(std::move(e));
}

void home_screen(AppState& state, Context& context) {
  auto& lib = app::record_of<library::LibraryState>(state);
  take_thumbnails(context);
  if (lib.screen_open || !lib.controller) {
    library_window(state, context);
  } else {
    const core::AppTheme theme = ui::effective_app_theme(context);
    // Below the menu row down to the window's bottom: the home screen has no
    // bottom bar.
    base::Rect area = context.input().screen;
    if (!state.shell.fullscreen) area.top += chrome::kTopRowHeight;
    ImGui::SetNextWindowPos(ImVec2(area.left, area.top));
    ImGui::SetNextWindowSize(ImVec2(area.width(), area.height()));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ui::style_color(ui::palette(PaletteRow::Window, theme)));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(24, 0));
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    ActionSlot slot;
    const bool shown = ImGui::Begin(std::string(kHomeScreenId).c_str(), nullptr,
                                    flags & ~ImGuiWindowFlags_NoScrollbar & ~ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar();
    if (shown) {
      if (const HomePage* page = home_page_shown(state)) page->draw(state, context);
      else slot = show_dashboard(state, context);
    }
    ImGui::End();
    ImGui::PopStyleColor();
    if (slot) store_app_action(state, cl::app_action::Library{std::move(*slot)});
    perform_pending_app_action(state, context);
  }
  score_info_window(state, context);
  library_export_dialog(state, context);
  library_import_dialog(state, context);
  forscore_wizard_window(state, context);
}

}  // namespace tolvarine::client::library
