/*
 * Paints the passage audition onto one page at a time: the box being dragged, the chosen region
 * with its caption, the doubtful bars, the verdict panel and the playhead. Everything is drawn
 * from the AuditionRecord, and each mark is shown only when its page is the one being painted. The
 * region's look follows the passage, from not yet built through unreadable to playable. The
 * playhead comes from the player's position, looked up among the passage's keyframes.
 */
#include "tolvarine/client/audition/audition_marks.hpp"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "tolvarine/client/account/state.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/audition/passage_input.hpp"
#include "tolvarine/client/audition/verdict_panel.hpp"
#include "tolvarine/client/bar_fixer/notes_tab/note_icons.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/playback/score_playback.hpp"

namespace tolvarine::client::audition {
namespace {

// Stands for a region whose passage is missing or unreadable; a readable one gets the accent
// color.
constexpr toolkit::Color kGrey{138, 132, 122, 255};
constexpr toolkit::Color kCaptionFill{242, 238, 230, 235};

// Scales the alpha along with the colors. Adding 0.5 rounds to the nearest value, and the clamp
// comes before the cast because a float outside the byte's range has no defined conversion. An
// alpha of 255 at 0.08 becomes 20.
toolkit::Color scaled(toolkit::Color c, float f) {
  const auto s = [f](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * f + 0.5f, 0.0f, 255.0f));
  };
  return {s(c.r), s(c.g), s(c.b), s(c.a)};
}

// The smaller and the larger of two coordinates; a NaN takes the other's.
float low(float a, float b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::min(a, b); }
float high(float a, float b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::max(a, b); }

}  // namespace

// Finds the last keyframe at or before the player's position, which needs keyframes sorted by
// time. With keyframes at 0, 1 and 2.5 seconds, a position of 1 gives index 1, and so does 2.4.
// There is no mark without a player, without keyframes or before the first keyframe. A paused
// player still has one.
std::optional<playback::PlayheadMark> playhead_mark(app::AppState& state) {
  audition::AuditionRecord& a = app::record_of<audition::AuditionRecord>(state);
  if (!a.player || !a.passage || a.passage->keyframes.empty()) return std::nullopt;
  const float t = core::playback_position_secs(*a.player);
  const auto& frames = a.passage->keyframes;
  const auto after = std::upper_bound(frames.begin(), frames.end(), t,
                                      [](float at, const core::DialKeyframe& k) { return at < k.t_secs; });
  if (after == frames.begin()) return std::nullopt;
  const core::DialKeyframe& k = *(after - 1);
  std::string label;
  for (const std::string& n : k.names) label += (label.empty() ? "" : " ") + n;
  return playback::PlayheadMark{label,
                                a.passage->page_index,
                                static_cast<std::uint64_t>(after - 1 - frames.begin()),
                                k.x,
                                k.y,
                                k.y_top,
                                k.y_bottom,
                                k.band_top,
                                k.band_bottom};
}

void paint_passage_marks(paint::PaintPass& pass) {
  app::AppState& state = pass.app;
  const bool in_use = app::record_of<records::ToolState>(state).active_tool == records::kPassageAuditionTool;
  // The verdicts' record is made by the first passage that needs it.
  if (in_use || app::record_of<account::AccountUiState>(state).verdicts)
    begin_verdict_marks_frame(audition::verdict_marks(state),
                              in_use && app::record_of<audition::AuditionRecord>(state).pressed_page.has_value());
  if (!in_use) return;
  audition::AuditionRecord& a = app::record_of<audition::AuditionRecord>(state);
  const std::uint64_t page = pass.input.page_index;
  const toolkit::Color accent = ui::palette(pass.context, ui::PaletteRow::Accent);
  // The box being dragged, while both its corners lie on this page.
  const audition::AuditionDrag& drag = a.drag;
  if (drag.active && drag.end && drag.page_index == page && drag.end->first == page) {
    const base::Point s = pass.screen(drag.anchor), e = pass.screen(drag.end->second);
    // The corners are ordered after the conversion to the screen, so dragging up or to the left
    // draws the same box.
    playback::paint_dashed_rect(pass, {low(s.x, e.x), low(s.y, e.y), high(s.x, e.x), high(s.y, e.y)}, {1.5f, accent});
  }
  // A press of the tool hides the passage and its playhead until it ends.
  if (!a.region || a.region->page_index != page || a.pressed_page) return;
  const base::Rect page_rect = pass.page_rect();
  const base::Point tl = pass.screen({a.region->left, a.region->top});
  const base::Point br = pass.screen({a.region->right, a.region->bottom});
  const base::Rect frame{tl.x, tl.y, br.x, br.y};

  // Three looks follow: a thin grey frame without a passage, a dashed grey one when it is
  // unreadable, and a tinted accent frame with the play button when it can be played.
  const bool ready = a.passage.has_value();
  const bool readable = ready && a.passage->readable;
  const std::string caption = ready ? a.passage->summary : "Reading the score\u2026";
  const toolkit::Color caption_color = readable ? accent : kGrey;
  if (!ready) {
    pass.add({toolkit::RectShape{frame, {3, 3, 3, 3}, {}, {1.0f, kGrey}}});
  } else if (!readable) {
    playback::paint_dashed_rect(pass, frame, {1.5f, kGrey});
  } else {
    pass.add({toolkit::RectShape{frame, {3, 3, 3, 3}, scaled(accent, 0.08f), {}}});
    pass.add({toolkit::RectShape{frame, {3, 3, 3, 3}, {}, {2.0f, accent}}});
    // A paused player shows the same icon as none at all, since a tap would start the sound in
    // both cases.
    const bool playing = a.player && !core::score_player_is_stopped(*a.player);
    for (toolkit::Shape& s : bar_fixer::play_pause_icon(audition::passage_play_button(frame), accent, playing))
      pass.add(std::move(s));
  }
  if (!caption.empty()) {
    const toolkit::TextLayout laid = pass.context.lay_out_text(caption, 11.0f);
    const float gw = laid.layout.width(), gh = laid.layout.height();
    // The caption box is measured upward from 4 above the frame. With the frame's top at 100 and
    // text 14 high, the box runs from 80 to 96 and the text starts at 81.
    const float bottom = frame.top - 4;
    pass.add({toolkit::RectShape{
        {frame.left, bottom - (gh + 2), frame.left + gw + 8, bottom}, {3, 3, 3, 3}, kCaptionFill, {}}});
    pass.add({toolkit::TextShape{{frame.left + 4, bottom - (gh + 2) + 1}, caption, 11.0f, caption_color}});
  }

  // The doubtful bars the passage plays, unless they keep silent.
  if (readable && a.passage->has_doubtful && a.passage->doubtful_mode != core::audition::DoubtfulMode::Silent) {
    std::vector<playback::PlanBar> bars;
    for (const core::audition::DoubtfulBar& b : a.passage->doubtful_bars)
      bars.push_back({page, 0, b.x0, b.staff_top, b.x1, b.staff_bottom, 0, true});
    playback::paint_doubtful_bar_outlines(pass, bars, page, page_rect);
  }
  if (ready && a.passage->page_index == page) {
    // The panel is placed by the passage's own bounds, not by the region the user drew.
    const base::Point ptl = pass.screen({a.passage->left, a.passage->top});
    const base::Point pbr = pass.screen({a.passage->right, a.passage->bottom});
    paint_verdict_panel(pass, {ptl.x, ptl.y, pbr.x, pbr.y});
  }

  if (const auto mark = playhead_mark(state); mark && mark->page_index == page) {
    const double s = ImGui::GetTime();
    // The pulse runs between 0 and 1 and repeats about every 0.79 seconds, because the absolute
    // value halves the period of the sine.
    playback::paint_playhead_mark(pass, *mark, page_rect, accent, static_cast<float>(std::fabs(std::sin(4 * s))));
  }
}

}  // namespace tolvarine::client::audition
