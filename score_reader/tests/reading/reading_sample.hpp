/*
 * Builds fixed readings from the inside out: sample_music fills one bar, sample_page sets such
 * bars among page-level records, and sample_carried puts pages together. No state is shared, so
 * equal arguments give equal values on each call. Enumerations are covered by casting a loop
 * counter whose bound is written as a number, so an enumerator added past a bound stays out until
 * that bound is raised. Page records refer to bars by position, which makes the order in which
 * sample_page adds its bars matter.
 */
#pragma once
// A reading that holds every record kind and every enumeration value.

#include <cmath>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::testing {

inline MeasureMusic sample_music(std::uint8_t base) {
  MeasureMusic m;
  m.length = {3, 4};
  // base + 4 is an int and braces refuse to narrow it to a byte, hence the cast. A base above 248
  // would wrap in base + 7; the callers here pass 48, 55 and 60.
  m.notes = {{base, {0, 1}, {1, 4}, 0}, {static_cast<std::uint8_t>(base + 4), {1, 4}, {1, 2}, 1}};
  m.held = {{static_cast<std::uint8_t>(base + 7), {0, 1}, {1, 8}, 2}};
  m.tied = {{static_cast<std::uint8_t>(base + 4), {1, 2}, {1, 4}, 1}};
  m.tied_out = {{base, {0, 1}, {3, 4}, 0}};
  for (std::uint8_t k = 0; k < 5; ++k) m.ornaments.push_back({k, {static_cast<OrnamentKind>(k), k % 2 == 1, 62, 59}});
  m.heads = {{0.25f, 0.5f}, {0.3125f, 0.46875f}};
  m.held_heads = {{0.2f, 0.1f}};
  // -0.0f compares equal to 0.0f, so a plain == on the values does not show a lost sign.
  m.graces = {{0, 61, false, {0.24f, 0.49f}}, {1, 66, true, {1e-7f, -0.0f}}};
  Written& w = m.written;
  w.steps = {28, -3};
  w.held_steps = {32};
  w.tied_steps = {30};
  w.key = std::array<std::int32_t, 7>{0, 0, 0, 1, 0, 0, -1};
  w.meter = WrittenMeter{{3, 4}, Frac{1, 8}, true};
  w.clef = ClefOnLine{Clef::G, 2};
  for (std::uint8_t c = 0; c < 10; ++c) w.clef_changes.push_back({{c, 16}, {static_cast<Clef>(c), c}});
  w.unbarred = true;
  w.complete = false;
  // The list must exist before the loop writes to it through the arrow; an empty list is also a
  // different state from no list.
  w.drums = std::vector<DrumNotehead>{};
  for (std::uint8_t s = 0; s < 6; ++s) w.drums->push_back({0.5f, 0.25f * s, static_cast<HeadShape>(s)});
  return m;
}

inline PageNotation sample_page() {
  PageNotation p;
  p.staves = {{0.125f, 0.2f, 0.05f, 0.95f, 0, std::string("Violin \"I\"\n")}, {0.3f, 0.375f, 0.05f, 0.95f, 1, {}}};
  p.tabs = {{0.4f, 0.5f, 0.05f, 0.95f, 1}};
  for (std::uint8_t c = 0; c < 13; ++c) {
    Measure m;
    m.staff = c % 2;
    m.x0 = 0.05f + c * 0.01f;
    m.x1 = m.x0 + 0.01f;
    // Each bar of this loop holds a culprit instead of music. The counter also picks the extras:
    // culprit_x is set on bars 0, 3, 6, 9 and 12, expected on 0, 4, 8 and 12.
    m.music = unexpected(static_cast<Culprit>(c));
    if (c == 9) m.readings = {sample_music(60), sample_music(48)};
    if (c == 8) m.partial = sample_music(55);
    if (c % 3 == 0) m.culprit_x = 0.07f;
    if (c % 4 == 0) m.expected = Frac{1, 1};
    // Spelling out the optional gives both branches a common type, which a bare Clef and
    // std::nullopt lack.
    m.clef = c < 10 ? std::optional<Clef>(static_cast<Clef>(c)) : std::nullopt;
    p.measures.push_back(std::move(m));
  }
  Measure read;
  read.staff = 0;
  read.x0 = 0.5f;
  read.x1 = 0.75f;
  read.music = sample_music(60);
  read.left_out = {{0.55f, 0.15f}};
  read.by_eye = {{64, {0.6f, 0.14f}, {1, 3}, {2, 3}}};
  read.left_out_notes = {{67, {0.61f, 0.13f}, {1, 4}, {1, 8}}};
  read.items = {{{60, 64, 67}, {1, 6}, 0.58f, true, {1, 2, 1, true}},
                {{}, {1, 4}, 0.62f, std::nullopt, {0, 0, 0, false}},
                {{72}, {1, 4}, 0.66f, false, {8, 8, 255, false}}};
  // The loop above fills positions 0 to 12, so this bar lands at 13, the number used by the
  // NoteRef and Stop values below. A change to the number of bars before it means changing those
  // too.
  p.measures.push_back(std::move(read));
  p.size_pts = {595.0f, 842.0f};
  p.drawn_as_paths = {true, false};
  p.text_meter = true;
  for (std::uint8_t c = 0; c < 3; ++c)
    p.fingerings.fingerings.push_back(
        {static_cast<FingeringCategory>(c), {0.1f, 0.2f, 0.3f, 0.4f}, c == 1 ? "p" : "3", c});
  p.form.repeats = {{0, 0.05f, true, false}, {1, 0.95f, true, true}};
  p.form.voltas = {{0, 0.6f, 0.8f, {1, 2}, true}, {0, 0.8f, 0.9f, {}, false}};
  using Sign = JumpKind::Sign;
  for (Sign s : {Sign::Segno, Sign::Coda, Sign::ToCoda, Sign::Fine})
    p.form.jumps.push_back({0, 0.1f, 0.2f, {s, JumpEnd::End}});
  for (Sign s : {Sign::DaCapo, Sign::DalSegno})
    for (JumpEnd e : {JumpEnd::End, JumpEnd::Fine, JumpEnd::Coda}) p.form.jumps.push_back({1, 0.3f, 0.4f, {s, e}});
  p.groups = {{0, 1}, {1, 2}};
  p.slurs = {{0, NoteRef{13, 0}, NoteRef{13, 1}, true, std::nullopt}, {1, std::nullopt, std::nullopt, false, 5}};
  for (std::uint8_t r = 0; r < 13; ++r) p.slur_skips.push_back({r, static_cast<SlurSkipReason>(r)});
  p.edge_slurs = {{0, NoteRef{13, 1}, std::nullopt, true, std::nullopt}};
  p.slur_engraver = Engraver::LilyPond;
  for (std::uint8_t s = 0; s < 4; ++s)
    p.lyrics.push_back({0, static_cast<std::uint8_t>(s + 1), s == 2 ? "d\u00e9j\u00e0 vu" : "la",
                        static_cast<Syllabic>(s), s % 2 == 0, 0.1f, 0.2f, 0.3f,
                        s == 3 ? std::optional<NoteRef>() : NoteRef{13, s}});
  p.tempos = {{0, 0.1f, "Allegro", MetronomeRead{SharedText::literal("quarter"), 1, 120}}, {1, 0.2f, "", std::nullopt}};
  p.articulations = {{0, {SharedText::literal("staccato"), SharedText::literal("accent")}, 0.5f, 0.1f, NoteRef{13, 0}},
                     {1, {}, 0.6f, 0.2f, std::nullopt}};
  p.dynamics = {{0, "mf", 0.3f, 0.25f, NoteRef{13, 1}}, {1, "sfz", 0.4f, 0.45f, std::nullopt}};
  ChordRead chord{{U'D', 1}, SharedText::literal("minor-seventh"), "m7", {}, Pitch{U'A', -1}};
  // The degrees have to be added before p.chords is built, because that list takes a copy of
  // chord.
  for (std::uint8_t k = 0; k < 3; ++k)
    chord.degrees.push_back({9, static_cast<std::int8_t>(k - 1), static_cast<DegreeKind>(k)});
  p.chords = {
      {0, 0.1f, 0.05f, chord, NoteRef{13, 0}},
      {0, 0.2f, 0.05f, {{U'\u00df', -128}, SharedText::literal("my-own-kind"), "", {}, std::nullopt}, std::nullopt}};
  p.hairpins = {{0, Wedge::Crescendo, 0.1f, 0.4f, 0.3f, NoteRef{13, 0}, Stop{13, {1, 2}}, true, false, 1},
                {1, Wedge::Diminuendo, 0.05f, 0.2f, 0.6f, std::nullopt, std::nullopt, false, true, std::nullopt}};
  p.ottavas = {{0, 0.1f, 0.9f, 1}, {1, 0.2f, 0.3f, -2}};
  p.systems = {{0, 0.05f, std::string("II. Adagio"), true, 12u}, {1, 0.05f, std::nullopt, false, std::nullopt}};
  // 16777216 is 2 to the 24th, past which a float no longer holds every whole number; the last
  // value is the largest finite float.
  p.overridden = {{0.5f, 0.5f}, {16777216.0f, 3.4028235e38f}};
  p.lost_staves = {{0.4f, 0.45f, 0.05f, 0.95f}};
  return p;
}

inline Carried sample_carried() {
  Carried c;
  c.version = 1;
  c.print = "0123456789abcdef";
  c.pages = {sample_page(), PageNotation{}};
  // A page has one slur_engraver, so seven values take seven pages, nine with the two above.
  for (std::uint8_t e = 0; e < 7; ++e) {
    PageNotation p;
    p.slur_engraver = static_cast<Engraver>(e);
    p.size_pts = {612.0f, 792.0f};
    c.pages.push_back(std::move(p));
  }
  return c;
}

}  // namespace tolvarine::score_reader::testing
