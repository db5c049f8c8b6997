// Voice notes: a red play button of fixed screen size on the note's point,
// brighter and ringed when selected, with a badge counting its echo takes
// and a dot while one of them waits for this user's review.

#include "tolvarine/client/paint/marks/voice_notes.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/doc/collect.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::paint {

namespace {

using toolkit::Color;

// Passed to the shapes and to the badge text alike, so ring, arrows, pill and letters share one
// white.
constexpr Color kWhite{255, 255, 255, 255};
// In screen units and not multiplied by the zoom. take_badge gets it as the radius to hang on, so
// changing it moves the badge along with the button's rim.
constexpr float kIconRadius = 15;

toolkit::Shape disc(base::Point c, float r, Color fill) { return {toolkit::CircleShape{c, r, fill, {}}}; }
toolkit::Shape ring(base::Point c, float r, float width, Color color) {
  return {toolkit::CircleShape{c, r, {}, {width, color}}};
}

// The list of open notes must be sorted, since it is searched by bisection. A note with no entry
// in the takes map is painted without a badge.
void paint_voice_note(PaintPass& pass, const core::AudioData& note,
                      const std::unordered_map<std::string, std::size_t>& takes, const std::vector<std::string>& open) {
  const base::Point p = pass.screen(note.pos);
  const bool selected = pass.selected(note.id, {core::MarkupVariant::Audio});
  // Offsets are added after the point was brought to the screen, which keeps the symbol's size
  // when the zoom changes.
  auto at = [&](float x, float y) { return base::Point{p.x + x, p.y + y}; };
  // The shadow goes first: the disc covers it except for a sliver 1.8 below the button.
  pass.add(disc(at(0, 1.8f), kIconRadius, {0, 0, 0, 45}));
  if (selected) pass.add(ring(p, 18.5f, 2.2f, {50, 150, 255, 255}));
  pass.add(disc(p, kIconRadius, selected ? Color{240, 50, 65, 255} : Color{225, 42, 58, 255}));
  pass.add(ring(p, 12.5f, 0.8f, {133, 133, 133, 60}));
  pass.add(ring(p, kIconRadius, 1.3f, {244, 244, 244, 230}));
  pass.add({toolkit::PathShape{{at(-4.5f, -4.5f), at(-4.5f, 4.5f), at(-0.5f, 0)}, true, kWhite, {}}});
  pass.add({toolkit::PathShape{{at(2.5f, -3.5f), at(4.3f, 0), at(2.5f, 3.5f)}, false, {}, {1.4f, kWhite}}});
  pass.add({toolkit::PathShape{{at(5.5f, -6.0f), at(7.9f, 0), at(5.5f, 6.0f)}, false, {}, {1.4f, kWhite}}});
  auto count = takes.find(note.id);
  if (count == takes.end()) return;
  take_badge(pass, p, kIconRadius, count->second, std::binary_search(open.begin(), open.end(), note.id));
}

}  // namespace

// The pill hangs on the upper right of the circle. With radius 15 its anchor is 12.75 right of and
// 12.75 above the centre; a text 20 wide and 12 high gives a pill of 28 by 14, reaching from 7
// left of the anchor to 21 right of it.
void take_badge(PaintPass& pass, base::Point centre, float radius, std::size_t count, bool open) {
  const std::string text = "\u266A" + std::to_string(count);
  constexpr float kTextSize = 10;
  const toolkit::TextLayout layout = pass.context.lay_out_text(text, kTextSize);
  const float tw = layout.layout.width(), th = layout.layout.height();
  const base::Point a{centre.x + 0.85f * radius, centre.y - 0.85f * radius};
  const float w = tw + 8, h = th + 2;
  const base::Point mid{a.x + 0.25f * w, a.y};
  const base::Rect pill{mid.x - w / 2, mid.y - h / 2, mid.x + w / 2, mid.y + h / 2};
  // Half the height as corner radius makes both ends half circles.
  const float r = h / 2;
  pass.add({toolkit::RectShape{pill, {r, r, r, r}, {38, 32, 28, 255}, {}}});
  pass.add({toolkit::RectShape{pill, {r, r, r, r}, {}, {1.0f, kWhite}}});
  pass.add({toolkit::TextShape{{mid.x - tw / 2, mid.y - th / 2}, text, kTextSize, kWhite, {}}});
  if (open) pass.add(disc({pill.right - 1, pill.top + 1}, 3.2f, {210, 160, 92, 255}));
}

// The takes and the open notes are gathered once for the whole page, then looked up for each note.
// Without a transaction or without the map of voice notes nothing is painted.
void paint_voice_notes(PaintPass& pass) {
  if (pass.txn == nullptr || !pass.txn->find_map(core::markup_maps::audios)) return;
  const std::unordered_map<std::string, std::size_t> takes = core::count_takes_per_note(*pass.txn);
  std::vector<std::string> open;
  // Authors and open takes are only worked out when some note has a take. Otherwise the list stays
  // empty, which the search accepts.
  if (!takes.empty()) {
    std::unordered_map<std::string, std::string> authors;
    core::collect_audio_note_authors(*pass.txn, authors);
    open = core::voice_notes_with_open_takes(*pass.txn, authors, pass.settings.username, app::room_role(pass.document));
  }
  for_each_page_record<core::AudioData>(pass, core::markup_maps::audios, [&](PaintPass& p, const core::AudioData& n) {
    paint_voice_note(p, n, takes, open);
  });
}

}  // namespace tolvarine::client::paint
