/*
 * Works in three stages over one page pass: it builds a working word list, tests the words against
 * the staves, circles, tuplet marks and neighbouring text around them, and then takes the string
 * numbers that the symbol list already knows. Tests run in page points and scale with the staff
 * space or the word size, and results are turned into page fractions at the very end. The working
 * list is copied to the result before any word is judged, because later tests look up the same
 * index in both lists.
 */
#include "scene/fingerings.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "marks/fingering_text.hpp"
#include "scene/scalars.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {

namespace {

float centre_x(const PageWord& w) { return (w.x0 + w.x1) / 2; }
float centre_y(const PageWord& w) { return (w.y0 + w.y1) / 2; }

// Tells whether a word sits beside a vertical line or in the middle of a beam, which keeps a
// number such as 12 whole in splits. Lines come in page fractions, so they are scaled to points
// first.
bool at_stem_or_beam(const PagePass& pass, const PageWord& word) {
  const float w = pass.page_size[0], h = pass.page_size[1];
  const float cx = centre_x(word), cy = centre_y(word), s = word.size;
  if (pass.primitives)
    for (const VerticalLine& v : pass.primitives->vertical_lines) {
      // dx runs from the line to the word's left edge. With size 10 and a left edge at 100, lines
      // after 85 and up to 105 count, if the word's centre is within 60 points of the line's
      // vertical span.
      const float dx = word.x0 - v.x * w;
      const float lo = std::min(v.y_from, v.y_to) * h, hi = std::max(v.y_from, v.y_to) * h;
      if (-0.5f * s <= dx && dx < 1.5f * s && lo - 6 * s < cy && cy < hi + 6 * s) return true;
    }
  for (const BeamBand& b : pass.beams) {
    const float d = b.x1 - b.x0;
    // The beam must be at least two sizes long and the word within a fifth of its length from its
    // middle. The beam's height is then interpolated at the word's centre, so slanted beams work
    // too.
    if (d < 2 * s || std::fabs((b.x0 + b.x1) / 2 - cx) > 0.2f * d) continue;
    const float y = std::fabs(d) < 0.001f ? (b.y0 + b.y1) / 2 : b.y0 + (cx - b.x0) * (b.y1 - b.y0) / d;
    if (std::fabs(y - cy) <= 2.5f * s) return true;
  }
  return false;
}

// Decides whether a run of two to four characters is a row of separate fingerings. "ima" splits,
// while a text holding "pp" or "mp" stays whole because those are dynamics, and digits stay whole
// near a stem or beam.
bool splits(const PagePass& pass, const PageWord& word) {
  if (!word.whole_run) return false;
  const std::u32string text = scalars_of(word.text);
  if (text.size() < 2 || text.size() > 4) return false;
  if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c >= U'0' && c <= U'6'; }))
    return !at_stem_or_beam(pass, word);
  if (word.text.find("pp") != std::string::npos || word.text.find("mp") != std::string::npos) return false;
  return std::all_of(text.begin(), text.end(),
                     [](char32_t c) { return std::u32string_view(U"pimac").find(c) != std::u32string_view::npos; });
}

struct WorkWord {
  PageWord word;
  bool from_glyph = false;  // an Emmentaler digit made a word here
};

bool in_tab_staff(const PagePass& pass, float x, float y) {
  return std::any_of(pass.tab_staves.begin(), pass.tab_staves.end(), [&](const StaffLines& t) {
    return t.top - 0.5f * t.space <= y && y <= t.bottom + 0.5f * t.space && t.x0 - t.space <= x && x <= t.x1 + t.space;
  });
}

// The circle-like shape holding a point strictly, in points.
std::optional<base::Rect> circle_around(const PagePass& pass, float x, float y, float sp) {
  // Takes the first shape that fits, 0.8 to 4 staff spaces wide and nearly as high as wide: 10 by
  // 8 gives a ratio of 1.25 and passes, 10 by 7 gives 1.43 and fails. The height floor of 0.01
  // avoids a division by zero.
  if (!pass.primitives) return std::nullopt;
  const float w = pass.page_size[0], h = pass.page_size[1];
  for (const FracRect& r : pass.primitives->round_shapes) {
    const float cw = r.width() * w, ch = std::max(r.height() * h, 0.01f);
    if (cw < 0.8f * sp || cw > 4 * sp || !(std::fabs(cw / ch - 1) < 0.3f)) continue;
    const base::Rect box{r.left * w, r.top * h, r.right * w, r.bottom * h};
    if (box.left < x && x < box.right && box.top < y && y < box.bottom) return box;
  }
  return std::nullopt;
}

base::Rect widened(base::Rect r, float by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

bool one_of(std::u32string_view text, std::u32string_view set) {
  return text.size() == 1 && set.find(text[0]) != std::u32string_view::npos;
}

// Accepts a lone character from the listed set, the circled digits one to six in outline or solid
// form, or a digit 1 to 6 in parentheses.
bool is_string_mark(const std::u32string& t) {
  if (one_of(t, U"!#$%^@")) return true;
  if (t.size() == 1 && ((t[0] >= U'\u2460' && t[0] <= U'\u2465') || (t[0] >= U'\u2776' && t[0] <= U'\u277B')))
    return true;
  return t.size() == 3 && t[0] == U'(' && t[1] >= U'1' && t[1] <= U'6' && t[2] == U')';
}

bool is_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Holds references to the pass and the result, so both must outlive it. It is built for a single
// run, since the working list is filled and never cleared.
class Detector {
 public:
  Detector(const PagePass& pass, PageFingeringScan& out) : pass_(pass), out_(out) {}

  void run() {
    split_words();
    add_emmentaler_digits();
    // From here on work_ must not grow or change order: classify passes its index k together with
    // out_.words, and keeps references into work_.
    for (const WorkWord& w : work_) out_.words.push_back(w.word);
    for (std::size_t k = 0; k < work_.size(); ++k) classify(k);
    string_number_glyphs();
  }

 private:
  void split_words() {
    for (const PageWord& word : pass_.words) {
      if (!splits(pass_, word)) {
        work_.push_back({word, false});
        continue;
      }
      const std::u32string text = scalars_of(word.text);
      const float n = static_cast<float>(text.size());
      // Taken before the pieces are pushed, so the number is above zero and differs between split
      // words: with 5 entries in the list, "im" gets group 6 and the next split word at least 8.
      const std::uint64_t group = 1 + work_.size();
      for (std::size_t i = 0; i < text.size(); ++i) {
        PageWord piece = word;
        piece.text.clear();
        base::append_utf8(piece.text, text[i]);
        // The width is shared out evenly: "ima" from 10 to 40 becomes pieces at 10 to 20, 20 to 30
        // and 30 to 40. The vertical extent stays that of the whole word.
        piece.x0 = word.x0 + (word.x1 - word.x0) * static_cast<float>(i) / n;
        piece.x1 = word.x0 + (word.x1 - word.x0) * static_cast<float>(i + 1) / n;
        piece.group = group;
        work_.push_back({piece, false});
      }
    }
  }

  // Adds a word for a digit glyph of this font when it carries no Unicode value; one that has a
  // value is skipped.
  void add_emmentaler_digits() {
    const float w = pass_.page_size[0], h = pass_.page_size[1];
    for (const PageSymbol& symbol : pass_.symbols) {
      const TextGlyph* g = pass_.glyph_of(symbol);
      if (symbol.symbol.kind != SymbolKind::Digit || !g || g->unicode != kNoUnicode ||
          g->font.find("Emmentaler") == std::string::npos)
        continue;
      const float s = g->size * h, baseline = g->y * h, x = g->x * w, gw = g->extent * w;
      const MusicFontFamily family = classify_music_font(g->font);
      const bool small = family == MusicFontFamily::Feta || family == MusicFontFamily::Legacy;
      // Feta and Legacy digits are half the font size high. Their word size is set so that 0.72 of
      // it is that height again, as finger_box in classify expects: size 20 gives height 10 and
      // word size 13.9.
      const float height = small ? 0.5f * s : 0.75f * s;
      const float size = small ? height / 0.72f : s;
      PageWord word;
      word.glyph = symbol.glyph;
      word.text = std::to_string(symbol.symbol.number);
      word.x0 = x, word.y0 = baseline - height, word.x1 = x + gw, word.y1 = baseline;
      word.size = size, word.baseline = baseline;
      work_.push_back({word, true});
    }
  }

  // Takes a box in points and stores it as clamped page fractions. The glyph is recorded only when
  // one is given, so the glyph list does not run parallel to the fingerings.
  void add(FingeringCategory category, base::Rect box, std::string text, std::size_t staff,
           std::optional<std::size_t> glyph) {
    const float w = pass_.page_size[0], h = pass_.page_size[1];
    const auto clamp = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    out_.fingerings.fingerings.push_back(
        {category,
         {clamp(box.left / w), clamp(box.top / h), clamp(box.right / w), clamp(box.bottom / h)},
         std::move(text),
         staff});
    if (glyph) out_.glyphs.push_back(*glyph);
  }

  // Finds the x of the leftmost notehead on the staff, moved left to an accidental in front of it.
  // Without a notehead the result is NAN, which the caller has to test for.
  float lowest_note_x(std::size_t staff) const {
    const float w = pass_.page_size[0];
    std::optional<float> m;
    for (const PageSymbol& s : pass_.symbols) {
      const TextGlyph* g = pass_.glyph_of(s);
      if (s.staff == staff && g && s.symbol.kind == SymbolKind::Head && (!m || g->x * w < *m)) m = g->x * w;
    }
    if (!m) return NAN;
    const float sp = pass_.staves[staff].space;
    float lowered = *m;
    for (const PageSymbol& s : pass_.symbols) {
      const TextGlyph* g = pass_.glyph_of(s);
      if (s.staff != staff || !g || s.symbol.kind != SymbolKind::Accidental) continue;
      const float x = g->x * w;
      // The distance is measured from the head, not from an accidental already found, so the shift
      // stays below 2.5 spaces: with space 5 and a head at 100, an accidental at 89 counts and one
      // at 87 does not.
      if (x < *m && *m - x < 2.5f * sp) lowered = std::min(lowered, x);
    }
    return lowered;
  }

  // Looks for a glyph other than white space starting just right of the word, at about the height
  // of the staff. A glyph without a Unicode value counts as well.
  bool has_follower(const PageWord& word, const StaffLines& s) const {
    if (!pass_.primitives) return false;
    const float w = pass_.page_size[0], h = pass_.page_size[1], sp = s.space;
    for (const TextGlyph& g : pass_.primitives->glyphs) {
      if (g.unicode != kNoUnicode && base::is_white_space(static_cast<char32_t>(g.unicode))) continue;
      const float x = g.x * w, y = g.y * h;
      if (word.x1 - 0.3f * sp <= x && x < word.x1 + 0.8f * sp && s.top - 2 * sp < y && y < s.bottom + 3 * sp)
        return true;
    }
    return false;
  }

  bool on_tuplet_mark(float cx, float cy) const {
    return std::any_of(pass_.tuplets.begin(), pass_.tuplets.end(), [&](const page::TupletMark& t) {
      return (std::fabs(cx - t.cx) <= 0.5f && std::fabs(cy - t.cy) <= 0.5f) ||
             (t.x0 < cx && cx < t.x1 && t.y0 < cy && cy < t.y1);
    });
  }

  // Gives a word at most one fingering. The order of the cases matters: string marks and circled
  // digits come before finger digits, so a circled 2 is a string number and not a finger.
  void classify(std::size_t k) {
    const PageWord& word = work_[k].word;
    const std::u32string text = scalars_of(word.text);
    const float cx = centre_x(word), cy = centre_y(word);
    if (in_tab_staff(pass_, cx, cy)) return;
    const bool digit16 = one_of(text, U"123456");
    auto staff = staff_near(pass_, cx, cy, 6, 1, 1);
    const bool pimac = is_right_hand_letter(word.text);
    bool stacked = false;
    // Looks only at earlier words, so the first letter of a column is not itself stacked. At size
    // 10 the centres must be less than 5 points apart across and 18 down.
    for (std::size_t j = 0; j < k && pimac && !stacked; ++j) {
      const PageWord& o = work_[j].word;
      stacked = is_right_hand_letter(o.text) && std::fabs(centre_x(o) - cx) < 0.5f * word.size &&
                std::fabs(centre_y(o) - cy) < 1.8f * word.size;
    }
    bool must_circle = false;
    if (!staff) {
      // A second search with 12 in place of 6 is open to digits 1 to 6 and to stacked letters. The
      // digit must then be circled, while the column vouches for the letter.
      if (!digit16 && !stacked) return;
      staff = staff_near(pass_, cx, cy, 12, 1, 1);
      if (!staff) return;
      must_circle = !stacked;
    }
    const StaffLines& s = pass_.staves[*staff];
    const float sp = s.space;
    const auto circle = circle_around(pass_, cx, cy, sp);
    if (must_circle && !circle) return;

    const bool emmentaler = work_[k].from_glyph;
    // The largest word size in staff spaces. With space 5 an ordinary digit may reach 9.5 points
    // and a finger letter 13.5; a circled digit 1 to 6 is exempt from the limit.
    float limit = 1.9f;
    if (one_of(text, U"!#$%^@acimp")) {
      limit = 2.7f;
    } else if (emmentaler && (cy < s.top || cy > s.bottom)) {
      limit = 2.4f;
    }
    if (word.size > limit * sp && !(digit16 && circle)) return;
    const std::optional<std::size_t> glyph = emmentaler ? word.glyph : std::nullopt;

    if (is_string_mark(text)) {
      const float tolerance = std::max(word.size, 1.0f);
      // A mark set right behind a word that ends in a letter, on the same bottom line, belongs to
      // that text. It then falls through, and the digit and T cases below do not match it.
      const bool after_text = std::any_of(work_.begin(), work_.end(), [&](const WorkWord& o) {
        if (&o.word == &word || o.word.text.empty()) return false;
        const std::u32string t = scalars_of(o.word.text);
        return std::fabs(o.word.y1 - word.y1) < 0.5f * tolerance && is_letter(t.back()) &&
               std::fabs(o.word.x1 - word.x0) < 0.3f * tolerance;
      });
      if (!after_text) {
        add(FingeringCategory::StringNumber, {word.x0 - 1.5f, word.y0 - 1.5f, word.x1 + 1.5f, word.y1 + 1.5f},
            word.text, *staff, glyph);
        return;
      }
    }
    if (digit16 && circle) {
      add(FingeringCategory::StringNumber, widened(*circle, 1.2f), word.text, *staff, glyph);
      return;
    }
    const float ww = word.x1 - word.x0;
    // Trims the side bearings and leaves half a point of air. A word from 100 to 110 with size 10
    // and baseline 200 gets a box from 100.1 to 109.9 and from 192.3 to 200.5.
    const base::Rect finger_box{word.x0 + 0.06f * ww - 0.5f, word.baseline - 0.72f * word.size - 0.5f,
                                word.x1 - 0.06f * ww + 0.5f, word.baseline + 0.5f};
    if (one_of(text, U"01234") || (emmentaler && text == U"5")) {
      if (left_hand_digit(k, s, cx, cy)) {
        add(FingeringCategory::LeftHand, finger_box, word.text, *staff, glyph);
        return;
      }
    }
    if (text == U"T") {
      if (!fingering_joined_to_text(out_.words, k, sp))
        add(FingeringCategory::LeftHand, finger_box, word.text, *staff, glyph);
      return;
    }
    if (pimac) {
      if (fingering_joined_to_text(out_.words, k, sp)) return;
      // Counts the words on the same bottom line, within the staff's width, that have two letters
      // or more and a character outside p i m a c. Two of them make the line running text, and the
      // letter is dropped.
      std::size_t texts = 0;
      for (std::size_t j = 0; j < work_.size(); ++j) {
        const PageWord& o = work_[j].word;
        if (j == k || std::fabs(o.y1 - word.y1) >= 0.5f * std::max(word.size, 1.0f)) continue;
        const float ox = centre_x(o);
        if (!(s.x0 < ox && ox < s.x1)) continue;
        const std::u32string t = scalars_of(o.text);
        const auto letters = std::count_if(t.begin(), t.end(), is_letter);
        const bool other = std::any_of(t.begin(), t.end(), [](char32_t c) {
          return std::u32string_view(U"pimac").find(c) == std::u32string_view::npos;
        });
        if (letters >= 2 && other) ++texts;
      }
      if (texts >= 2) return;
      base::Rect box = finger_box;
      // Reaches below the baseline to take in the descender of a p; the other letters get the same
      // box.
      box.bottom = word.baseline + 0.22f * word.size + 0.5f;
      add(FingeringCategory::RightHand, box, word.text, *staff, glyph);
    }
  }

  bool left_hand_digit(std::size_t k, const StaffLines& s, float cx, float cy) const {
    const PageWord& word = work_[k].word;
    const float sp = s.space;
    // The index comes from the address, so s must be an element of pass_.staves and not a copy.
    const std::size_t staff = static_cast<std::size_t>(&s - pass_.staves.data());
    const float m = lowest_note_x(staff);
    // Above the staff, a digit near its start or well before the first note is refused, as a bar
    // number would stand there. On a staff without notes only the first test applies.
    if (cy < s.top && (cx < s.x0 + 3 * sp || (!std::isnan(m) && cx < m - 2 * sp))) return false;
    // A digit stacked over or under another digit: a time signature set as
    // text, when nothing follows it near the staff's start. Both digits of
    // the pair are tested against each other, the upper one too.
    bool tower = false;
    for (std::size_t j = 0; j < work_.size() && !tower; ++j) {
      if (j == k) continue;
      const PageWord& o = work_[j].word;
      const std::u32string t = scalars_of(o.text);
      const float dy = std::fabs(centre_y(o) - cy);
      tower = t.size() == 1 && t[0] >= U'0' && t[0] <= U'9' && std::fabs(centre_x(o) - cx) < 0.5f * sp && sp <= dy &&
              dy < 3.5f * sp;
    }
    // All three conditions are needed: a chord's stacked finger digits near the start survive
    // because a glyph, such as a notehead, follows them.
    if (tower && !has_follower(word, s) && cx < s.x0 + 9 * sp) return false;
    return !on_tuplet_mark(cx, cy);
  }

  void string_number_glyphs() {
    const float w = pass_.page_size[0], h = pass_.page_size[1];
    for (const PageSymbol& symbol : pass_.symbols) {
      const TextGlyph* g = pass_.glyph_of(symbol);
      if (symbol.symbol.kind != SymbolKind::StringNumber || !g) continue;
      const std::uint32_t u = g->unicode;
      if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) continue;
      const std::uint8_t d = symbol.symbol.number;
      std::string text;
      // Counts up from the circled one, so a circled 3 becomes U+2462.
      base::append_utf8(text, symbol.circle && d >= 1 && d <= 6 ? U'\u2460' + (d - 1) : U'\u2460');
      const float s = g->size * h;
      base::Rect box;
      if (symbol.circle) {
        box = {g->x * w, g->y * h - 0.75f * s, g->x * w + g->extent * w, g->y * h};
      } else {
        const float c = (g->x + g->extent / 2) * w;
        const float bottom = g->y * h + 0.02f * s;
        box = {c - 0.23f * s, bottom - 0.48f * s, c + 0.23f * s, bottom};
      }
      // The glyph's own box decides the staff; the drawn circle, where there is one, only shapes
      // the stored rectangle.
      const float bx = (box.left + box.right) / 2, by = (box.top + box.bottom) / 2;
      if (in_tab_staff(pass_, bx, by)) continue;
      const auto staff = staff_near(pass_, bx, by, 12, 1, 1);
      if (!staff) continue;
      const base::Rect mark = symbol.circle ? widened({symbol.circle->x0 * w, symbol.circle->y0 * h,
                                                       symbol.circle->x1 * w, symbol.circle->y1 * h},
                                                      1.2f)
                                            : widened(box, 0.8f);
      add(FingeringCategory::StringNumber, mark, text, *staff, symbol.glyph);
    }
  }

  const PagePass& pass_;
  PageFingeringScan& out_;
  std::vector<WorkWord> work_;
};

}  // namespace

PageFingeringScan detect_fingerings(const PagePass& pass) {
  PageFingeringScan out;
  Detector(pass, out).run();
  return out;
}

}  // namespace tolvarine::score_reader
