/*
 * Turns pages on pedal and key presses and warns when a spread is left before a timed comment on
 * it has run out. Key events become pedal actions, the actions move the current page or queue a
 * half-view scroll, and the hold stage later sees the spread change and judges it. The steps meet
 * in the hands-free state record: a page move leaves a mark there that tells the hold stage the
 * turn was a command, and the end of a setlist's score leaves a request that a separate stage
 * carries out. Drawing the turn indicator changes none of this state.
 */
#include "tolvarine/client/hands_free/page_turn.hpp"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audio/alert_player.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/frame/input_queries.hpp"
#include "tolvarine/client/frame/overlay_cards.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/core/hands_free/notices.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/doc/pick_rules.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::hands_free {
namespace {

using core::PageViewMode;
using core::PedalAction;
using core::StandardPedalKey;
using toolkit::Key;
using Kind = StandardPedalKey::Kind;

// The layout a turn respects: a followed presenter's, the room's while
// presenting, else the user's own.
struct Layout {
  bool two_page = false;
  bool cover = false;
};
// Only the two-page choice is overridden by a presentation; the cover setting stays the user's
// own. A follower whose presenter sent no layout, or one in book view, gets single pages.
Layout layout_in_effect(const app::AppState& state) {
  const chrome::PresentationRole role = chrome::presentation_role(state);
  Layout l{app::record_of<records::ToolbarState>(state).page_view_mode == PageViewMode::TwoPage,
           app::record_of<records::ToolbarState>(state).two_page_cover_page};
  if (role.kind == chrome::PresentationRole::Kind::Following)
    l.two_page = role.presenter_layout && !role.presenter_layout->book && role.presenter_layout->two_page;
  else if (role.kind == chrome::PresentationRole::Kind::Presenting) l.two_page = role.presented_two_page;
  return l;
}

// Without a cover, pages 0 and 1 are spread 0 and pages 2 and 3 are spread 1. With a cover, page 0
// stands alone as spread 0, pages 1 and 2 are spread 1, and pages 3 and 4 are spread 2.
std::uint64_t spread_of(std::uint64_t page, bool cover) {
  if (!cover) return page / 2;
  return page == 0 ? 0 : (page - 1) / 2 + 1;
}

// The page is not checked against the page count, so callers must clamp it. The last write marks
// the move as a command, which keeps page_hold_stage from treating it as mere navigation.
void go_to_page(app::AppState& state, std::uint64_t page) {
  state.document.current_page = page;
  app::record_of<records::BoardRecord>(state).scroll_to_page = page;
  app::record_of<hands_free::HandsFreeState>(state).holds.turned_by_command = true;
}

// The page of the half-page target when it lies in the current spread.
std::uint64_t visible_page(const app::AppState& state, const Layout& l) {
  // The remembered half-page target can be stale after some other move, so it counts only while it
  // shares the current spread. Without a cover and with target 5, current page 4 gives 5, but
  // current page 6 gives 6.
  const auto& target = app::record_of<hands_free::HandsFreeState>(state).half_page_target;
  const std::uint64_t current = state.document.current_page;
  if (target && l.two_page && spread_of(*target, l.cover) == spread_of(current, l.cover)) return *target;
  return current;
}

bool is_page_action(PedalAction a) { return a != PedalAction::ToggleMetronome && a != PedalAction::None; }
bool is_forward(PedalAction a) {
  return a == PedalAction::NextPage || a == PedalAction::NextHalfPage || a == PedalAction::LastPage;
}

// Converts the input clock from seconds to whole milliseconds. The negated test sends NaN to 0
// along with zero and negative times, and the upper test clamps because converting a double beyond
// the integer's range is undefined.
std::uint64_t now_ms(const toolkit::Context& context) {
  const double ms = context.input().time * 1000.0;
  if (!(ms > 0)) return 0;
  if (ms >= static_cast<double>(std::numeric_limits<std::uint64_t>::max()))
    return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(ms);
}

// The timed signs of the comments the reader sees on the spread (anyone's:
// the reader's own are left out when judged).
std::vector<core::hands_free::HoldEntry> holds_on_spread(const app::AppState& state, std::uint64_t spread) {
  const records::EffectiveLayout layout = board::effective_layout(state);
  const core::MarkupPickContext pick = tools::build_pick_context(state);
  const auto& markup = state.document.markup;
  std::vector<core::hands_free::HoldEntry> out;
  for (const auto& [id, comment] : markup.comments) {
    // Uses the board's spread numbering, the same that page_hold_stage tracks, and not spread_of
    // above.
    if (board::spread_of_page(layout, comment.page_index) != spread) continue;
    // Comments that the current view filters out are not held against the reader, who could not
    // have seen them.
    if (!core::item_passes_pick_view(pick, id, comment.author)) continue;
    const auto bytes = markup.comment_signs.find(id);
    if (bytes == markup.comment_signs.end()) continue;
    // A sign that does not decode, or has no alarm time, sets no hold and is passed over.
    if (auto sign = core::decode_comment_sign(bytes->second); sign && sign->alarm_ms)
      out.push_back({id, comment.author, true, *sign->alarm_ms, sign->kind});
  }
  return out;
}

}  // namespace

// The plan decides from page, count and layout whether there is somewhere to go; without a play
// queue it gets a null pointer. Moving on in the setlist is only requested here, since that step
// needs the toolkit context, which this function is not given.
void turn_page(app::AppState& state, bool forward) {
  const Layout l = layout_in_effect(state);
  core::hands_free::PageView view{static_cast<std::size_t>(state.document.current_page),
                                  state.document.page_sizes.size(), l.two_page, l.cover};
  const auto& queue = app::record_of<library::LibraryState>(state).play_queue;
  const core::hands_free::PageTurn turn = core::hands_free::plan_page_turn(view, forward, queue ? &*queue : nullptr);
  if (turn.moved) go_to_page(state, turn.target);
  // At the end of the score a playing setlist moves on, when it has a next score.
  if (turn.advance_setlist) app::record_of<hands_free::HandsFreeState>(state).setlist_advance_requested = true;
}

void setlist_advance_stage(app::AppState& state, toolkit::Context& context) {
  // Reading the request clears it, so several turns past the end in one frame still advance the
  // setlist by one score.
  if (!std::exchange(app::record_of<hands_free::HandsFreeState>(state).setlist_advance_requested, false)) return;
  library::step_play_queue(state, context, +1);
}

// Gives a toolkit key the form in which pedal bindings are stored. Modifiers play no part.
StandardPedalKey pedal_key_code(Key key) {
  switch (key) {
    case Key::PageDown: return {Kind::PageDown};
    case Key::PageUp: return {Kind::PageUp};
    case Key::Down: return {Kind::ArrowDown};
    case Key::Up: return {Kind::ArrowUp};
    case Key::Right: return {Kind::ArrowRight};
    case Key::Left: return {Kind::ArrowLeft};
    case Key::Space: return {Kind::Space};
    case Key::Enter: return {Kind::Enter};
    case Key::Backspace: return {Kind::Backspace};
    default: break;
  }
  const auto n = static_cast<std::uint32_t>(key);
  // Letters are stored in lower case, so Key::C gives 'a' + 2, which is 'c'. This and the digit
  // line rely on the enum listing A to Z and Num0 to Num9 without gaps.
  if (key >= Key::A && key <= Key::Z) return {Kind::Char, 'a' + (n - static_cast<std::uint32_t>(Key::A))};
  if (key >= Key::Num0 && key <= Key::Num9) return {Kind::Char, '0' + (n - static_cast<std::uint32_t>(Key::Num0))};
  // Other keys keep the toolkit's enum value, so a binding learned for one of them stays right
  // only while that enum keeps its numbering.
  return {Kind::RawKeyCode, n};
}

// Finds the label of the first tool whose shortcut is this key. A match without a tool rail entry
// does not end the search.
std::optional<std::string_view> pedal_key_tool(const core::StandardPedalKey& key) {
  for (const registry::ToolKey& named : registry::registry().tool_keys()) {
    if (!core::same_pedal_key(pedal_key_code(named.key), key)) continue;
    const auto tool = core::tool_from_key(named.tool);
    const auto entry = tool ? core::tool_rail_entry(*tool) : std::nullopt;
    if (entry) return std::string_view(entry->label);
  }
  return std::nullopt;
}

// Decides which keys the pedal may take at this moment. keys_blocked covers all keys, for a
// dialog, a focused text field or an open comment or text editor; the other two switches give up
// Space or Backspace alone.
PedalSwitches pedal_switches(const app::AppState& state, const toolkit::Context& context, bool modal_open) {
  const auto& t = app::record_of<records::ToolState>(state);
  PedalSwitches s;
  s.keys_blocked = modal_open || toolkit::widget_wants_keyboard(context) ||
                   app::record_of<records::OverlayState>(state).comment.anchor ||
                   app::record_of<records::OverlayState>(state).comment.target_id || t.text_editor_anchor;
  // Backspace never deletes a selection by accident.
  s.backspace_is_pedal = !t.selection;
  const bool ruler = t.active_tool == records::kMetricRulerTool ||
                     (t.selection && core::markup_variant_kind(t.selection->variant) == core::RecordKind::MetricRuler);
  const bool has_pages = !state.document.page_sizes.empty();
  // Space is given up to whichever of these would use it: the passage audition tool, a metric
  // ruler that is active or selected, or the visible metronome bar outside full screen. Otherwise
  // the switch keeps its default.
  if (t.active_tool == records::kPassageAuditionTool) s.space_is_pedal = false;
  else if (ruler && has_pages) s.space_is_pedal = false;
  else if (app::record_of<metronome::MetronomeRuntime>(state).bar_visible && state.history.config.show_metronome &&
           !state.shell.fullscreen)
    s.space_is_pedal = false;  // the metronome's key
  return s;
}

// The callback returns true wherever it leaves a key alone, and false only for a bound key that
// passes all the tests.
std::vector<PedalAction> collect_pedal_actions(core::PedalPressState& keys, toolkit::Context& context,
                                               std::uint64_t now, const core::PedalConfig& config,
                                               const PedalSwitches& switches) {
  std::vector<PedalAction> actions;
  frame::filter_pedal_keys(context, [&](const toolkit::KeyEvent& e) {
    const StandardPedalKey key = pedal_key_code(e.key);
    // Releases are reported before any test. Otherwise a key pressed normally and let go while a
    // dialog is open, or with a modifier down, would stay recorded as held.
    if (!e.pressed) (void)core::pedal_key_action(keys, {key, false, false}, now, config);
    if (switches.keys_blocked) return true;
    const auto& m = e.modifiers;
    // A key with a modifier is a shortcut and not a pedal press, so Ctrl with Down keeps its own
    // meaning.
    if (m.alt || m.ctrl || m.shift || m.mac_cmd || m.command) return true;
    const auto bound = core::find_pedal_binding(config, key);
    if (!bound || *bound == PedalAction::None) return true;
    if (key.kind == Kind::Space && !switches.space_is_pedal) return true;
    if (key.kind == Kind::Backspace && !switches.backspace_is_pedal) return true;
    // The press may yield no action, for example if the rules turn down a repeat, but the key is
    // claimed all the same.
    if (e.pressed)
      if (auto action = core::pedal_key_action(keys, {key, true, e.repeat}, now, config)) actions.push_back(*action);
    return false;
  });
  return actions;
}

void carry_out_pedal_action(app::AppState& state, toolkit::Context& context, PedalAction action) {
  const std::uint64_t count = state.document.page_sizes.size();
  auto& hf = app::record_of<hands_free::HandsFreeState>(state);
  if (count > 0 && is_page_action(action)) {
    const Layout l = layout_in_effect(state);
    auto& current = state.document.current_page;
    switch (action) {
      case PedalAction::NextPage:
      case PedalAction::PreviousPage:
        // A full turn drops the half-page target, so the next half step starts from the current
        // page.
        hf.half_page_target.reset();
        turn_page(state, action == PedalAction::NextPage);
        break;
      case PedalAction::NextHalfPage:
      case PedalAction::PreviousHalfPage: {
        const bool forward = action == PedalAction::NextHalfPage;
        if (!l.two_page) {
          // Half of the view's height down or up, as the board scrolls.
          std::lock_guard lock(app::record_of<records::BoardRecord>(state).hands_free_shared->mutex);
          // The scroll goes into the same locked queue that the camera's gestures fill.
          app::record_of<records::BoardRecord>(state).hands_free_shared->scroll_actions.push_back(
              {forward ? records::HandsFreeScrollKind::Down : records::HandsFreeScrollKind::Up, 0.5f});
          break;
        }
        // In two-page view a half step is one page. With no cover, ten pages and current page 2,
        // the first step only moves the target to 3, as that page is already visible; the second
        // reaches 4, in the next spread, and moves the board. At either end the target stays where
        // it is.
        const std::uint64_t from = std::min(visible_page(state, l), count - 1);
        const std::uint64_t target = forward ? std::min(from + 1, count - 1) : (from > 0 ? from - 1 : 0);
        if (spread_of(target, l.cover) != spread_of(current, l.cover) &&
            (target != current || app::record_of<records::BoardRecord>(state).scroll_to_page))
          go_to_page(state, target);
        hf.half_page_target = target;
        break;
      }
      case PedalAction::FirstPage:
      case PedalAction::LastPage: {
        hf.half_page_target.reset();
        const std::uint64_t target = action == PedalAction::FirstPage ? 0 : count - 1;
        // Being on the target page is not enough when a scroll is still pending, since that scroll
        // could lead elsewhere; going again replaces it.
        if (current != target || app::record_of<records::BoardRecord>(state).scroll_to_page) go_to_page(state, target);
        break;
      }
      default: break;
    }
    // Filled in after the move, so the indicator names the page arrived at, including a half-page
    // target inside an unchanged spread.
    if (state.history.config.pedal.visual_feedback)
      hf.pedal_indicator = {now_ms(context), visible_page(state, l),
                            is_forward(action) ? TurnDirection::Forward : TurnDirection::Back};
  }
  context.request_repaint();
}

// Runs once per frame, and the steps depend on their order: focus loss is handled before new keys
// are read, and learning returns early so that the learned key does not also turn a page.
void pedal_stage(app::AppState& state, toolkit::Context& context, bool modal_open) {
  auto& hf = app::record_of<hands_free::HandsFreeState>(state);
  const std::uint64_t now = now_ms(context);
  // 1. The indicator goes on time, also without input. While it is opaque
  // it looks the same: the frame asked for is the one its fade starts in.
  if (hf.pedal_indicator.direction != TurnDirection::None) {
    // Taking the smaller value first keeps the unsigned subtraction from wrapping: with now at 100
    // and a stamp of 120, elapsed is 0.
    const std::uint64_t elapsed = now - std::min(now, hf.pedal_indicator.at_ms);
    if (elapsed > kPedalIndicatorMs) hf.pedal_indicator.direction = TurnDirection::None;
    else if (elapsed < core::hands_free::kPedalIndicatorOpaqueMs)
      context.request_repaint_after(std::chrono::milliseconds(core::hands_free::kPedalIndicatorOpaqueMs - elapsed));
    else context.request_repaint();
  }
  // 2. A key held while the window lost focus is not held any more.
  for (const auto& e : context.input().events)
    if (const auto* f = std::get_if<toolkit::FocusEvent>(&e); f && !f->focused) hf.pedal_keys.held.clear();
  // 3. Learning takes the next key press.
  if (hf.pedal_learning) {
    context.request_repaint();
    const auto key = frame::capture_next_key_press(context);
    if (!key) return;
    // Learning ends with the first key, whichever it is. Escape and Tab cancel it and leave the
    // bindings as they were.
    hf.pedal_learning = false;
    if (*key == Key::Escape || *key == Key::Tab) return;
    const StandardPedalKey pedal = pedal_key_code(*key);
    core::PedalConfig learned = core::learned_pedal_config(state.history.config.pedal, pedal);
    state.history.config.pedal = std::move(learned);
    // A failed save does not undo the binding: it works for this session, and the status line says
    // that it was not stored.
    if (auto saved = core::save_history_config(state.history); !saved)
      app::set_status_text(state, "The pedal key was learned but the settings could not be saved: " + saved.error());
    hf.last_learned_pedal_key = pedal;
    hf.pedal_keys.held.clear();
    return;
  }
  // 4. The actions of this frame's keys, then 5. carried out in order.
  const core::PedalConfig& config = state.history.config.pedal;
  if (!config.enabled || state.document.page_sizes.empty()) return;
  const PedalSwitches switches = pedal_switches(state, context, modal_open);
  const core::PedalConfig copy = config;
  // The range is evaluated once, so all of the frame's keys are collected, under a single reading
  // of the switches, before the first action runs.
  for (PedalAction a : collect_pedal_actions(hf.pedal_keys, context, now, copy, switches))
    carry_out_pedal_action(state, context, a);
}

// Paints the bubble for the last turn and nothing once its opacity is gone; pedal_stage does the
// timing and asks for the frames.
void pedal_indicator(app::AppState& state, toolkit::Context& context) {
  const PedalIndicator& ind = app::record_of<hands_free::HandsFreeState>(state).pedal_indicator;
  const std::optional<float> opacity = core::hands_free::pedal_indicator_opacity(ind, now_ms(context));
  if (!opacity) return;
  const float alpha = *opacity;
  context.make_current();
  using namespace toolkit;
  const std::string text = core::hands_free::pedal_indicator_text(ind);
  const float font = 13;
  const ImVec2 size = ImGui::GetFont()->CalcTextSizeA(font, 1e9f, 0, text.c_str());
  const Rect screen = context.input().screen;
  // The bubble's frame around one row: the chevron's cell, then the page.
  const client::frame::CardFrame f = client::frame::page_turn_indicator();
  constexpr float kCellWidth = 10, kCellHeight = 14, kGap = 6;
  const float w = f.margin_left + kCellWidth + kGap + size.x + f.margin_right;
  const float h = std::max(size.y, kCellHeight) + f.margin_top + f.margin_bottom;
  // The lower right corner is fixed at 20 and 64 from the screen's edges, and the box grows left
  // and up with its text.
  const float right = screen.right - 20, bottom = screen.bottom - 64;
  const Rect box{right - w, bottom - h, right, bottom};
  // Fading scales the alpha before premultiplying, so the colour channels fade along with it. An
  // alpha of 255 at opacity 0.5 becomes 128.
  auto faded = [&](Color c) {
    return premultiplied(c.r, c.g, c.b, static_cast<std::uint8_t>(std::lround(c.a * alpha)));
  };
  ImDrawList* layer = ImGui::GetForegroundDrawList();
  const float r = f.rounding;
  context.paint({RectShape{box, {r, r, r, r}, faded(f.fill), {f.border_width, faded(f.border)}}}, layer);
  // An open chevron pointing the way of the turn.
  const float cx = box.left + f.margin_left + kCellWidth / 2, cy = (box.top + box.bottom) / 2;
  // The sign mirrors the chevron: with 3 its tip lies to the right of the centre, with -3 to the
  // left.
  const float d = ind.direction == TurnDirection::Forward ? 3 : -3;
  context.paint(
      {PathShape{{{cx - d, cy - 5}, {cx + d, cy}, {cx - d, cy + 5}}, false, {}, {2, faded({232, 182, 101, 255})}}},
      layer);
  context.paint(
      {TextShape{
          {box.left + f.margin_left + kCellWidth + kGap, cy - size.y / 2}, text, font, faded({237, 228, 214, 255})}},
      layer);
}

void page_hold_stage(app::AppState& state, toolkit::Context& context) {
  auto& t = app::record_of<hands_free::HandsFreeState>(state).holds;
  const std::size_t count = state.document.page_sizes.size();
  if (count == 0) return;
  const std::uint64_t now = now_ms(context);
  // Tracks the spread and not the page, so a half step within the open spread does not count as a
  // turn.
  const std::uint64_t position = board::spread_of_page(board::effective_layout(state), state.document.current_page);
  const std::string document = state.document.path.string();
  // Another document, or a changed page count, starts the tracking afresh and returns, so opening
  // a score is not judged as leaving the old one too early.
  if (t.document != document || t.page_count != count) {
    t.document = document;
    t.page_count = count;
    t.tracker = core::hands_free::TurnTracker{position, now};
    t.turned_by_command = t.navigating = false;
    return;
  }
  const bool pending = app::record_of<records::BoardRecord>(state).scroll_to_page.has_value();
  // A scroll is waiting that no command asked for, so the reader is jumping about and not playing
  // through.
  if (!t.turned_by_command && pending) t.navigating = true;
  if (!t.tracker || t.tracker->page != position) {
    const bool following = chrome::presentation_role(state).kind == chrome::PresentationRole::Kind::Following;
    // Turns made by following a presenter or by navigating are not judged; a commanded turn is
    // judged unless the user is following.
    const bool skip = following || (!t.turned_by_command && t.navigating);
    std::vector<core::hands_free::HoldEntry> entries;
    // At this point the tracker still names the spread being left, and it is that spread's
    // comments that count, not those of the new one.
    if (t.tracker) entries = holds_on_spread(state, t.tracker->page);
    const auto broken = core::hands_free::broken_holds_on_turn(t.tracker, position, now, skip,
                                                               state.history.config.username, entries);
    // Navigation stays marked while its scroll is pending, so spreads passed on the way are
    // skipped too. The command flag is read here and must be cleared only afterwards.
    t.navigating = !following && pending && !t.turned_by_command && t.navigating;
    t.turned_by_command = false;
    if (auto message = core::hands_free::hold_longer_message(broken)) {
      // The rushed comments' pins pulse red.
      for (const core::hands_free::BrokenHold& hold : broken)
        app::record_of<comments::CommentPinState>(state).pulses.push_back({hold.label, context.input().time});
      app::set_status_text(state, std::move(*message));
      ++t.hits;
      // The previous sound is let go before a new one starts, and the record then owns the stream
      // beyond this call. If no sound can be played, the message and the pulses still appear.
      t.alert.reset();
      if (auto played = client::audio::play_tap_sound(state.audio_output_mode); played && *played)
        t.alert = std::make_shared<platform::audio::AudioStream>(std::move(**played));
      context.request_repaint();
    }
  }
  // With no scroll left to finish, both marks are dropped, so a command that did not change the
  // spread cannot colour the next turn.
  if (!pending) t.turned_by_command = t.navigating = false;
  // A pulse lasts 1.2 s; the pins are painted again while one does.
  auto& pulses = app::record_of<comments::CommentPinState>(state).pulses;
  // A pulse started at 10.0 is removed in the first frame at 11.2 or later. The repaint request
  // below is what brings that frame about when there is no input.
  std::erase_if(pulses, [&](const comments::CommentPulse& p) { return context.input().time - p.started_secs >= 1.2; });
  if (!pulses.empty()) context.request_repaint();
}

}  // namespace tolvarine::client::hands_free
