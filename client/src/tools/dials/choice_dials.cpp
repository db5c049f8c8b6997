/*
 * Builds the choices of the round picker dials and paints them around a centre point. A list of
 * items gives each choice a ring label, an optional colour and a longer text for the middle;
 * paint_ring_dial spreads them evenly and lets core code turn the pointer offset into the picked
 * sector. No pick is stored here: it is worked out from the offset at each paint or handed in by
 * the caller. The angles used for painting have to agree with the sectors used for picking, or the
 * highlight would land on a different label than the one pointed at.
 */
#include "tolvarine/client/tools/dials/choice_dials.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/markup/dials.hpp"
#include "tolvarine/core/markup/doc/hits.hpp"
#include "tolvarine/core/markup/labels.hpp"
#include "tolvarine/core/tools/choice_dials.hpp"

namespace tolvarine::client::tools {

namespace {

using toolkit::Color;

constexpr float kRingRadius = 84.0f;
constexpr float kLabelRadius = 64.0f;
constexpr float kPositionRadius = 92.0f;
constexpr float kPositionLabelRadius = 78.0f;

constexpr Color kRightHand = toolkit::rgb(0x1C, 0x42, 0x96);
constexpr Color kLeftHand = toolkit::rgb(0xC8, 0x78, 0x00);

// Each premultiplied channel scaled and rounded.
Color scaled(Color c, float k) {
  // Adding 0.5 before the cut rounds to nearest: 200 at 0.33 is 66.0, then 66.5, which gives 66.
  // Alpha shrinks with the colour channels, as premultiplied colour needs. There is no clamp, so k
  // has to stay between 0 and 1.
  auto f = [k](std::uint8_t v) { return static_cast<std::uint8_t>(std::trunc(static_cast<float>(v) * k + 0.5f)); };
  return {f(c.r), f(c.g), f(c.b), f(c.a)};
}

// Opaque, each channel moved towards white by the fraction.
Color lightened(Color c, float k) {
  // The result is cut, not rounded: 28 at 0.45 becomes 28 + 227 * 0.45 = 130.15, stored as 130.
  auto f = [k](std::uint8_t v) {
    const float x = std::trunc(static_cast<float>(v) + (255.0f - static_cast<float>(v)) * k);
    return static_cast<std::uint8_t>(std::clamp(x, 0.0f, 255.0f));
  };
  return {f(c.r), f(c.g), f(c.b), 255};
}

void add(DialPainter painter, toolkit::Shape shape) { painter.context.paint(std::move(shape), painter.layer); }

void circle(DialPainter painter, base::Point c, float r, Color fill, toolkit::Stroke stroke = {}) {
  add(painter, {toolkit::CircleShape{c, r, fill, stroke}});
}

// The label doubles as the centre text, and without a colour the ring uses the body text colour.
std::vector<ChoiceDialItem> plain_items(std::initializer_list<std::string_view> labels) {
  std::vector<ChoiceDialItem> out;
  for (std::string_view l : labels) out.push_back({std::string(l), std::nullopt, std::string(l)});
  return out;
}

}  // namespace

DialColours dial_colours(DialPainter painter) {
  const core::AppTheme theme = ui::effective_app_theme(painter.context);
  auto row = [&](ui::PaletteRow r) { return ui::palette(r, theme); };
  using R = ui::PaletteRow;
  // Callers in this file unpack the result by position as surface, deep, border, accent, hover,
  // body. Swapping two entries would still compile and would quietly swap their colours.
  return {row(R::CardSurface), row(R::DeepPanel),   row(R::Border),
          row(R::Accent),      row(R::AccentHover), row(R::BodyText)};
}

void paint_centred_text(DialPainter painter, base::Point pos, std::string_view text, float size, Color color) {
  const toolkit::TextLayout l = painter.context.lay_out_text(text, size);
  // Written as a negated comparison so that a width that is not a number is turned away along with
  // zero and negative ones.
  if (text.empty() || !(l.layout.width() > 0)) return;
  add(painter, {toolkit::TextShape{
                   {pos.x - l.layout.width() / 2, pos.y - l.layout.height() / 2}, std::string(text), size, color, {}}});
}

std::vector<ChoiceDialItem> fingering_dial_items(bool editorial) {
  static constexpr std::array<std::string_view, 3> kPrefix = {"", "R", "L"};
  std::vector<ChoiceDialItem> out;
  for (std::size_t i = 0; i < 15; ++i) {
    // The index holds both hand and finger. For i = 7, 7 / 5 = 1 picks the prefix R and the right
    // hand colour, and 7 % 5 = 2 gives finger 3, so the label is R3. The first five have no prefix
    // and no colour. The casts rely on the enumerators of both core enums running from 0 in this
    // same order.
    const std::size_t hand = i / 5;
    const auto symbol = static_cast<core::PianoStampSymbol>(i % 5);
    std::optional<Color> color;
    if (hand == 1) color = kRightHand;
    if (hand == 2) color = kLeftHand;
    // The editorial flag reaches just the centre text; the ring labels are the same either way.
    out.push_back({std::string(kPrefix[hand]) + std::to_string(i % 5 + 1), color,
                   core::fingering_stamp_text(symbol, static_cast<core::PianoHand>(hand), editorial)});
  }
  return out;
}

std::vector<ChoiceDialItem> pedal_dial_items() { return plain_items({"Ped.", "*", "U.C.", "T.C.", "Sost."}); }

std::vector<ChoiceDialItem> touch_dial_items() { return plain_items({"Drop", "Lift", "Roll", "Cant."}); }

std::vector<ChoiceDialItem> hand_shape_dial_items() {
  // Short form for the narrow ring, full form for the centre.
  static constexpr std::array<std::array<std::string_view, 2>, 5> kShapes = {
      {{"5-fing", "5-finger"}, {"Root", "Triad"}, {"1st", "1st inv."}, {"2nd", "2nd inv."}, {"8ve", "Octave"}}};
  std::vector<ChoiceDialItem> out;
  for (const auto& [label, centre] : kShapes) out.push_back({std::string(label), std::nullopt, std::string(centre)});
  return out;
}

std::vector<ChoiceDialItem> piano_guide_dial_items(core::PianoGuideKind kind) {
  std::vector<ChoiceDialItem> out;
  // A kind without choices yields an empty list, which the ring painters accept: they then show
  // the bare rings with a dot in the middle.
  for (std::size_t i = 0; i < core::piano_guide_choice_count(kind); ++i) {
    const std::string text(core::piano_guide_choice_text(kind, i));
    out.push_back({text, std::nullopt, text});
  }
  return out;
}

namespace {

// The ring of `items`, item i at the screen direction `direction(i)` (unit
// vector), the picked one highlighted and its centre text in the middle.
template <class Direction>
void paint_ring_items(DialPainter painter, base::Point centre, const std::vector<ChoiceDialItem>& items,
                      std::optional<std::size_t> pick, Direction direction) {
  // Painted from back to front: the filled disc has to come first, since it would cover the rings
  // and labels.
  const auto [surface, deep, border, accent, hover, body] = dial_colours(painter);
  circle(painter, centre, kRingRadius, surface);
  circle(painter, centre, kRingRadius, {}, {1.5f, border});
  circle(painter, centre, core::kRingDialDeadZone, {}, {1.0f, border});
  for (std::size_t i = 0; i < items.size(); ++i) {
    const base::Point u = direction(i);
    const base::Point at{centre.x + kLabelRadius * u.x, centre.y + kLabelRadius * u.y};
    // An empty pick equals no index, so nothing is highlighted inside the dead zone or wherever
    // else no sector is found.
    if (pick == i) {
      // The hover colour at 35 percent lets the surface show through behind the label.
      circle(painter, at, 15.0f, scaled(hover, 0.35f));
      paint_centred_text(painter, at, items[i].label, 17.0f, accent);
    } else {
      // An item's own colour shows while it is not picked; the picked one takes the accent colour
      // whatever its hand.
      const Color c = items[i].color ? lightened(*items[i].color, 0.45f) : body;
      paint_centred_text(painter, at, items[i].label, 14.0f, c);
    }
  }
  // The range test keeps a pick beyond the list from reading past its end; the dot then stands in
  // the middle, as it does without a pick.
  paint_centred_text(painter, centre, pick && *pick < items.size() ? std::string_view(items[*pick].centre) : "\u00B7",
                     13.0f, body);
}

// The numerals I to XV clockwise from the top on a disc of radius 92, the
// picked one (1 to 15) in the accent colour.
void paint_numeral_disc(DialPainter painter, base::Point centre, std::optional<std::uint8_t> pick) {
  const auto [surface, deep, border, accent, hover, body] = dial_colours(painter);
  circle(painter, centre, kPositionRadius, deep);
  circle(painter, centre, kPositionRadius, {}, {1.5f, border});
  // The pick is matched by its text, not by its place in the list, so the labels may come in any
  // order. Without a pick the empty numeral matches no label that has text.
  const std::string_view picked = pick ? core::position_numeral(*pick) : std::string_view{};
  for (const core::PositionDialLabel& l : core::position_dial_labels(kPositionLabelRadius)) {
    const base::Point at{centre.x + l.offset.x, centre.y + l.offset.y};
    paint_centred_text(painter, at, l.label, 11.0f, l.label == picked ? accent : body);
  }
}

}  // namespace

void paint_ring_dial(DialPainter painter, base::Point centre, base::Point offset,
                     const std::vector<ChoiceDialItem>& items) {
  // The floor of 1 avoids a division by zero for an empty list. Five items give a step of 72
  // degrees.
  const double step = 2 * std::numbers::pi / static_cast<double>(std::max<std::size_t>(items.size(), 1));
  paint_ring_items(painter, centre, items, core::radial_sector_at(items.size(), offset.x, offset.y),
                   [&](std::size_t i) {
                     const double theta = static_cast<double>(i) * step;
                     // Item 0 is at (0, -1), the top, because screen y grows downwards, and the
                     // rest follow clockwise. With five items, item 1 is at about (0.95, -0.31),
                     // to the right and a little above the centre.
                     return base::Point{static_cast<float>(std::sin(theta)), -static_cast<float>(std::cos(theta))};
                   });
}

void paint_fingering_dial(DialPainter painter, base::Point centre, base::Point offset, bool editorial) {
  paint_ring_dial(painter, centre, offset, fingering_dial_items(editorial));
}

void paint_pedal_dial(DialPainter painter, base::Point centre, base::Point offset) {
  paint_ring_dial(painter, centre, offset, pedal_dial_items());
}

void paint_touch_dial(DialPainter painter, base::Point centre, base::Point offset) {
  paint_ring_dial(painter, centre, offset, touch_dial_items());
}

void paint_hand_shape_dial(DialPainter painter, base::Point centre, base::Point offset) {
  paint_ring_dial(painter, centre, offset, hand_shape_dial_items());
}

void paint_piano_guide_dial(DialPainter painter, base::Point centre, base::Point offset, core::PianoGuideKind kind) {
  paint_ring_dial(painter, centre, offset, piano_guide_dial_items(kind));
}

// Both picks arrive ready made. The voice has no ring of its own and shows up just in the middle
// text.
void paint_roman_numeral_dial(DialPainter painter, base::Point centre, std::optional<std::uint8_t> degree,
                              std::optional<std::uint8_t> figure, std::uint8_t voice) {
  const auto [surface, deep, border, accent, hover, body] = dial_colours(painter);
  circle(painter, centre, 124, surface);
  circle(painter, centre, 124, {}, {1.5f, border});
  circle(painter, centre, core::kRomanInnerRing, {}, {1.0f, border});
  circle(painter, centre, core::kRingDialDeadZone, {}, {1.0f, border});
  auto ring = [&](std::size_t n, float r, std::optional<std::uint8_t> chosen, auto label) {
    for (std::size_t i = 0; i < n; ++i) {
      // The angle runs clockwise from the top: with n = 8, i = 2 gives 90 degrees, a label
      // straight to the right.
      const double a = static_cast<double>(i) * 2 * std::numbers::pi / static_cast<double>(n);
      const base::Point at{centre.x + r * static_cast<float>(std::sin(a)),
                           centre.y - r * static_cast<float>(std::cos(a))};
      if (chosen == i) {
        circle(painter, at, 15, scaled(hover, 0.35f));
        paint_centred_text(painter, at, label(i), 16, accent);
      } else {
        paint_centred_text(painter, at, label(i), 13, body);
      }
    }
  };
  // The degrees stand on the inner ring at radius 50 and the figures on the outer one at radius
  // 100; the two highlights are independent.
  ring(8, 50, degree, core::roman_degree_label);
  ring(7, 100, figure, core::roman_figure_label);
  std::string middle = "\u00B7";
  // The middle text needs a degree: a figure alone leaves the dot. Each number is checked against
  // its range before the cast to its enum, and one out of range is left out, so degree 4 with
  // figure 9 and voice 5 shows the numeral alone.
  if (degree && *degree < 8) {
    core::HarmonyMark mark;
    mark.numeral = core::RomanNumeral{*degree};
    if (figure && *figure < 7) mark.figure = core::FiguredBass{*figure};
    if (voice < 5) mark.voice = core::VoicePart{voice};
    middle = core::harmony_mark_label(mark);
  }
  paint_centred_text(painter, centre, middle, 12, body);
}

void paint_position_dial(DialPainter painter, base::Point centre, base::Point offset) {
  paint_numeral_disc(painter, centre, core::position_dial_pick(offset.x, offset.y));
  const auto [surface, deep, border, accent, hover, body] = dial_colours(painter);
  const float h = 2.52f;
  const toolkit::Stroke cross{1.4f, body};
  // Two crossed strokes mark the centre. They come after the disc, which would hide them.
  add(painter, {toolkit::LineShape{{centre.x - h, centre.y - h}, {centre.x + h, centre.y + h}, cross}});
  add(painter, {toolkit::LineShape{{centre.x + h, centre.y - h}, {centre.x - h, centre.y + h}, cross}});
}

void paint_barre_fret_dial(DialPainter painter, base::Point centre, base::Point offset) {
  const auto fret = core::barre_fret_at(offset.x, offset.y);
  // Narrows the fret to the byte that the numeral disc expects while keeping the empty case empty,
  // as no fret means no highlight.
  paint_numeral_disc(painter, centre,
                     fret ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(*fret)) : std::nullopt);
}

void paint_piano_guide_style_dial(DialPainter painter, base::Point centre, base::Point offset,
                                  core::PianoGuideKind kind) {
  const std::vector<ChoiceDialItem> items = piano_guide_dial_items(kind);
  // This kind of dial has its own sector rule, so it can't go through paint_ring_dial, whose item
  // 0 is at the top.
  const auto sector = core::piano_guide_dial_sector(kind, offset.x, offset.y);
  const double step = 2 * std::numbers::pi / static_cast<double>(std::max<std::size_t>(items.size(), 1));
  // Sector 0 points left; the sectors follow left, down, right, up.
  paint_ring_items(painter, centre, items, sector ? std::optional<std::size_t>(*sector) : std::nullopt,
                   [&](std::size_t i) {
                     // Item 0 is at (-1, 0). With four items the step is 90 degrees and item 1
                     // lands at (0, 1), below the centre, so the order runs anticlockwise.
                     const double a = static_cast<double>(i) * step;
                     return base::Point{-static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
                   });
}

}  // namespace tolvarine::client::tools
