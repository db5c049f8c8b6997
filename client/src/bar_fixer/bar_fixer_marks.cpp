/*
 * Paints the bar fixer's marks over a page: doubts about how bars were read, the selected bar with
 * its read-only neighbours, the picked element, the playhead and the score patches. paint_marks
 * gathers the doubts for the shown bars, paints them and then layers the other marks on top.
 * paint_stored_score_patches is a separate pass that merges stored patches with the session's
 * unsaved ones. Nearly all geometry is kept as fractions of the page and turned into screen
 * coordinates just before drawing.
 */
#include "tolvarine/client/bar_fixer/bar_fixer_marks.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/host.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/paint/marks/score_patches.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/audition/passage.hpp"
#include "tolvarine/core/bar_fixer/doubts.hpp"
#include "tolvarine/core/markup/geometry/note_dots.hpp"
#include "tolvarine/core/markup/score_dial.hpp"
#include "tolvarine/core/playback/score_playback.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

namespace sr = score_reader;

// One colour set per kind of doubt: `line` for borders and dashes, `tint` for the faint fill,
// `pill` and `text` for the caption. Amber marks padded bars, red the rest.
struct DoubtColors {
  toolkit::Color line, tint, pill, text;
};
constexpr DoubtColors kAmber{{180, 83, 9, 255}, {76, 46, 1, 20}, {254, 243, 199, 255}, {120, 53, 15, 255}};
constexpr DoubtColors kRed{{214, 64, 64, 255}, {72, 17, 17, 20}, {253, 230, 228, 255}, {140, 28, 28, 255}};
constexpr toolkit::Color kSpotFill{134, 19, 19, 140};
constexpr toolkit::Color kReadOnlyText{96, 96, 96, 255};

// Maps page fractions to screen coordinates. With a page rectangle starting at 100 and 800 wide, a
// left of 0.25 becomes 300.
base::Rect on_screen(base::Rect page_rect, float left, float top, float right, float bottom) {
  return {page_rect.left + left * page_rect.width(), page_rect.top + top * page_rect.height(),
          page_rect.left + right * page_rect.width(), page_rect.top + bottom * page_rect.height()};
}

std::string spaced(std::string text) {
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

toolkit::Color accent_of(toolkit::Context& context) { return ui::palette(context, ui::PaletteRow::Accent); }

// Only the bars view draws: the bar fixer with its Notes tab.
bool bars_view(const app::AppState& state) {
  return app::record_of<records::ToolState>(state).active_tool == records::kBarFixerTool &&
         app::record_of<bar_fixer::InspectorRecord>(state).inspector_tab == 0;
}

}  // namespace

// Gives the run of bars on show around the selected one, widened by the session's two reach flags.
// Without a selected bar there is no run, and callers draw nothing.
std::optional<ShownBars> shown_bars(const app::AppState& state) {
  const core::BarFixerSession& s = app::record_of<bar_fixer::BarFixerRecord>(state).session;
  if (!s.selected_bar) return std::nullopt;
  const std::uint64_t b = s.selected_bar->bar;
  return core::bar_window(b, s.bar_table.bar_count, s.reach_previous_bar, s.reach_next_bar);
}

std::optional<base::Rect> bar_box_on_page(const app::AppState& state, std::uint64_t bar, std::uint64_t page,
                                          base::Rect page_rect) {
  const core::BarFixerSession& s = app::record_of<bar_fixer::BarFixerRecord>(state).session;
  if (!s.reading || page >= s.reading->pages.size()) return std::nullopt;
  const sr::PageNotation& p = s.reading->pages[page];
  std::optional<base::Rect> box;
  for (const sr::BarEntry& e : sr::measures_of_bar(s.bar_table, bar)) {
    // The indices come from the bar table but are used on the page's own lists, so entries beyond
    // either list are skipped rather than read out of range.
    if (e.page != page || e.measure >= p.measures.size() || e.staff >= p.staves.size()) continue;
    const sr::Staff& staff = p.staves[e.staff];
    // The box reaches 0.6 of the staff height beyond the staff on both sides: a staff from 0.20 to
    // 0.30 gives 0.14 to 0.36.
    const float grow = 0.6f * (staff.bottom - staff.top);
    const float top = staff.top - grow, bottom = staff.bottom + grow;
    if (!box) {
      // The first matching entry fixes the left and right edges; further staves of the bar stretch
      // the box only up and down.
      const sr::Measure& m = p.measures[e.measure];
      box = base::Rect{m.x0, top, m.x1, bottom};
    }
    // A NaN edge must not stick: std::min(NaN, x) returns NaN, so a NaN already in the box is
    // replaced outright, and a NaN from this staff is ignored.
    if (!std::isnan(top)) box->top = std::isnan(box->top) ? top : std::min(box->top, top);
    if (!std::isnan(bottom)) box->bottom = std::isnan(box->bottom) ? bottom : std::max(box->bottom, bottom);
  }
  if (!box) return std::nullopt;
  return on_screen(page_rect, box->left, box->top, box->right, box->bottom);
}

// Collects a mark for each unconfirmed doubt on this page among the shown bars. The list is empty
// without a selected bar, without a reading, or when the page is past the end of the reading.
std::vector<BarDoubtMark> bar_doubts_of_page(app::AppState& state, std::uint64_t page) {
  std::vector<BarDoubtMark> out;
  const auto shown = shown_bars(state);
  const core::BarFixerSession& s = app::record_of<bar_fixer::BarFixerRecord>(state).session;
  if (!shown || !s.reading || page >= s.reading->pages.size()) return out;
  bar_fixer::AppBarFixerHost host(state, nullptr);
  const auto reading = host.current_reading();
  if (!reading || !reading->reading) return out;
  const core::ConfirmationSets sets = host.confirmation_sets();
  // Stored, drafted and staged patches are pooled, so a doubt already counts as fixed while its
  // fix is still waiting to be applied.
  std::vector<core::ScorePatch> patches = host.read_patches();
  if (s.draft_patch) patches.push_back(*s.draft_patch);
  patches.insert(patches.end(), s.draft_patches.begin(), s.draft_patches.end());
  for (const core::StagedFix& f : s.staged_fixes) {
    if (f.main) patches.push_back(*f.main);
    patches.insert(patches.end(), f.further.begin(), f.further.end());
  }
  for (std::uint64_t bar = shown->first; bar <= shown->last; ++bar) {
    // While comparing with the print, the current bar carries no doubt marks; its neighbours keep
    // theirs.
    if (bar == shown->current && s.comparing_printed) continue;
    for (const sr::BarEntry& e : sr::measures_of_bar(s.bar_table, bar)) {
      if (e.page != page) continue;
      const auto doubt = core::bar_doubt(*reading->reading, page, e.measure);
      if (!doubt || core::is_bar_confirmed(*reading, sets, page, doubt->staff, doubt->bar_on_staff)) continue;
      BarDoubtMark m;
      m.reason = doubt->reason;
      if (!doubt->kind.empty()) m.fallback = doubt->kind;
      m.bar_number = bar;
      m.left = doubt->x0;
      m.right = doubt->x1;
      m.top = doubt->staff_top;
      m.bottom = doubt->staff_bottom;
      m.padded = doubt->missing_duration;
      // Page, bar and measure must all agree. A patch without a measure index compares unequal to
      // the wrapped value and fixes nothing here.
      m.fixed = std::any_of(patches.begin(), patches.end(), [&](const core::ScorePatch& p) {
        return p.page_index == page && p.bar_number == bar &&
               p.measure_index == std::optional<std::uint64_t>(e.measure);
      });
      // Five staff lines enclose four spaces, so an eighth of the staff height is half a space. A
      // left-out note counts as patched when a patch's head centre lies closer than that in both x
      // and y: for a staff 0.08 high, within 0.01.
      const float d = (m.bottom - m.top) / 8;
      for (const core::Point& point : doubt->left_out) {
        const bool patched = std::any_of(patches.begin(), patches.end(), [&](const core::ScorePatch& p) {
          return p.head_center && std::fabs(p.head_center->x - point.x) < d &&
                 std::fabs(p.head_center->y - point.y) < d;
        });
        if (!patched) m.points.push_back({point.x, point.y});
      }
      out.push_back(std::move(m));
    }
  }
  return out;
}

// Draws each doubt as a frame with a caption pill below it, and returns the frame and pill
// rectangles in the same order as the doubts.
std::vector<PaintedDoubt> paint_bar_doubts(paint::PaintPass& pass, std::span<const BarDoubtMark> doubts,
                                           base::Rect page_rect) {
  std::vector<PaintedDoubt> out;
  for (const BarDoubtMark& d : doubts) {
    const DoubtColors& c = d.padded ? kAmber : kRed;
    base::Rect r = on_screen(page_rect, d.left, d.top, d.right, d.bottom);
    // Added after the mapping to the screen, so the margin stays 6 units at any zoom.
    r.top -= 6;
    r.bottom += 6;
    std::string caption = "Bar " + std::to_string(d.bar_number);
    // A fixed doubt keeps just a thin outline and its caption; the tint, dashes and note spots
    // belong to open doubts.
    if (d.fixed) {
      pass.add({toolkit::RectShape{r, {3, 3, 3, 3}, {}, {0.75f, c.line}}});
      caption += " \u00B7 fixed";
    } else {
      pass.add({toolkit::RectShape{r, {3, 3, 3, 3}, c.tint, {}}});
      playback::paint_dashed_rect(pass, r, {1.25f, c.line});
      for (const core::NoteDot& dot : core::bar_note_dots(d.points, d.top, d.bottom, page_rect))
        pass.add({toolkit::CircleShape{{dot.x, dot.y}, dot.radius, kSpotFill, {2.0f, c.text}}});
      // Gives captions such as "Bar 12 · partly read, padded". Other reasons are shown as stored,
      // with underscores turned into spaces.
      caption += " \u00B7 " + (d.padded ? std::string("partly read, padded") : spaced(d.reason));
    }
    // The caption is measured first because the pill takes its size from the text: 10 wider and 4
    // higher. The text offset of 5 and 2 then centres it, and a radius of half the height rounds
    // the ends fully.
    const toolkit::TextLayout laid = pass.context.lay_out_text(caption, 10.0f);
    const base::Point a{r.left + 2, r.bottom + 3};
    const float h = laid.layout.height() + 4;
    const base::Rect pill{a.x, a.y, a.x + laid.layout.width() + 10, a.y + h};
    pass.add({toolkit::RectShape{pill, {h / 2, h / 2, h / 2, h / 2}, c.pill, {}}});
    pass.add({toolkit::RectShape{pill, {h / 2, h / 2, h / 2, h / 2}, {}, {0.75f, c.line}}});
    pass.add({toolkit::TextShape{{a.x + 5, a.y + 2}, caption, 10.0f, c.text}});
    out.push_back({d, r, pill});
  }
  return out;
}

// Works out where the playhead stands now. It rebuilds the keyframes from the passage's chords on
// each call, then looks up the frame at the player's current position. No player, no chords or no
// frame at that time gives no mark.
std::optional<playback::PlayheadMark> dial_mark(app::AppState& state) {
  auto& bar = app::record_of<bar_fixer::BarFixerRecord>(state).bar_player;
  if (!bar || bar->chords.empty()) return std::nullopt;
  // A tempo below 2 is taken as 1, which keeps zero and negative values out of the divisions
  // below.
  const double tempo = bar->tempo < 2 ? 1.0 : bar->tempo;
  const auto format = app::record_of<core::LoadedSettings>(state).config.audition_note_format ==
                              core::NoteNameFormat::Solfege
                          ? core::audition::NoteFormat::FixedDo
                          : core::audition::NoteFormat::Letters;
  std::vector<core::DialKeyframe> frames;
  for (const sr::PassageChord& c : bar->chords) {
    core::DialKeyframe k;
    // Chord times are in whole notes and the tempo in quarter notes per minute, so a whole note
    // lasts 240 / tempo seconds. At tempo 120 a time of 0.25 falls at 0.5 seconds.
    k.t_secs = static_cast<float>(c.time * 240.0 / tempo);
    k.x = c.x;
    k.y = c.y;
    k.y_top = k.band_top = c.y_min;
    k.y_bottom = k.band_bottom = c.y_max;
    std::vector<std::uint8_t> pitches = c.pitches;
    // std::unique drops only adjacent repeats, so the sort has to come first. It also orders the
    // names from high to low: 60, 64, 60 becomes 64, 60.
    std::sort(pitches.begin(), pitches.end(), std::greater<>());
    pitches.erase(std::unique(pitches.begin(), pitches.end()), pitches.end());
    for (const std::uint8_t p : pitches) k.names.push_back(core::audition::note_name(p, format));
    frames.push_back(std::move(k));
  }
  // A frame lasts until the next one starts, so this needs the full list. The last has no
  // successor and ends with the passage.
  for (std::size_t i = 0; i < frames.size(); ++i)
    frames[i].end_secs = i + 1 < frames.size() ? frames[i + 1].t_secs : static_cast<float>(bar->length * 240.0 / tempo);
  const auto frame = core::dial_frame_at_time(frames, core::playback_position_secs(bar->player));
  if (!frame || frame->index >= frames.size()) return std::nullopt;
  // Frames were pushed one per chord in the same order, so one index serves both lists.
  const sr::PassageChord& chord = bar->chords[frame->index];
  const core::DialKeyframe& k = frames[frame->index];
  // The dial never glides across a page turn.
  const bool turn = frame->index + 1 < bar->chords.size() && bar->chords[frame->index + 1].page != chord.page;
  std::string label;
  for (const std::string& n : k.names) label += (label.empty() ? "" : " ") + n;
  // Before a page turn the mark uses the chord's own keyframe, since a position between the two
  // chords would mix coordinates of different pages. Otherwise it takes the position worked out
  // for this moment.
  if (turn)
    return playback::PlayheadMark{label,   chord.page, frame->index, k.x,          k.y,
                                  k.y_top, k.y_bottom, k.band_top,   k.band_bottom};
  return playback::PlayheadMark{label,        chord.page,      frame->index,    frame->x,          frame->y,
                                frame->y_top, frame->y_bottom, frame->band_top, frame->band_bottom};
}

// Draws on the bars view alone, and only with a bar selected. Shapes are added from back to front:
// doubts, highlight, bar boxes, the picked element, then the playhead.
void paint_marks(paint::PaintPass& pass) {
  app::AppState& state = pass.app;
  if (!bars_view(state)) return;
  const auto shown = shown_bars(state);
  if (!shown) return;
  const core::BarFixerSession& s = app::record_of<bar_fixer::BarFixerRecord>(state).session;
  const std::uint64_t page = pass.input.page_index;
  const base::Rect page_rect = pass.page_rect();
  const toolkit::Color accent = accent_of(pass.context);
  const std::vector<BarDoubtMark> doubts = bar_doubts_of_page(state, page);
  paint_bar_doubts(pass, doubts, page_rect);
  const core::AppTheme theme = ui::effective_app_theme(pass.context);
  const toolkit::Color muted = ui::palette(ui::PaletteRow::MutedText, theme);
  const toolkit::Color border = ui::palette(ui::PaletteRow::Border, theme);
  if (const auto& found = app::record_of<bar_fixer::BarFixerRecord>(state).bar_highlight;
      found && found->bar.page == page && s.selected_bar == found->bar) {
    // The highlight is drawn only while its bar is still the selected one, so one left from an
    // earlier selection does not show.
    const base::Rect r = on_screen(page_rect, found->rect.left, found->rect.top, found->rect.right, found->rect.bottom);
    // Keeps 16% of the accent's own opacity: 255 gives 41.
    const auto alpha = static_cast<std::uint8_t>(std::lround(accent.a * 0.16f));
    pass.add({toolkit::RectShape{
        r, {3, 3, 3, 3}, paint::paint_color({accent.r, accent.g, accent.b, alpha}), {2.0f, accent}}});
  }
  for (std::uint64_t bar = shown->first; bar <= shown->last; ++bar) {
    const auto r = bar_box_on_page(state, bar, page, page_rect);
    if (!r) continue;
    // Context bars get a muted wash, a border and a label, as they are shown but not edited. The
    // other bar gets an accent outline, and only if this page has no doubt marks or the print is
    // being compared.
    if (core::is_context_bar(*shown, bar)) {
      const auto alpha = static_cast<std::uint8_t>(std::lround(muted.a * 0.18f));
      pass.add({toolkit::RectShape{*r, {2, 2, 2, 2}, paint::paint_color({muted.r, muted.g, muted.b, alpha}), {}}});
      pass.add({toolkit::RectShape{*r, {2, 2, 2, 2}, {}, {1.0f, border}}});
      // Measured so that the label's lower edge sits 2 units above the box.
      const toolkit::TextLayout laid = pass.context.lay_out_text("Read only", 11.0f);
      pass.add(
          {toolkit::TextShape{{r->left + 2, r->top - 2 - laid.layout.height()}, "Read only", 11.0f, kReadOnlyText}});
    } else if (doubts.empty() || s.comparing_printed) {
      pass.add({toolkit::RectShape{*r, {2, 2, 2, 2}, {}, {1.5f, accent}}});
    }
  }
  // The element being fixed: the picked note's head, or the printed sign picked.
  if (const auto& focused = s.selected_note;
      focused && s.selected_bar && s.selected_bar->page == page && focused->box.width() > 0) {
    const base::Rect r = on_screen(page_rect, focused->box.left, focused->box.top, focused->box.right,
                                   focused->box.bottom);
    // Grown by 1.5 units on each side so the line runs around the element instead of across it. A
    // picked note with a box of no width gets no frame.
    pass.add({toolkit::RectShape{
        {r.left - 1.5f, r.top - 1.5f, r.right + 1.5f, r.bottom + 1.5f}, {2, 2, 2, 2}, {}, {1.0f, accent}}});
  }
  // The playhead's page can differ from the one being painted, so it is checked here. The last
  // argument pulses between 0 and 1, repeating about every 0.79 seconds.
  if (const auto mark = dial_mark(state); mark && mark->page_index == page)
    playback::paint_playhead_mark(pass, *mark, page_rect, accent,
                                  static_cast<float>(std::fabs(std::sin(4 * ImGui::GetTime()))));
}

// Draws the stored patches in black and the session's pending ones in the accent colour above
// them. A patch held in both places must appear once, so the pending ids are collected before the
// stored map is walked.
void paint_stored_score_patches(paint::PaintPass& pass) {
  const core::BarFixerSession& session = app::record_of<bar_fixer::BarFixerRecord>(pass.app).session;
  // The bar fixer's own work on this page: its draft and the fixes it holds.
  std::vector<const core::ScorePatch*> pending;
  // `pending` and `replaced` point into the session without copying, so the session must not
  // change until the last loop has finished.
  auto hold = [&](const core::ScorePatch& p) { pending.push_back(&p); };
  if (session.draft_patch) hold(*session.draft_patch);
  for (const auto& p : session.draft_patches) hold(p);
  for (const auto& fix : session.staged_fixes) {
    if (fix.main) hold(*fix.main);
    for (const auto& p : fix.further) hold(p);
  }
  // A stored patch the bar fixer holds another version of (by its id, or as
  // the stored insertion an edit took up) is drawn by that version only.
  std::vector<std::string_view> replaced;
  for (const core::ScorePatch* p : pending) replaced.push_back(p->patch_id);
  for (const auto& edit : session.edits)
    if (edit.stored_id) replaced.push_back(*edit.stored_id);
  auto superseded = [&](std::string_view id) {
    return std::any_of(replaced.begin(), replaced.end(), [&](std::string_view r) {
      // Matches the id itself or the id followed by '+': with "ab" replaced, "ab" and "ab+1" are
      // dropped but "abc" is kept.
      return id == r || (id.size() > r.size() && id.starts_with(r) && id[r.size()] == '+');
    });
  };
  const bool hide_selected = session.comparing_printed && session.selected_bar;
  // While the print is compared, patches of the selected bar are left out, stored and pending
  // alike.
  auto hidden = [&](const core::ScorePatch& p) { return hide_selected && p.bar_number == session.selected_bar->bar; };
  // Without a transaction the stored patches are skipped, but the pending ones below are still
  // drawn.
  if (pass.txn != nullptr) {
    if (auto map = pass.txn->find_map(core::record_kind_info(core::RecordKind::Patch).map))
      map->for_each(*pass.txn, [&](std::string_view id, const crdt::Value& value) {
        if (superseded(id)) return;
        auto patch = core::stored_record_from_value<core::ScorePatch>(value);
        // A value that does not convert to a patch is passed over, and the rest of the map is
        // still drawn.
        if (!patch || patch->page_index != pass.input.page_index || hidden(*patch)) return;
        paint::paint_score_patch(pass.context, pass.layer, *patch, pass.input.page_rect, toolkit::Color{0, 0, 0, 255});
      });
  }
  if (pending.empty()) return;
  const toolkit::Color accent = ui::palette(pass.context, ui::PaletteRow::Accent);
  for (const core::ScorePatch* p : pending)
    if (p->page_index == pass.input.page_index && !hidden(*p))
      paint::paint_score_patch(pass.context, pass.layer, *p, pass.input.page_rect, accent);
}

}  // namespace tolvarine::client::bar_fixer
