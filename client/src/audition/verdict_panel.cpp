/*
 * Paints the small buttons above an auditioned passage with which the user judges or fixes bars
 * that were hard to read, along with their tips, popup and notices. verdict_bars picks the bars,
 * layout_verdict_thumbs gives each a block that overlaps no other, and paint_verdict_panel draws
 * the blocks and records their squares in VerdictMarks, where a press can be matched to them.
 * Those lists are only appended to while painting; begin_verdict_marks_frame clears them once a
 * frame and has to run first.
 */
#include "tolvarine/client/audition/verdict_panel.hpp"

#include <imgui.h>

#include <algorithm>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/audition/verdicts.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/section_header.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/audition/verdict_report.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::audition {
namespace {

namespace au = core::audition;
using toolkit::Color;

constexpr Color kRed{214, 64, 64, 255};
constexpr Color kPaleHovered{233, 212, 210, 235};
constexpr Color kPale{253, 230, 228, 255};
constexpr Color kInk{140, 28, 28, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr float kRadius = 9;

// The bar's culprit as words ("stray accidental").
std::string culprit_words(const au::DoubtfulBar& bar) {
  std::string words = bar.culprit;
  // The culprit is stored with underscores, so "stray_accidental" is shown as "stray accidental".
  std::replace(words.begin(), words.end(), '_', ' ');
  return words;
}

bool square_holds(base::Rect square, const std::optional<base::Point>& pointer) {
  return pointer && square.contains(*pointer);
}

base::Rect bar_box(const au::DoubtfulBar& bar, base::Rect page) {
  // A bar's edges are fractions of the page. On a page that starts at 100 and is 800 wide, an x0
  // of 0.25 lies at 300.
  return {page.left + bar.x0 * page.width(), page.top + bar.staff_top * page.height(),
          page.left + bar.x1 * page.width(), page.top + bar.staff_bottom * page.height()};
}

std::optional<base::Point> pointer_position() {
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  // ImGui reports an invalid position when there is no mouse to speak of, and such a position must
  // not count as hovering.
  if (!ImGui::IsMousePosValid(&mouse)) return std::nullopt;
  return base::Point{mouse.x, mouse.y};
}

std::string bar_id(std::string_view name, const au::DoubtfulBar& bar) {
  // Staff and bar keep the ids of neighbouring buttons apart, as in "audition_fix:0:12" for bar 12
  // of staff 0.
  return std::string(name) + ":" + std::to_string(bar.staff) + ":" + std::to_string(bar.bar);
}

// A small eighth note in the square.
void paint_note_icon(paint::PaintPass& pass, base::Rect r, Color color) {
  const float w = r.width(), h = r.height();
  const base::Point head{r.left + 0.38f * w, r.bottom - 0.22f * h};
  const float head_radius = 0.2f * w;
  // Half a pixel inside the head's right edge, so that the stem joins the head without a gap.
  const float stem_x = head.x + head_radius - 0.5f;
  pass.add({toolkit::CircleShape{head, head_radius, color, {}}});
  pass.add({toolkit::LineShape{{stem_x, head.y}, {stem_x, r.top}, {1.25f, color}}});
  pass.add({toolkit::LineShape{{stem_x, r.top}, {r.right - 0.5f, r.top + 0.42f * h}, {1.25f, color}}});
}

void paint_round_button(paint::PaintPass& pass, base::Rect square, bool chosen, bool hovered) {
  const base::Point c{(square.left + square.right) / 2, (square.top + square.bottom) / 2};
  // Being chosen wins over being hovered, so a chosen button stays red under the pointer and only
  // its outline thickens.
  const Color fill = chosen ? kRed : hovered ? kPaleHovered : kPale;
  pass.add({toolkit::CircleShape{c, kRadius, fill, {}}});
  pass.add({toolkit::CircleShape{c, kRadius, {}, {hovered ? 1.25f : 0.75f, kRed}}});
}

void paint_centred_text(paint::PaintPass& pass, base::Rect square, const std::string& text, float size, Color color) {
  const toolkit::Point extent = ui::text_extent(text, size);
  pass.add({toolkit::TextShape{
      {(square.left + square.right - extent.x) / 2, (square.top + square.bottom - extent.y) / 2}, text, size, color}});
}

// A serif line (the default font without one) and its extent.
struct Line {
  std::string text;
  float size;
  std::string family;
  toolkit::Point extent;
};
Line serif_line(toolkit::Context& context, std::string text, float size) {
  ImFont* serif = context.family(std::string(ui::kSerif));
  // An empty family stands for the default font. The extent is measured with the same font that
  // will paint the text, or boxes and centring would not fit it.
  Line line{std::move(text), size, serif ? std::string(ui::kSerif) : std::string(), {}};
  line.extent = ui::text_extent(line.text, size, serif);
  return line;
}

void paint_detected_popup(paint::PaintPass& pass, const au::DoubtfulBar& bar, base::Rect page) {
  const Line title{detected_popup_title(bar), 11, {}, ui::text_extent(detected_popup_title(bar), 11)};
  const Line heard = serif_line(pass.context, "Detected: " + bar.detected_text, 11.5f);
  const float left = page.left + bar.x0 * page.width();
  const float top = page.top + bar.staff_bottom * page.height() + 10;
  // The 16 is 8 of padding on each side. The 14 is 5 above the title, 4 between the lines and 5
  // below, matching the offsets of the two texts.
  const base::Rect box{left, top, left + std::max(title.extent.x, heard.extent.x) + 16,
                       top + title.extent.y + heard.extent.y + 14};
  pass.add({toolkit::RectShape{box, {6, 6, 6, 6}, kPale, {0.75f, kRed}}});
  pass.add({toolkit::TextShape{{left + 8, top + 5}, title.text, title.size, kInk}});
  pass.add({toolkit::TextShape{{left + 8, top + 9 + title.extent.y}, heard.text, heard.size, kInk, heard.family}});
}

void paint_notice(paint::PaintPass& pass, const std::string& text, float left, float row_top) {
  const Line line = serif_line(pass.context, text, 11);
  const base::Rect pill{left, row_top, left + line.extent.x + 12, row_top + kVerdictButton};
  pass.add({toolkit::RectShape{pill, {9, 9, 9, 9}, kPale, {}}});
  pass.add({toolkit::TextShape{
      {left + 6, row_top + (kVerdictButton - line.extent.y) / 2}, line.text, line.size, kInk, line.family}});
}

void show_unverified_tips(paint::PaintPass& pass, const au::AuditionPassage& passage, base::Rect page,
                          const std::optional<base::Point>& pointer) {
  if (!pointer) return;
  for (const au::DoubtfulBar& bar : passage.doubtful_bars) {
    // A patched bar plays what the user wrote, so it gets no warning.
    if (bar.patched || !bar_box(bar, page).contains(*pointer)) continue;
    const TipTexts tip = unverified_tip_texts(bar);
    show_hover_tip(pass.context, bar_id("audition_unverified", bar), *pointer, tip.title, tip.body);
  }
}

}  // namespace

std::vector<const au::DoubtfulBar*> verdict_bars(const au::AuditionPassage& passage) {
  std::vector<const au::DoubtfulBar*> bars;
  // In a passage that cannot be read every doubtful bar is listed, since each one needs fixing. In
  // a readable one only the bars that were played in some form are, and none in Silent mode.
  const bool played = passage.has_doubtful && passage.doubtful_mode != au::DoubtfulMode::Silent;
  for (const au::DoubtfulBar& bar : passage.doubtful_bars)
    if (!passage.readable || (played && bar.played_as)) bars.push_back(&bar);
  // Order matters to the layout: earlier bars take the lowest free row and later ones move up
  // around them.
  std::stable_sort(bars.begin(), bars.end(), [](const au::DoubtfulBar* a, const au::DoubtfulBar* b) {
    return std::pair(a->staff, a->bar) < std::pair(b->staff, b->bar);
  });
  return bars;
}

std::vector<VerdictBlock> layout_verdict_thumbs(const std::vector<const au::DoubtfulBar*>& bars, base::Rect passage,
                                                base::Rect page) {
  constexpr float kReach = kVerdictBlockWidth + 4;  // a block with the gap beside it
  // Keeps 26 pixels free at the passage's right end. A block that would reach into them is moved
  // left until it ends at the limit, but not past the passage's left edge.
  const float right_limit = passage.right - 26;
  const float fallback_x = std::max(passage.left, right_limit - kVerdictBlockWidth);
  std::vector<VerdictBlock> blocks;
  std::vector<int> rows;
  for (const au::DoubtfulBar* bar : bars) {
    // A bar that begins left of the passage starts its block at the passage's edge instead.
    float x = std::max(page.left + bar->x0 * page.width(), passage.left) + 2;
    if (x + kVerdictBlockWidth > right_limit) x = fallback_x;
    int row = 0;
    // Rows are tried from the lowest up. With a block width of 60 the reach is 64, so blocks at x
    // 100 and 140 collide (140 < 164 and 204 > 100) and the second goes to row 1. The search ends
    // because a row above all the used ones has nothing to collide with.
    for (std::size_t i = 0; i < blocks.size(); ++i)
      if (rows[i] == row && x < blocks[i].x + kReach && x + kReach > blocks[i].x) {
        ++row;
        // The largest std::size_t wraps to 0 at the loop's ++i, which is well defined for an
        // unsigned type.
        i = static_cast<std::size_t>(-1);  // test the new row from the first block
      }
    // The height comes from the passage's top and not from the bar's staff, so bars at the same x
    // in two staves also need separate rows. Row 0 is one step above the passage, row 1 two steps.
    blocks.push_back({bar, x, passage.top - kVerdictButtonStep - kVerdictButtonStep * static_cast<float>(row)});
    rows.push_back(row);
  }
  return blocks;
}

std::string fix_tip_text(const au::DoubtfulBar& bar) {
  const std::string fix =
      "Open the Bar Fixer on this bar to correct or add notes. Passage Audition then plays what you wrote.";
  // A bar that was played does not keep the passage from playing, so the reason is left out.
  if (bar.played_as) return fix;
  return "We couldn't fully read bar " + std::to_string(bar.bar) + " (" + culprit_words(bar) +
         "), so this passage won't play. " + fix;
}

std::string detected_popup_title(const au::DoubtfulBar& bar) {
  return "Bar " + std::to_string(bar.bar) + ": " + culprit_words(bar);
}

TipTexts unverified_tip_texts(const au::DoubtfulBar& bar) {
  // Every value of played_as other than "partial_notes", and none at all, is described as a rest.
  const std::string clause = bar.played_as && *bar.played_as == "partial_notes" ? "so it plays what we could read of it"
                                                                                : "so it rests for the bar's length";
  // The thumbs are only there for a bar that was played, so only then does the tip point to them.
  const std::string suffix = bar.played_as ? " Did it sound right? Tell us with the thumbs above the bar." : "";
  return {"Bar " + std::to_string(bar.bar) + " \u00b7 unverified",
          "We couldn't fully read this bar (" + culprit_words(bar) + "), " + clause + "." + suffix};
}

void show_hover_tip(toolkit::Context& context, const std::string& id, base::Point pointer, std::string_view title,
                    std::string_view body) {
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_NoInputs |
                                      ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove |
                                      ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings |
                                      ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing |
                                      ImGuiWindowFlags_NoNav;
  // ImGui shows nothing of a name after "##" but still uses it to tell windows apart.
  const std::string name = "##tip_" + id;
  ui::place_popup_inside_screen({pointer.x + 16, pointer.y + 16}, name);
  if (ImGui::Begin(name.c_str(), nullptr, kFlags)) ui::panel_section_header(context, title, "", body);
  // ImGui requires End after every Begin, even one that returned false.
  ImGui::End();
}

void begin_verdict_marks_frame(audition::VerdictMarks& marks, bool keep) {
  const int frame = ImGui::GetFrameCount();
  // Several callers may begin the same frame. Only the first one clears the lists, so squares
  // added since then are not lost.
  if (marks.painted_frame == frame) return;
  marks.painted_frame = frame;
  // With keep, the last squares stay pressable in a frame that does not paint them again; the
  // frame still counts as painted.
  if (keep) return;
  marks.thumbs.clear();
  marks.fixes.clear();
}

bool verdict_marks_current(const audition::VerdictMarks& marks) {
  // Marks from the previous frame still count, because input may be handled before this frame's
  // painting. At frame 100, marks from 99 and 100 are current and those from 98 are not.
  return marks.painted_frame >= ImGui::GetFrameCount() - 1;
}

void paint_verdict_panel(paint::PaintPass& pass, base::Rect passage_rect) {
  app::AppState& state = pass.app;
  if (!app::record_of<audition::AuditionRecord>(state).passage) return;
  const au::AuditionPassage& passage = *app::record_of<audition::AuditionRecord>(state).passage;
  audition::VerdictMarks& marks = audition::verdict_marks(state);
  const base::Rect page = pass.page_rect();
  // A faded-out layer paints nothing, but its buttons keep their names and
  // their places, so a press on one is still the button's.
  const bool shown = ui::painter_visible();
  // Without a pointer nothing below counts as hovered, so a hidden layer opens no tips either.
  const std::optional<base::Point> pointer = shown ? pointer_position() : std::nullopt;
  if (shown && passage.readable && passage.has_doubtful && passage.doubtful_mode != au::DoubtfulMode::Silent)
    show_unverified_tips(pass, passage, page, pointer);

  const std::vector<const au::DoubtfulBar*> bars = verdict_bars(passage);
  if (bars.empty()) return;
  const bool picture = app::record_of<core::LoadedSettings>(state).config.audition_verdict_picture;
  for (const VerdictBlock& block : layout_verdict_thumbs(bars, passage_rect, page)) {
    const au::DoubtfulBar& bar = *block.bar;
    // Moves right by one step for each thumb painted. The fix button therefore comes third after
    // two thumbs, or first in a block without them.
    float x = block.x;
    // Only sound that came from the reading can be judged: a patched bar plays the user's notes,
    // and an unplayed one gave nothing to hear.
    if (!bar.patched && bar.played_as) {
      const std::uint8_t stored = audition::verdict_of_bar(state, bar.staff, bar.bar);
      // 0 is thumbs up and 1 thumbs down. A stored value that is neither leaves both unchosen.
      for (const std::uint8_t verdict : {std::uint8_t{0}, std::uint8_t{1}}) {
        const base::Rect square{x, block.y, x + kVerdictButton, block.y + kVerdictButton};
        const bool chosen = stored == verdict, hovered = square_holds(square, pointer);
        if (shown) {
          paint_round_button(pass, square, chosen, hovered);
          paint_centred_text(pass, square, verdict == 0 ? "\U0001F44D" : "\U0001F44E", 11, chosen ? kWhite : kInk);
        }
        chrome::register_rect(pass.context, bar_id(verdict == 0 ? "audition_thumb_up" : "audition_thumb_down", bar),
                              square);
        marks.thumbs.push_back({bar.staff, bar.bar, verdict, square});
        if (hovered) {
          // The text follows the picture setting, so the user knows before pressing whether a
          // picture goes along.
          const char* body = verdict == 1 ? "Tell us what we got wrong in this bar."
                             : picture    ? "Tell us we played this bar right. Sends the notes we heard and a "
                                            "picture of this bar."
                                          : "Tell us we played this bar right. Sends the notes we heard.";
          show_hover_tip(pass.context, bar_id(verdict == 0 ? "audition_thumb_up" : "audition_thumb_down", bar),
                         *pointer, verdict == 0 ? "Sounds right" : "Something's off", body);
        }
        x += kVerdictButtonStep;
      }
    }
    const base::Rect fix{x, block.y, x + kVerdictButton, block.y + kVerdictButton};
    const bool hovered = square_holds(fix, pointer);
    if (shown) {
      paint_round_button(pass, fix, false, hovered);
      paint_note_icon(pass, {fix.left + 3, fix.top + 3, fix.right - 3, fix.bottom - 3}, kInk);
    }
    chrome::register_rect(pass.context, bar_id("audition_fix", bar), fix);
    // Recorded even when the layer is hidden, as the thumbs are, so that hit tests and paint order
    // stay in step.
    marks.fixes.push_back({bar.staff, bar.bar, fix});
    if (hovered) show_hover_tip(pass.context, bar_id("audition_fix_tip", bar), *pointer, "Fix it", fix_tip_text(bar));
    // The popup and the notice take no presses, so a hidden layer can leave them out.
    if (!shown) continue;

    if (marks.detected.open && marks.detected.staff == bar.staff && marks.detected.bar == bar.bar)
      paint_detected_popup(pass, bar, page);
    if (marks.notice && marks.notice->staff == bar.staff && marks.notice->bar == bar.bar)
      paint_notice(pass, marks.notice->text, fix.right + 6, block.y);
  }
}

}  // namespace tolvarine::client::audition
