/*
 * Builds the rows of the View menu from the current state and holds the setters those rows call.
 * Ticks, labels and enabled flags are worked out when a list is built, while an action receives
 * the state again when it runs. The layout and toolbar switches change the running state and its
 * copy in history.config together, then save the settings. Zoom, the score view, the recency
 * filter, the voice layers and fullscreen change running state without a save here. Other features
 * add rows through registry slots, whose place in the menu is the point in view_menu_entries where
 * each slot is appended.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/instrument_toolbars.hpp"
#include "tolvarine/client/chrome/menus/fingerings_menu.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/chrome/notation_toolbar/items.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"
#include "tolvarine/core/markup/view_filter.hpp"
#include "tolvarine/core/score_map/crop_box.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::PageViewMode;

constexpr std::string_view kFollowing = "Following the presenter's page layout.";
constexpr std::string_view kNoTwoPages =
    "Two-Page presentation is unavailable because one or more viewers are on a phone or do not support "
    "side-by-side view.";

// Takes a callback rather than finished rows, so the child rows can be built from the state as it
// is when the callback runs, not as it was when the parent menu was put together.
MenuEntry submenu(std::string label, std::function<std::vector<MenuEntry>(app::AppState&, toolkit::Context&)> rows) {
  MenuEntry e;
  e.kind = MenuEntry::Kind::Submenu;
  e.label = std::move(label);
  e.submenu = std::move(rows);
  return e;
}

// The result is dropped, so the callers carry on in the same way whether or not the settings were
// written.
void save(app::AppState& state) { (void)core::save_history_config(state.history); }

// A board switch: its live flag flipped, the settings' copy set from it and
// saved; the menu stays open.
MenuEntry board_switch_row(const app::AppState& state, std::string label, bool records::ToolbarState::*live,
                           bool core::HistoryConfig::*stored) {
  // The two member pointers let one function serve different switches. They are captured by value,
  // so the action stays valid after this function has returned.
  MenuEntry e = menu_row(std::move(label), [live, stored](app::AppState& s, toolkit::Context&) {
    app::record_of<records::ToolbarState>(s).*live = !(app::record_of<records::ToolbarState>(s).*live);
    // The stored flag is copied from the live one instead of being flipped itself, so a pair that
    // had drifted apart agrees again after one click.
    s.history.config.*stored = app::record_of<records::ToolbarState>(s).*live;
    save(s);
  });
  e.tick = app::record_of<records::ToolbarState>(state).*live;
  e.closes = false;
  return e;
}

// The layout to tick in the menu: one's own setting outside a presentation, the presenter's layout
// when following, and the layout shown to the room when presenting.
PageViewMode current_mode(const app::AppState& state, const PresentationRole& role) {
  switch (role.kind) {
    case PresentationRole::Kind::None: return app::record_of<records::ToolbarState>(state).page_view_mode;
    case PresentationRole::Kind::Following:
      // A follower who has no layout from the presenter yet is treated as seeing single pages.
      if (!role.presenter_layout) return PageViewMode::Single;
      // The book flag is tested first, so a layout with both book and two_page set counts as Book.
      return role.presenter_layout->book       ? PageViewMode::Book
             : role.presenter_layout->two_page ? PageViewMode::TwoPage
                                               : PageViewMode::Single;
    case PresentationRole::Kind::Presenting:
      return role.presented_two_page ? PageViewMode::TwoPage : PageViewMode::Single;
  }
  return PageViewMode::Single;
}

// Explains why a layout row can't be chosen. Empty text means there is no obstacle, and
// page_layout_entries relies on that to decide whether Two Pages is enabled.
std::string_view reason_text(const PresentationRole& role) {
  if (role.kind == PresentationRole::Kind::Following) return kFollowing;
  // The reason is given only while single pages are presented. Once two pages are being presented
  // the text is empty, so that row isn't blocked by it.
  if (role.kind == PresentationRole::Kind::Presenting && !role.presented_two_page && role.viewers_without_two_pages)
    return kNoTwoPages;
  return {};
}

}  // namespace

PresentationRole presentation_role(const app::AppState& state) { return registry::presentation_role(state); }

// Stores the zoom exactly as given; keeping it between kMinZoom and kMaxZoom is up to the caller,
// as the zoom rows do.
void set_document_zoom(app::AppState& state, float zoom, toolkit::Clock::time_point now) {
  state.document.zoom = zoom;
  state.document.zoom_changed_at = now;
  // The steps run last so that they find the new zoom and its time already in the state.
  registry::run_document_steps(registry::DocumentMoment::ZoomChanged, state);
}

// Returns true only if the user's own layout changed. Followers and presenters get false and
// nothing is written.
bool set_page_view_mode(app::AppState& state, const PresentationRole& role, PageViewMode mode) {
  (void)state;
  switch (role.kind) {
    case PresentationRole::Kind::Following: return false;
    case PresentationRole::Kind::Presenting:
      // The presenter's own layout and settings stay; the room is shown the
      // presented layout (its presenter code is not in this program yet).
      return false;
    case PresentationRole::Kind::None: break;
  }
  // Leaving early for the same mode avoids a needless save and keeps fit_layout from being raised
  // when nothing changed.
  if (app::record_of<records::ToolbarState>(state).page_view_mode == mode) return false;
  app::record_of<records::ToolbarState>(state).page_view_mode = mode;
  state.history.config.page_view_mode = mode;
  app::record_of<records::BoardRecord>(state).fit_layout = true;
  save(state);
  return true;
}

// Builds the two layout rows and the cover row for one role. The role is copied into the layout
// actions, so a choice is judged by the role its row was built for.
std::vector<MenuEntry> page_layout_entries(app::AppState& state, const PresentationRole& role) {
  const PageViewMode mode = current_mode(state, role);
  const bool following = role.kind == PresentationRole::Kind::Following;
  const std::string reason(reason_text(role));
  std::vector<MenuEntry> out;
  // This helper captures by reference because it is used only inside this function. The action it
  // creates outlives the call and so captures by value.
  auto layout = [&](std::string label, std::string key, PageViewMode target, bool enabled) {
    MenuEntry e = menu_row(std::move(label), [role, target](app::AppState& s, toolkit::Context&) {
      (void)set_page_view_mode(s, role, target);
    });
    // Single Page passes an empty key and therefore gets no shortcut.
    if (!key.empty()) e.shortcut = ctrl_shortcut(key);
    e.tick = mode == target;
    e.enabled = enabled;
    e.disabled_hover = reason;
    // Choosing the layout already shown does nothing and keeps the menu.
    if (mode == target) {
      e.action = nullptr;
      e.closes = false;
    }
    out.push_back(std::move(e));
  };
  layout("Single Page", "", PageViewMode::Single, !following);
  // A follower has both layout rows disabled. A presenter showing single pages to viewers who lack
  // two-page support keeps Single Page enabled, while the non-empty reason disables Two Pages.
  layout("Two Pages", "Alt+2", PageViewMode::TwoPage, !following && reason.empty());
  MenuEntry cover = menu_row("Cover Page Alone", [](app::AppState& s, toolkit::Context&) {
    app::record_of<records::ToolbarState>(s).two_page_cover_page =
        !app::record_of<records::ToolbarState>(s).two_page_cover_page;
    s.history.config.two_page_cover_page = app::record_of<records::ToolbarState>(s).two_page_cover_page;
    save(s);
  });
  // A follower sees the presenter's cover choice once a layout is known; otherwise the tick shows
  // the user's own setting.
  cover.tick = following && role.presenter_layout ? role.presenter_layout->cover_alone
                                                  : app::record_of<records::ToolbarState>(state).two_page_cover_page;
  // The cover choice is open only in TwoPage mode, so Single and Book both grey the row out.
  cover.enabled = mode == PageViewMode::TwoPage && !following;
  cover.disabled_hover = following ? std::string(kFollowing)
                                   : std::string("Pairs pages after a lone first page, as in a printed book.");
  cover.closes = false;
  out.push_back(std::move(cover));
  return out;
}

// Showing one toolbar hides the other four, so at most one of the five is on afterwards. Hiding
// one leaves the rest as they were. With toolbar 1 and visible true, the flags become off, on,
// off, off, off; with visible false only flag 1 changes.
void set_toolbar_visible(app::AppState& state, std::size_t toolbar, bool visible) {
  auto& t = app::record_of<records::ToolbarState>(state);
  auto& c = state.history.config;
  // Both arrays must list the toolbars in the same order as the bars array in view_menu_entries,
  // because the row's index is used here to pick the flag.
  std::array<bool*, 5> live = {&t.guitar_toolbar_shown, &t.music_toolbar_shown, &t.violin_toolbar_shown,
                               &t.piano_toolbar_shown, &c.show_favorites_toolbar};
  // The favorites toolbar has no separate live flag. Its config field stands in both arrays, and
  // the two writes below put the same value in it.
  std::array<bool*, 5> kept = {&c.show_guitar_toolbar, &c.show_music_toolbar, &c.show_violin_toolbar,
                               &c.show_piano_toolbar, &c.show_favorites_toolbar};
  for (std::size_t i = 0; i < live.size(); ++i) {
    const bool on = i == toolbar ? visible : (visible ? false : *live[i]);
    *live[i] = on;
    *kept[i] = on;
  }
  save(state);
}

// Marks may change only if the room isn't read-only and the timeline view holds no position. A
// source that is not a RoomDocument passes the last test; for a room the role must be 1.
bool may_change_room_marks(const app::AppState& state) {
  const auto* room = std::get_if<app::RoomDocument>(&state.document.source);
  return !state.document.room_read_only && !registry::timeline_view(state).position && (!room || room->role == 1);
}

// Returns true only if at least one mask changed, so false covers both a refusal and a document
// with nothing to cover.
bool mask_all_tapes(app::AppState& state) {
  if (!may_change_room_marks(state)) return false;
  auto& d = state.document;
  return core::set_all_masks(*d.markup_doc, d.mask_flash_tracker, core::AllMasks::Cover, app::room_role(state.document),
                             core::monotonic_millis()) > 0;
}

// Uses the same guard and return rule as mask_all_tapes; permanent chooses between revealing at
// once and revealing after the countdown.
bool peek_all_tapes(app::AppState& state, bool permanent) {
  if (!may_change_room_marks(state)) return false;
  auto& d = state.document;
  return core::set_all_masks(*d.markup_doc, d.mask_flash_tracker,
                             permanent ? core::AllMasks::RevealNow : core::AllMasks::RevealAfterCountdown,
                             app::room_role(state.document), core::monotonic_millis()) > 0;
}

std::vector<MenuEntry> score_view_menu_entries(app::AppState& state) {
  std::vector<MenuEntry> out;
  // The values 0 to 3 are cast straight to the enum, so the rows follow its numeric order, and a
  // further scope would need a higher bound here.
  for (std::uint8_t v = 0; v < 4; ++v) {
    const auto scope = static_cast<core::ScoreViewScope>(v);
    MenuEntry e = menu_row(
        std::string(core::score_view_scope_text(scope)),
        [scope](app::AppState& s, toolkit::Context&) { app::record_of<records::PaintState>(s).view_scope = scope; });
    e.tick = app::record_of<records::PaintState>(state).view_scope == scope;
    out.push_back(std::move(e));
  }
  return out;
}

// Works like score_view_menu_entries but sets view_recency, with the same dependence on the enum
// running from 0 to 3.
std::vector<MenuEntry> recency_filter_menu_entries(app::AppState& state) {
  std::vector<MenuEntry> out;
  for (std::uint8_t v = 0; v < 4; ++v) {
    const auto recency = static_cast<core::RecencyFilter>(v);
    MenuEntry e = menu_row(std::string(core::recency_filter_text(recency)),
                           [recency](app::AppState& s, toolkit::Context&) {
                             app::record_of<records::PaintState>(s).view_recency = recency;
                           });
    e.tick = app::record_of<records::PaintState>(state).view_recency == recency;
    out.push_back(std::move(e));
  }
  return out;
}

// Offers all voices or a single one. The theme is passed in because the label colors differ
// between dark and light.
std::vector<MenuEntry> voice_layers_menu_entries(app::AppState& state, core::AppTheme theme) {
  auto& show = app::record_of<records::PaintState>(state).voice_show;
  std::vector<MenuEntry> out;
  MenuEntry all = menu_row("Show All", [](app::AppState& s, toolkit::Context&) {
    // Only the switch is cleared and the voice number stays behind, which is why the rows below
    // test both fields.
    app::record_of<records::PaintState>(s).voice_show.on = false;
  });
  all.selected = !show.on;
  out.push_back(std::move(all));
  struct Kind {
    std::uint8_t voice;
    const char* label;
    std::uint32_t dark, light;
  };
  static constexpr Kind kKinds[] = {{1, "Melody Only", 0xFF6B6B, 0xB92D2D},
                                    {2, "Bass Only", 0x4D96FF, 0x195FC3},
                                    {3, "Inner Only", 0xFFD93D, 0xA05F0F}};
  for (const Kind& k : kKinds) {
    const std::uint8_t voice = k.voice;
    MenuEntry e = menu_row(k.label, [voice](app::AppState& s, toolkit::Context&) {
      // Sets the switch and the voice together, so choosing another voice replaces the former one
      // instead of adding to it.
      app::record_of<records::PaintState>(s).voice_show = {true, voice};
    });
    // Without the test of show.on, the last chosen voice would still look selected next to Show
    // All.
    e.selected = show.on && show.voice == voice;
    e.color = toolkit::hex_color(ui::is_dark(theme) ? k.dark : k.light);
    out.push_back(std::move(e));
  }
  return out;
}

// The order of the push_back and append_slot_rows calls is the order of the menu. The context is
// used for the slot rows and for the theme.
std::vector<MenuEntry> view_menu_entries(app::AppState& state, toolkit::Context& context) {
  std::vector<MenuEntry> out;
  // The factor multiplies the present zoom, or is itself the new zoom when absolute is true, as
  // for Reset Zoom.
  auto zoom = [&](std::string label, std::string key, ui::IconKind icon, float factor, bool absolute) {
    MenuEntry e = menu_row(std::move(label), [factor, absolute](app::AppState& s, toolkit::Context&) {
      // The zoom is read when the action runs, so repeated choices build on each other: 1.0 goes
      // to 1.2 and then 1.44, limits permitting. Zooming in and then out gives 1.2 * 0.8 = 0.96,
      // not 1.0.
      set_document_zoom(s,
                        std::clamp(absolute ? factor : s.document.zoom * factor, chrome::kMinZoom, chrome::kMaxZoom));
    });
    e.shortcut = ctrl_shortcut(key);
    e.icon = {"", icon};
    out.push_back(std::move(e));
  };
  zoom("Zoom In", "+", ui::IconKind::Plus, 1.2f, false);
  zoom("Zoom Out", "-", ui::IconKind::Minus, 0.8f, false);
  zoom("Reset Zoom", "0", ui::IconKind::None, 1.0f, true);
  out.push_back(menu_separator_entry());
  for (auto& e : page_layout_entries(state, presentation_role(state))) out.push_back(std::move(e));
  registry::registry().append_slot_rows(kViewCropSlot, state, context, out);
  registry::registry().append_slot_rows(kViewPartMapSlot, state, context, out);
  registry::registry().append_slot_rows(kViewTransposeSlot, state, context, out);
  out.push_back(menu_separator_entry());

  const auto& t = app::record_of<records::ToolbarState>(state);
  // The position in this list is the toolbar index given to set_toolbar_visible, so reordering it
  // means reordering the two arrays there.
  const std::array<std::pair<const char*, bool>, 5> bars = {
      {{"Guitar Tools", t.guitar_toolbar_shown},
       {"Music Tools", t.music_toolbar_shown},
       {"Violin Tools", t.violin_toolbar_shown},
       {"Piano Tools", t.piano_toolbar_shown},
       {"My Favorites", state.history.config.show_favorites_toolbar}}};
  for (std::size_t i = 0; i < bars.size(); ++i) {
    // The action asks for the opposite of what the row showed when it was built, rather than
    // flipping whatever the flag is at the time of the click.
    const bool shown = bars[i].second;
    MenuEntry e = menu_row(bars[i].first,
                           [i, shown](app::AppState& s, toolkit::Context&) { set_toolbar_visible(s, i, !shown); });
    e.tick = shown;
    e.closes = false;
    out.push_back(std::move(e));
  }
  MenuEntry notation = menu_row("Notation Toolbar", [](app::AppState& s, toolkit::Context&) {
    auto& bar = app::record_of<records::ToolbarState>(s);
    // Hiding the bar gives back the tool a symbol armed from it had taken.
    if (bar.show_notation_toolbar) disarm_notation(s);
    bar.show_notation_toolbar = !bar.show_notation_toolbar;
    // The picker is closed in both directions, so the bar never comes back with it already open.
    bar.notation_picker_open = false;
    s.history.config.show_notation_toolbar = bar.show_notation_toolbar;
    save(s);
  });
  notation.tick = t.show_notation_toolbar;
  notation.closes = false;
  out.push_back(std::move(notation));
  out.push_back(board_switch_row(state, "Tool Settings", &records::ToolbarState::show_tool_settings,
                                 &core::HistoryConfig::show_tool_settings));
  // Read once, so the tick and the action agree on whether the row closes the tips or brings them
  // back.
  const bool tips_showing = toolbar_tips_due(state);
  MenuEntry tips = menu_row("Tip Bar", [tips_showing](app::AppState& s, toolkit::Context&) {
    if (tips_showing) {
      close_toolbar_tips(s);
      return;
    }
    app::record_of<records::ToolbarState>(s).show_tip_bar = s.history.config.show_tip_bar = true;
    // Turning the bar on also marks the ledger entry of the toolbar now shown as open, in addition
    // to the general switch.
    s.history.config.tip_ledger[std::string(chrome::shown_toolbar_name(s))].open = true;
    save(s);
  });
  tips.tick = tips_showing;
  tips.closes = false;
  out.push_back(std::move(tips));
  registry::registry().append_slot_rows(kViewMetronomeSlot, state, context, out);
  out.push_back(board_switch_row(state, "Page Controls", &records::ToolbarState::show_bottom_bar,
                                 &core::HistoryConfig::show_bottom_bar));
  // Clears the rail positions and the notation bar's place, live and stored, so the bar docks
  // itself again in run_notation_toolbar.
  MenuEntry reset = menu_row("Reset Toolbar Positions", [](app::AppState& s, toolkit::Context&) {
    s.history.config.rail_positions.clear();
    save(s);
    app::record_of<records::ToolbarState>(s).notation_toolbar_pos.reset();
    // The second write is needed only if a place for the notation bar had been stored.
    if (s.history.config.notation_toolbar_pos) {
      s.history.config.notation_toolbar_pos.reset();
      save(s);
    }
  });
  reset.hover = "Put every toolbar back in its usual place.";
  out.push_back(std::move(reset));
  registry::registry().append_slot_rows(kViewBarHighlightSlot, state, context, out);
  out.push_back(menu_separator_entry());

  // The label carries the current choice, so it can be read without opening the submenu.
  out.push_back(submenu(
      "Score View: " + std::string(core::score_view_scope_text(app::record_of<records::PaintState>(state).view_scope)),
      [](app::AppState& s, toolkit::Context&) { return score_view_menu_entries(s); }));
  out.push_back(submenu("Filter Markups by Recency: " + std::string(core::recency_filter_text(
                                                            app::record_of<records::PaintState>(state).view_recency)),
                        [](app::AppState& s, toolkit::Context&) { return recency_filter_menu_entries(s); }));
  registry::registry().append_slot_rows(kViewTimelineSlot, state, context, out);
  out.push_back(submenu(printed_fingerings_label(state.history.config.guitar_fingering_filter),
                        [](app::AppState& s, toolkit::Context&) { return printed_fingerings_menu_entries(s); }));
  registry::registry().append_slot_rows(kViewMaskingTapesSlot, state, context, out);
  // Worked out while the menu is built and captured by value, since the submenu's callback runs
  // later.
  const core::AppTheme theme = ui::effective_app_theme(context);
  out.push_back(submenu("Voice Layers",
                        [theme](app::AppState& s, toolkit::Context&) { return voice_layers_menu_entries(s, theme); }));
  out.push_back(menu_separator_entry());
  registry::registry().append_slot_rows(kViewCommentsPanelSlot, state, context, out);
  MenuEntry full = menu_row("Fullscreen", [](app::AppState& s, toolkit::Context& c) {
    // The flag is flipped first and then handed to the window, so the state and the request hold
    // the same value.
    s.shell.fullscreen = !s.shell.fullscreen;
    c.set_fullscreen(s.shell.fullscreen);
  });
  full.shortcut = "F11";
  full.tick = state.shell.fullscreen;
  out.push_back(std::move(full));
  return out;
}

}  // namespace tolvarine::client::chrome
