#include "staff/key_signatures.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "tolvarine/base/rounding.hpp"
#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader {

namespace {

bool is(const StaffSymbol& s, SymbolKind k) { return s.symbol.kind == k; }
bool is_head_or_rest(const StaffSymbol& s) { return is(s, SymbolKind::Head) || is(s, SymbolKind::Rest); }

// An accidental the key readers look at: not an ornament's and, with the
// accidental option, not small (a NaN height passes).
bool large_accidental(const std::span<const StaffSymbol> symbols, std::size_t i, const KeyContext& c) {
  const StaffSymbol& a = symbols[i];
  if (!is(a, SymbolKind::Accidental)) return false;
  if (c.ornament_accidentals && c.ornament_accidentals->contains(i)) return false;
  return !c.accidental_option || !(a.height < 0.8f * c.typical_head_height);
}

// A staff's symbols with the large accidentals among them (large_accidental),
// which the key reading walks again and again, found once.
struct KeyScan {
  KeyScan(std::span<const StaffSymbol> list, const KeyContext& context) : symbols(list), c(context) {
    for (std::size_t i = 0; i < symbols.size(); ++i)
      if (large_accidental(symbols, i, c)) large_list.push_back(i);
  }

  // Whether a head or a rest stands at lo <= x < hi.
  bool music_from(float lo, float hi) const {
    const std::vector<float>& xs = note_lists().music_xs;
    const auto it = std::lower_bound(xs.begin(), xs.end(), lo);
    return it != xs.end() && lo <= *it && *it < hi;
  }
  // Whether a head or a rest stands at lo < x < hi.
  bool music_after(float lo, float hi) const {
    const std::vector<float>& xs = note_lists().music_xs;
    const auto it = std::upper_bound(xs.begin(), xs.end(), lo);
    return it != xs.end() && lo < *it && *it < hi;
  }

  // The symbols the accidentals are set against, listed on the first ask:
  // some staves' readings ask none.
  struct NoteLists {
    std::vector<std::size_t> heads;    // the noteheads, in symbol order
    std::vector<float> accidental_xs;  // every accidental's x, in symbol order
    std::vector<float> music_xs;       // the heads' and rests' x (a NaN is at none), ascending
  };
  const NoteLists& note_lists() const {
    if (notes) return *notes;
    NoteLists& n = notes.emplace();
    for (std::size_t i = 0; i < symbols.size(); ++i) {
      const StaffSymbol& a = symbols[i];
      if (is_notehead(a.symbol)) n.heads.push_back(i);
      if (is(a, SymbolKind::Accidental)) n.accidental_xs.push_back(a.x);
      if (is_head_or_rest(a) && !std::isnan(a.x)) n.music_xs.push_back(a.x);
    }
    if (!std::is_sorted(n.music_xs.begin(), n.music_xs.end())) std::sort(n.music_xs.begin(), n.music_xs.end());
    return n;
  }

  std::span<const StaffSymbol> symbols;
  const KeyContext& c;
  std::vector<std::size_t> large_list;  // in symbol order

 private:
  mutable std::optional<NoteLists> notes;
};

SignatureAccidental candidate(const StaffSymbol& a, std::size_t i, std::uint8_t letter) {
  return {i, letter, a.x, a.right(), a.symbol.accidental, false};
}

// An accidental after the staff's first note belongs to a key change only at
// the start of a bar, or at its end after the last note when a second
// accidental stands near it.
bool placed_for_key_change(const KeyScan& k, std::size_t i) {
  const KeyContext& c = k.c;
  const StaffSymbol& a = k.symbols[i];
  const float s = c.geometry.space;
  float previous = c.geometry.x0;
  float next = std::numeric_limits<float>::infinity();
  for (float b : c.bar_xs) {
    if (b < a.x) previous = b;
    if (b > a.x && next == std::numeric_limits<float>::infinity()) next = b;
  }
  if (!k.music_from(previous, a.x)) return true;
  if (k.music_after(a.x, next)) return false;
  const std::vector<float>& xs = k.note_lists().accidental_xs;
  return std::any_of(xs.begin(), xs.end(), [&](float x) { return x != a.x && std::fabs(x - a.x) < 2 * s; });
}

// The notehead an accidental stands directly before, at its own height.
std::optional<std::size_t> head_right_of(const KeyScan& k, const StaffSymbol& a) {
  const float s = k.c.geometry.space;
  for (const std::size_t i : k.note_lists().heads) {
    const StaffSymbol& h = k.symbols[i];
    const float dx = h.x - a.right();
    if (std::fabs(h.y - a.y) < 0.3f * s && -0.3f * s < dx && dx < 0.8f * s) return i;
  }
  return std::nullopt;
}

bool stands_before_head(const KeyScan& k, const StaffSymbol& a) { return head_right_of(k, a).has_value(); }

// A note's own accidental with no other accidental close on its left: the
// first note after a key change, set a space after the signature, and not
// a chord's column of accidentals, whose columns stand close together.
bool lone_note_accidental(const KeyScan& k, std::size_t i) {
  const std::span<const StaffSymbol> symbols = k.symbols;
  const StaffSymbol& a = symbols[i];
  const float s = k.c.geometry.space;
  if (!stands_before_head(k, a)) return false;
  for (std::size_t j : k.large_list) {
    if (j == i) continue;
    const StaffSymbol& o = symbols[j];
    if (o.x < a.x && a.x - o.right() < 0.5f * s) return false;
  }
  return true;
}

// The accidental `i` stands left of a chord's own accidentals, a gap apart
// that columns of one chord never leave: an accidental between it and the
// chord's heads at `head_x` stands alone before its head. A key change's
// sharp or flat set before such a chord is then not one of its notes'.
bool beyond_chord_accidentals(const KeyScan& k, std::size_t i, float head_x) {
  const StaffSymbol& a = k.symbols[i];
  for (std::size_t j : k.large_list) {
    const StaffSymbol& o = k.symbols[j];
    if (j != i && a.right() <= o.x && o.x < head_x && lone_note_accidental(k, j)) return true;
  }
  return false;
}

// The accidental `i` is one of a run set on close after one another from a
// bar line to the bar's first chord, of which one stands at the height of
// none of that chord's heads: a key change, whose sharps or flats may stand
// at the heights of some of the chord's heads (MuseScore sets no naturals
// before them), while a chord's own accidentals each stand before a head.
bool in_key_change_run(const KeyScan& k, std::size_t i) {
  const std::span<const StaffSymbol> symbols = k.symbols;
  const KeyContext& c = k.c;
  const StaffSymbol& a = symbols[i];
  const float s = c.geometry.space;
  std::optional<float> bar;
  for (float b : c.bar_xs)
    if (b < a.x) bar = b;
  if (!bar) return false;
  float first = std::numeric_limits<float>::infinity();
  for (const StaffSymbol& n : symbols)
    if (is_head_or_rest(n) && *bar < n.x) first = std::min(first, n.x);
  if (!(a.x < first)) return false;
  std::vector<std::size_t> run;
  for (std::size_t j : k.large_list)
    if (*bar < symbols[j].x && symbols[j].x < first) run.push_back(j);
  base::sort_stable(run.begin(), run.end(), [&](std::size_t l, std::size_t r) { return symbols[l].x < symbols[r].x; });
  if (run.size() < 2 || symbols[run.front()].x - *bar > 2 * s) return false;
  float reach = symbols[run.front()].right();
  std::size_t n = 1;
  for (; n < run.size() && symbols[run[n]].x - reach < 0.5f * s; ++n) reach = std::max(reach, symbols[run[n]].right());
  run.resize(n);
  if (run.size() < 2 || std::find(run.begin(), run.end(), i) == run.end()) return false;
  return std::any_of(run.begin(), run.end(), [&](std::size_t j) {
    return std::none_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& h) {
      return is_notehead(h.symbol) && std::fabs(h.y - symbols[j].y) < 0.3f * s && first - 0.1f * s < h.x &&
             h.x < first + 2 * s;
    });
  });
}

// An accidental before the staff's first note but after a bar line (a key
// changed after bars of rests): no part of the staff's opening signature.
bool after_bar_line(float x, const KeyContext& c) {
  return std::any_of(c.bar_xs.begin(), c.bar_xs.end(),
                     [&](float b) { return c.geometry.x0 + c.geometry.space < b && b < x; });
}

// The accidentals before the first note that follow the opening signature:
// a key changed at the line's start, after the old key's signature, as
// LilyPond sets a change timed at a grace note that opens the line (the
// naturals that cancel the old key, or the new key's accidentals). They
// stand after every accidental the signature took, in the staff's band, the
// first a gap at most after it and each close after the one before.
std::vector<SignatureAccidental> opening_key_change(std::span<const StaffSymbol> symbols,
                                                    std::span<const SignatureAccidental> start,
                                                    std::span<const std::size_t> used, const KeyContext& c) {
  std::vector<SignatureAccidental> out;
  if (used.empty()) return out;
  const auto taken = [&](const SignatureAccidental& a) {
    return std::find(used.begin(), used.end(), a.index) != used.end();
  };
  float end = std::numeric_limits<float>::lowest();
  for (const SignatureAccidental& a : start)
    if (taken(a)) end = std::max(end, a.right);
  const StaffGeometry& g = c.geometry;
  for (SignatureAccidental a : start) {
    if (taken(a) || !(a.x > end - 0.1f * g.space) || a.index >= symbols.size()) continue;
    const float y = symbols[a.index].y;
    if (!(g.top - 0.6f * g.space < y && y < g.bottom + 0.6f * g.space)) continue;
    a.free = true;
    out.push_back(a);
  }
  base::sort_stable(out.begin(), out.end(),
                    [](const SignatureAccidental& a, const SignatureAccidental& b) { return a.x < b.x; });
  // Set on closely, each after the one before; the first may stand after a
  // time signature set after the old key (LilyPond sets the line's meter
  // there and the change after it).
  const bool meter_between = !out.empty() && std::any_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& m) {
    return (is(m, SymbolKind::Digit) || is(m, SymbolKind::CommonTime) || is(m, SymbolKind::CutTime)) && end < m.x &&
           m.right() < out.front().x && g.top - 0.6f * g.space < m.y && m.y < g.bottom + 0.6f * g.space;
  });
  std::size_t n = 0;
  for (float reach = meter_between ? out.front().x : end; n < out.size() && out[n].x - reach < g.space; ++n)
    reach = std::max(reach, out[n].right);
  out.resize(n);
  return out;
}

std::uint8_t differing_letters(const KeyAlterations& a, const KeyAlterations& b) {
  std::uint8_t out = 0;
  for (std::size_t l = 0; l < 7; ++l)
    if (a[l] != b[l]) out = static_cast<std::uint8_t>(out | (1u << l));
  return out;
}

// Where the key read at `x` stops being in force: the next key change's x.
float key_end(std::span<const KeyEntry> keys, float x) {
  float end = std::numeric_limits<float>::infinity();
  for (const KeyEntry& k : keys)
    if (k.x > x) end = std::min(end, k.x);
  return end;
}

// The key in force at `x`.
KeyAlterations key_at(std::span<const KeyEntry> keys, float x) {
  for (auto it = keys.rbegin(); it != keys.rend(); ++it)
    if (it->x <= x) return it->alterations;
  return {};
}

// The key changes read where a sign could as well be a note's own
// accidental, each read two ways that write different keys: its last sign,
// taken as the key's, stands directly before a head at its height and the
// signs before it write a key too; or a sign set on closely after it, taken
// as a note's own, stands so, and with it the signs write a key too. And a
// lone sign taken as a note's own where a key change stands (at a bar's
// start, nothing before it in the bar) that alone writes a key, set before
// its head further off than a note's own accidental stands (more than
// `kOwnGap` spaces) yet within the reach of one.
std::vector<KeyDoubt> key_doubts(const KeyScan& k, std::span<const KeyChangeRead> changes,
                                 std::span<const KeyEntry> keys, std::span<const std::size_t> taken) {
  const std::span<const StaffSymbol> symbols = k.symbols;
  const KeyContext& c = k.c;
  constexpr float kOwnGap = 0.4f;
  const float s = c.geometry.space;
  const StaffGeometry& g = c.geometry;
  std::vector<KeyDoubt> out;
  for (std::size_t j : k.large_list) {
    const StaffSymbol& a = symbols[j];
    if (!(a.x >= c.first_note_x || after_bar_line(a.x, c)) || std::find(taken.begin(), taken.end(), j) != taken.end() ||
        !(g.top - 0.6f * s < a.y && a.y < g.bottom + 0.6f * s))
      continue;
    const auto head = head_right_of(k, a);
    if (!head || !(symbols[*head].x - a.right() > kOwnGap * s) || !lone_note_accidental(k, j) ||
        !placed_for_key_change(k, j) || in_key_change_run(k, j))
      continue;
    const auto letter = letter_at(c, a.x, a.y);
    if (!letter) continue;
    const KeyAlterations before = key_at(keys, a.x);
    const SignatureAccidental sign = candidate(a, j, *letter);
    if (const auto written = key_written_by(std::span<const SignatureAccidental>(&sign, 1), before))
      if (const std::uint8_t letters = differing_letters(*written, before))
        out.push_back({a.x, key_end(keys, a.x), letters, std::nullopt});
  }
  for (const KeyChangeRead& change : changes) {
    const SignatureAccidental& last = change.signs.back();
    if (last.index >= symbols.size()) continue;
    const float from = change.signs.front().x;
    const auto doubt = [&](const KeyAlterations& other, std::optional<std::size_t> head) {
      if (const std::uint8_t letters = differing_letters(other, change.written))
        out.push_back({from, key_end(keys, from), letters, head});
    };
    if (const auto head = head_right_of(k, symbols[last.index]); head && change.signs.size() >= 2) {
      const std::span<const SignatureAccidental> shorter(change.signs.data(), change.signs.size() - 1);
      if (const auto other = key_written_by(shorter, change.before)) doubt(*other, head);
      continue;
    }
    for (std::size_t j : k.large_list) {
      const StaffSymbol& a = symbols[j];
      if (!(a.x > last.x) || !(a.x - last.right < s) || std::find(taken.begin(), taken.end(), j) != taken.end() ||
          !stands_before_head(k, a))
        continue;
      const auto letter = letter_at(c, a.x, a.y);
      if (!letter) continue;
      std::vector<SignatureAccidental> longer = change.signs;
      longer.push_back(candidate(a, j, *letter));
      if (const auto other = key_written_by(longer, change.before)) doubt(*other, std::nullopt);
      break;
    }
  }
  base::sort_stable(out.begin(), out.end(), [](const KeyDoubt& l, const KeyDoubt& r) { return l.from < r.from; });
  return out;
}

}  // namespace

std::optional<std::uint8_t> letter_at(const KeyContext& c, float x, float y) {
  const StaffGeometry& g = c.geometry;
  const float s = g.space;
  const ClefMark* clef = nullptr;
  for (auto it = c.clefs.rbegin(); it != c.clefs.rend() && !clef; ++it)
    if (it->x < x + 0.01f) clef = &*it;
  if (!clef || !(g.top - 2 * s < y && y < g.bottom + 2 * s)) return std::nullopt;
  const std::int64_t p = base::round_to_i32((g.bottom - y) / (0.5 * s));
  const std::int64_t step = std::int64_t{clef->line_step} + p - clef->line_position;
  return static_cast<std::uint8_t>(((step % 7) + 7) % 7);
}

namespace {

std::vector<SignatureAccidental> start_key_accidentals(const KeyScan& k) {
  const std::span<const StaffSymbol> symbols = k.symbols;
  const KeyContext& c = k.c;
  std::vector<SignatureAccidental> out;
  std::vector<SignatureAccidental> before_heads;  // set directly before the first chord's heads
  out.reserve(k.large_list.size());
  for (std::size_t i : k.large_list) {
    const StaffSymbol& a = symbols[i];
    if (!(a.x < c.first_note_x)) continue;
    if (after_bar_line(a.x, c)) continue;
    const auto letter = letter_at(c, a.x, a.y);
    if (!letter) continue;
    if (head_of_accidental(symbols, k.note_lists().heads, i, c.geometry.space, c.first_note_x, true))
      before_heads.push_back(candidate(a, i, *letter));
    else out.push_back(candidate(a, i, *letter));
  }
  // A signature set up to the first chord may leave its last sign as close
  // before a head at its height as a note's own accidental stands. The sign
  // is the signature's where it follows one of its signs at the signature's
  // own spacing, touching it, as the next step of the key's order: a note's
  // accidental after a signature stands a gap off it.
  constexpr float kSignatureGap = 0.3f;
  const float s = c.geometry.space;
  base::sort_stable(before_heads.begin(), before_heads.end(),
                    [](const SignatureAccidental& l, const SignatureAccidental& r) { return l.x < r.x; });
  for (const SignatureAccidental& a : before_heads) {
    const auto* order = key_step_order(a.kind);
    if (!order) continue;
    const auto follows = [&](const SignatureAccidental& p) {
      const auto at = std::find(order->begin(), order->end(), p.letter);
      return p.kind == a.kind && p.x < a.x && a.x - p.right < kSignatureGap * s && at != order->end() &&
             at + 1 != order->end() && *(at + 1) == a.letter;
    };
    if (std::any_of(out.begin(), out.end(), follows)) out.push_back(a);
  }
  return out;
}

std::vector<SignatureAccidental> key_change_accidentals(const KeyScan& scan) {
  const std::span<const StaffSymbol> symbols = scan.symbols;
  const KeyContext& c = scan.c;
  const StaffGeometry& g = c.geometry;
  const float s = g.space;
  std::vector<SignatureAccidental> out;
  for (std::size_t i : scan.large_list) {
    const StaffSymbol& a = symbols[i];
    if (!(a.x >= c.first_note_x || after_bar_line(a.x, c))) continue;
    if (!placed_for_key_change(scan, i)) continue;
    const bool run = in_key_change_run(scan, i);
    const bool before_head = stands_before_head(scan, a) && !run;
    // A parenthesised accidental is a note's courtesy accidental.
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    const bool before_paren = paren_right_edge(symbols, a.x, a.width, a.y, kNone, s) > kNone;
    if (before_head || before_paren) continue;
    const auto letter = letter_at(c, a.x, a.y);
    if (!letter) continue;
    SignatureAccidental k = candidate(a, i, *letter);
    const std::size_t head =
        head_of_accidental(symbols, scan.note_lists().heads, i, s, c.first_note_x, false).value_or(symbols.size());
    // A grace note between the accidental and the head: no accidental of
    // that head's (a key's sharp set before a grace note).
    const bool has_head = head < symbols.size() &&
                          std::none_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& grace) {
                            return is_notehead(grace.symbol) && grace.height < 0.8f * symbols[head].height &&
                                   a.right() - 0.1f * s < grace.x && grace.right() < symbols[head].x + 0.1f * s;
                          });
    // Alone before its head and further off than a note's accidental
    // stands (no chord's column stands between): a key change's.
    const bool far_alone = has_head && std::none_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& o) {
                             return &o != &a && is(o, SymbolKind::Accidental) && a.right() <= o.x &&
                                    o.x < symbols[head].x;
                           });
    k.free = g.top - 0.6f * s < a.y && a.y < g.bottom + 0.6f * s &&
             (!has_head || run || far_alone || beyond_chord_accidentals(scan, i, symbols[head].x));
    out.push_back(k);
  }
  return out;
}

std::vector<float> large_accidental_xs(const KeyScan& k) {
  std::vector<float> xs;
  xs.reserve(k.large_list.size());
  for (std::size_t i : k.large_list)
    if (!lone_note_accidental(k, i)) xs.push_back(k.symbols[i].x);
  return xs;
}

}  // namespace

std::vector<SignatureAccidental> start_key_accidentals(std::span<const StaffSymbol> symbols, const KeyContext& c) {
  return start_key_accidentals(KeyScan(symbols, c));
}

std::vector<SignatureAccidental> key_change_accidentals(std::span<const StaffSymbol> symbols, const KeyContext& c) {
  return key_change_accidentals(KeyScan(symbols, c));
}

std::vector<float> large_accidental_xs(std::span<const StaffSymbol> symbols, const KeyContext& c) {
  return large_accidental_xs(KeyScan(symbols, c));
}

KeySignatures read_key_signatures(std::span<const StaffSymbol> symbols, const KeyContext& c) {
  KeySignatures out;
  const KeyScan scan(symbols, c);
  const std::vector<SignatureAccidental> start = start_key_accidentals(scan);
  auto [key, used] = initial_key_signature(start, c.geometry.space);
  out.keys.push_back({std::numeric_limits<float>::lowest(), key});
  const std::vector<SignatureAccidental> opening = opening_key_change(symbols, start, used, c);
  out.accidentals = std::move(used);
  // The opening change stands before the first note, its accidentals not
  // the notes': the first chord's own accidentals may follow it closely.
  const std::vector<std::size_t> opened = read_key_changes(out.keys, opening, {}, c.geometry.space);
  out.accidentals.insert(out.accidentals.end(), opened.begin(), opened.end());
  const std::vector<SignatureAccidental> changes = key_change_accidentals(scan);
  const std::vector<float> xs = large_accidental_xs(scan);
  std::vector<KeyChangeRead> read;
  const std::vector<std::size_t> changed = read_key_changes(out.keys, changes, xs, c.geometry.space, &read);
  out.accidentals.insert(out.accidentals.end(), changed.begin(), changed.end());
  out.doubts = key_doubts(scan, read, out.keys, out.accidentals);
  return out;
}

bool reads_doubtful_key(std::span<const KeyDoubt> doubts, std::span<const std::pair<std::size_t, std::int32_t>> heads,
                        std::span<const StaffSymbol> symbols, const AccidentalMaps& accidentals) {
  if (doubts.empty()) return false;
  std::vector<std::int32_t> own;  // the steps an accidental of the bar has set so far
  for (const auto& head_step : heads) {
    const std::size_t head = head_step.first;
    const std::int32_t step = head_step.second;
    if (accidentals.beside.contains(head) || accidentals.outside.contains(head)) own.push_back(step);
    if (std::find(own.begin(), own.end(), step) != own.end()) continue;
    const float x = symbols[head].x;
    const std::uint8_t letter = static_cast<std::uint8_t>(((step % 7) + 7) % 7);
    for (const KeyDoubt& d : doubts) {
      if (!(d.from <= x && x < d.until) || ((d.letters >> letter) & 1u) == 0) continue;
      // The head beside the sign, and its step after it in its bar, read
      // the same either way.
      if (d.head && std::any_of(heads.begin(), heads.end(), [&](const std::pair<std::size_t, std::int32_t>& h) {
            return h.first == *d.head && h.second == step;
          }))
        continue;
      return true;
    }
  }
  return false;
}

}  // namespace tolvarine::score_reader
