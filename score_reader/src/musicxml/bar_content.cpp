#include "tolvarine/score_reader/musicxml/bar_content.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>

#include "staff/pitch.hpp"
#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader::musicxml {

namespace {

using frac_ops::add;
using frac_ops::less;
using frac_ops::same;
using frac_ops::sub;

using Failure = tl::unexpected<BarContentError>;

Failure fail(BarContentError::Kind kind) { return Failure(BarContentError{kind, Frac{0, 1}}); }
Failure unwritable(Frac length) { return Failure(BarContentError{BarContentError::UnwritableLength, length}); }

// One written note of a voice, before the notes of one onset are gathered
// into a chord.
struct WrittenNote {
  Frac onset;
  Frac length;
  NoteValue value;
  ChordNote note;
  std::uint8_t voice = 0;
};

// A stretch of a played note between two ties.
struct Piece {
  Frac onset;
  std::int32_t step = 0;
  std::optional<std::size_t> tied;  // the `tied` entry it came from
};

// The sounding note being written, with what it takes from its parallel lists.
struct PlayedNote {
  const NoteEvent* event = nullptr;
  std::optional<std::uint64_t> index;  // in `notes`; none for a held note
  PagePoint head{-1, -1};
  std::int32_t step = 0;
  bool tie_out = false;
};

template <class T>
const T* entry(const std::vector<T>& list, std::size_t i) {
  return i < list.size() ? &list[i] : nullptr;
}

template <class T>
std::optional<T> mark_of(const std::optional<std::map<std::uint64_t, T>>& map, std::uint64_t i) {
  if (!map) return std::nullopt;
  const auto it = map->find(i);
  if (it == map->end()) return std::nullopt;
  return it->second;
}

std::uint8_t display_code(const Written& written, PagePoint head) {
  if (!written.drums) return 255;
  constexpr float near = 1e-5F;
  for (const DrumNotehead& d : *written.drums)
    if (std::fabs(d.x - head.x) <= near && std::fabs(d.y - head.y) <= near) return static_cast<std::uint8_t>(d.shape);
  return 0;
}

std::vector<GraceNote> graces_of(const MeasureMusic& music, std::uint64_t note) {
  const std::array<std::int32_t, 7> key = music.written.key.value_or(std::array<std::int32_t, 7>{});
  std::vector<GraceNote> out;
  for (const Grace& g : music.graces)
    if (g.note == note) out.push_back({step_for_pitch_class(g.midi, key), g.midi, g.after});
  return out;
}

// The marks of note i of `notes`, which only its first written piece carries.
void put_marks(ChordNote& c, const MeasureMusic& music, const NoteMarks& marks, std::uint64_t i) {
  for (const OrnamentEntry& o : music.ornaments)
    if (o.note == i) {
      c.ornament = o.ornament;
      break;
    }
  c.graces = graces_of(music, i);
  c.technical = mark_of(marks.technical, i).value_or(std::vector<TechnicalMark>{});
  c.slurs = mark_of(marks.slurs, i).value_or(std::vector<SlurEnd>{});
  c.lyrics = mark_of(marks.lyrics, i).value_or(std::vector<LyricMark>{});
  c.articulations = mark_of(marks.articulations, i).value_or(std::vector<std::string>{});
  c.wedges = mark_of(marks.wedges, i).value_or(std::vector<WedgeMark>{});
  c.dynamic = mark_of(marks.dynamics, i);
  c.chord = mark_of(marks.chords, i);
}

// The pieces of a played note: its own start, then every `tied` entry of its
// pitch that starts inside it (each claimed once).
Result<std::vector<Piece>, BarContentError> pieces_of(const MeasureMusic& music, const PlayedNote& n,
                                                      std::vector<bool>& tied_used) {
  const Frac end = add(n.event->onset, n.event->dur);
  std::vector<Piece> pieces{{n.event->onset, n.step, std::nullopt}};
  for (std::size_t t = 0; t < music.tied.size(); ++t) {
    const NoteEvent& tied = music.tied[t];
    if (tied.midi != n.event->midi || !less(n.event->onset, tied.onset) || !less(tied.onset, end)) continue;
    if (tied_used[t]) return fail(BarContentError::TiedPiecesDoNotFit);
    tied_used[t] = true;
    const std::int32_t* step = entry(music.written.tied_steps, t);
    pieces.push_back({tied.onset, step ? *step : n.step, t});
  }
  base::sort_stable(pieces.begin(), pieces.end(),
                    [](const Piece& a, const Piece& b) { return less(a.onset, b.onset); });
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const Frac length = sub(p + 1 < pieces.size() ? pieces[p + 1].onset : end, pieces[p].onset);
    if (pieces[p].tied && music.tied[*pieces[p].tied].dur != length) return fail(BarContentError::TiedPiecesDoNotFit);
  }
  return pieces;
}

// Writes one played note as written notes, appended to `out`.
Result<void, BarContentError> write_note(const MeasureMusic& music, const PlayedNote& n, bool no_tie_in,
                                         const NoteMarks& marks, std::vector<bool>& tied_used,
                                         std::vector<WrittenNote>& out) {
  auto pieces = pieces_of(music, n, tied_used);
  if (!pieces) return tl::unexpected(pieces.error());
  const Frac end = add(n.event->onset, n.event->dur);
  const std::uint8_t display = display_code(music.written, n.head);
  for (std::size_t p = 0; p < pieces->size(); ++p) {
    const Piece& piece = (*pieces)[p];
    const bool last = p + 1 == pieces->size();
    const Frac length = sub(last ? end : (*pieces)[p + 1].onset, piece.onset);
    ChordNote c;
    c.step = piece.step;
    c.midi = n.event->midi;
    c.display = display;
    c.tie_stop = p > 0 || (!n.index && !no_tie_in);
    c.tie_start = !last || n.tie_out;
    if (p == 0 && n.index) put_marks(c, music, marks, *n.index);

    if (const auto value = value_for_length(length)) {
      out.push_back({piece.onset, length, *value, std::move(c), n.event->voice});
      continue;
    }
    if (!music.written.unbarred) return unwritable(length);
    // A free-meter bar writes the piece as tied plain values; only the first
    // keeps the marks.
    const auto parts = split_length(length);
    if (!parts || parts->empty()) return unwritable(length);
    Frac onset = piece.onset;
    for (std::size_t k = 0; k < parts->size(); ++k) {
      ChordNote part = k == 0 ? c : ChordNote{};
      if (k > 0) {
        part.step = c.step;
        part.midi = c.midi;
        part.display = c.display;
        part.tie_stop = true;
      }
      part.tie_start = k + 1 < parts->size() || c.tie_start;
      const Frac duration = value_duration((*parts)[k]);
      out.push_back({onset, duration, (*parts)[k], std::move(part), n.event->voice});
      onset = add(onset, duration);
    }
  }
  return {};
}

bool power_of_two(std::uint32_t v) { return std::has_single_bit(v); }

// The written length of a value without its tuplet factor.
Frac printed_length(const NoteValue& v) { return value_duration(NoteValue{v.type, std::nullopt, v.dots}); }

// Rests from `from` to `to` appended to `events`; false when no value writes the span.
bool fill_rests(Frac from, Frac to, BarVoice& events) {
  const auto rests = split_span(from, to);
  if (!rests) return false;
  for (const PlacedValue& r : *rests) events.push_back(BarEvent{{}, r.value, r.onset, value_duration(r.value)});
  return true;
}

// True when printed lengths adding up to `sum` make a whole group of
// `ratio`: a plain value per note.
bool closes_group(Frac sum, TupletRatio ratio) {
  const Frac per_note = frac_ops::div(sum, ratio.actual);
  return (per_note.num == 1 && power_of_two(per_note.den)) || (per_note.den == 1 && power_of_two(per_note.num));
}

struct TupletGroup {
  TupletRatio ratio;  // the tuplet its notes' values carry
  std::size_t first = 0;
  Frac sum;                 // printed lengths of its notes
  TupletRatio own = ratio;  // the ratio it shows: `ratio` but inside another group
  bool holds_group = false;
};

// The value of a note of the innermost open group, its printed one where it
// carries the group's tuplet already, else one of the group's tuplet.
std::optional<NoteValue> value_in_group(const BarEvent& e, const std::vector<TupletGroup>& open) {
  const TupletGroup& inner = open.back();
  if (e.value->tuplet && *e.value->tuplet == inner.ratio) return e.value;
  if (open.size() == 1) return tuplet_value_for_length(e.duration, inner.ratio);
  return nested_value_for_length(e.duration, open.front().ratio, inner.own);
}

// Writes the brackets of a group closing at event `last`.
void bracket_group(BarVoice& events, const TupletGroup& group, std::size_t last, std::size_t number) {
  if (number == 1 && !group.holds_group) {
    events[group.first].tuplet_mark = group.first == last ? TUPLET_START_STOP : TUPLET_START;
    if (group.first != last) events[last].tuplet_mark = TUPLET_STOP;
    return;
  }
  const auto n = static_cast<std::uint8_t>(number);
  // The outer group closes after the one inside: its start goes first.
  auto& starts = events[group.first].nested_brackets;
  if (group.first == last) {
    starts.insert(starts.begin(), TupletBracket{TUPLET_START_STOP, n, group.own});
    return;
  }
  starts.insert(starts.begin(), TupletBracket{TUPLET_START, n, group.own});
  events[last].nested_brackets.push_back(TupletBracket{TUPLET_STOP, n, group.own});
}

// Settles the tuplet brackets of a voice: a group opens at an event with a
// ratio and closes once its printed lengths add up to a plain value per note.
// An event no value of the open group writes opens a group inside it, of
// the first ratio whose product with the outer one writes it (a triplet 16th
// inside a triplet of eighths is a 16th of 9:4); groups nest one deep.
// Gives the group still open after the last event, if any and alone.
Result<std::optional<TupletGroup>, BarContentError> settle_tuplets(BarVoice& events) {
  std::vector<TupletGroup> open;
  for (std::size_t i = 0; i < events.size(); ++i) {
    BarEvent& e = events[i];
    if (open.empty()) {
      if (!e.value || !e.value->tuplet) continue;
      open.push_back(TupletGroup{*e.value->tuplet, i, Frac{0, 1}});
    } else {
      if (!e.value) return fail(BarContentError::TupletIncomplete);
      if (auto v = value_in_group(e, open)) {
        e.value = v;
      } else {
        if (open.size() > 1) return fail(BarContentError::TupletIncomplete);
        const TupletRatio outer = open.front().ratio;
        for (const TupletRatio& own : TUPLET_RATIOS) {
          v = nested_value_for_length(e.duration, outer, own);
          if (!v) continue;
          open.front().holds_group = true;
          open.push_back(TupletGroup{*v->tuplet, i, Frac{0, 1}, own});
          break;
        }
        if (!v) return fail(BarContentError::TupletIncomplete);
        e.value = v;
      }
    }
    const Frac duration = value_duration(*e.value);
    for (TupletGroup& g : open) g.sum = add(g.sum, frac_ops::mul(duration, Frac{g.ratio.actual, g.ratio.normal}));
    while (!open.empty() && closes_group(open.back().sum, open.back().own)) {
      bracket_group(events, open.back(), i, open.size());
      open.pop_back();
    }
  }
  if (open.empty()) return std::optional<TupletGroup>{};
  if (open.size() > 1 || open.front().holds_group) return fail(BarContentError::TupletIncomplete);
  return std::optional<TupletGroup>{open.front()};
}

// Rests from `from` to `to` appended to `events`. With `close_groups`, a
// tuplet group the events leave open is first closed by rests of its last
// value where they fit: a triplet eighth followed by the group's two rests
// (which the reading keeps as a gap) is written as the printed triplet.
bool fill_gap(Frac from, Frac to, BarVoice& events, bool close_groups) {
  if (close_groups && !events.empty()) {
    BarVoice settled = events;
    const auto open = settle_tuplets(settled);
    if (open && *open && settled.back().value) {
      const NoteValue value = *settled.back().value;
      const Frac step = value_duration(value);
      Frac sum = (*open)->sum;
      while (!closes_group(sum, (*open)->ratio) && !less(to, add(from, step))) {
        events.push_back(BarEvent{{}, value, from, step});
        from = add(from, step);
        sum = add(sum, printed_length(value));
      }
    }
  }
  return !less(from, to) || fill_rests(from, to, events);
}

// The events of one voice: its chords in time order with rests in the gaps,
// covering the bar from 0 to `length`; `close_groups` as fill_gap.
Result<BarVoice, BarContentError> voice_events(std::vector<WrittenNote> notes, Frac length, bool close_groups) {
  base::sort_stable(notes.begin(), notes.end(), [](const WrittenNote& a, const WrittenNote& b) {
    const int c = compare_frac(a.onset, b.onset);
    return c != 0 ? c < 0 : a.note.midi < b.note.midi;
  });
  BarVoice events;
  Frac position{0, 1};
  for (std::size_t i = 0; i < notes.size();) {
    const WrittenNote& first = notes[i];
    std::size_t j = i + 1;
    while (j < notes.size() && notes[j].onset == first.onset) ++j;
    for (std::size_t k = i + 1; k < j; ++k)
      if (!same(notes[k].length, first.length) || notes[k].value != first.value)
        return fail(BarContentError::VoiceOverlap);
    if (less(first.onset, position)) return fail(BarContentError::VoiceOverlap);
    if (less(position, first.onset) && !fill_gap(position, first.onset, events, close_groups))
      return unwritable(sub(first.onset, position));
    BarEvent chord{{}, first.value, first.onset, first.length};
    for (std::size_t k = i; k < j; ++k) chord.notes.push_back(std::move(notes[k].note));
    events.push_back(std::move(chord));
    position = add(first.onset, first.length);
    i = j;
  }
  if (less(length, position)) return fail(BarContentError::VoiceOverlap);
  if (less(position, length) && !fill_gap(position, length, events, close_groups))
    return unwritable(sub(length, position));
  const auto open = settle_tuplets(events);
  if (!open) return tl::unexpected(open.error());
  if (*open) return fail(BarContentError::TupletIncomplete);
  return events;
}

// The nearest 32nd of a whole note, halves rounded up.
Frac nearest_32nd(Frac f) {
  if (f.den == 0) return Frac{std::numeric_limits<std::uint32_t>::max(), 1};
  const std::uint64_t k = (std::uint64_t{f.num} * 64 + f.den) / (std::uint64_t{2} * f.den);
  return reduce_frac(static_cast<std::uint32_t>(std::min<std::uint64_t>(k, std::numeric_limits<std::uint32_t>::max())),
                     32);
}

// The longest plain value that fits in `length`, as its length.
std::optional<Frac> longest_plain_within(Frac length) {
  const auto parts = split_length(length);
  if (!parts || parts->empty()) return std::nullopt;
  return value_duration(parts->front());
}

}  // namespace

Result<std::vector<BarVoice>, BarContentError> build_bar_content(const MeasureMusic& music,
                                                                 const std::vector<bool>& tie_out, bool no_tie_in,
                                                                 const NoteMarks& marks) {
  std::vector<bool> tied_used(music.tied.size(), false);
  std::vector<WrittenNote> written;
  auto flag = [&](std::size_t i) { return i < tie_out.size() && tie_out[i]; };

  const std::size_t played = std::min(music.notes.size(), music.written.steps.size());
  for (std::size_t i = 0; i < played; ++i) {
    const PagePoint* head = entry(music.heads, i);
    const PlayedNote n{&music.notes[i], i, head ? *head : PagePoint{-1, -1}, music.written.steps[i], flag(i)};
    if (auto r = write_note(music, n, no_tie_in, marks, tied_used, written); !r) return tl::unexpected(r.error());
  }
  const std::size_t held = std::min(music.held.size(), music.written.held_steps.size());
  for (std::size_t i = 0; i < held; ++i) {
    const PagePoint* head = entry(music.held_heads, i);
    const PlayedNote n{&music.held[i], std::nullopt, head ? *head : PagePoint{-1, -1}, music.written.held_steps[i],
                       flag(music.notes.size() + i)};
    if (auto r = write_note(music, n, no_tie_in, marks, tied_used, written); !r) return tl::unexpected(r.error());
  }
  if (std::find(tied_used.begin(), tied_used.end(), false) != tied_used.end())
    return fail(BarContentError::TiedPiecesDoNotFit);

  if (written.empty()) {
    BarEvent rest{{}, value_for_length(music.length), Frac{0, 1}, music.length};
    rest.measure_rest = true;
    return std::vector<BarVoice>{BarVoice{std::move(rest)}};
  }

  std::map<std::uint8_t, std::vector<WrittenNote>> by_voice;
  for (WrittenNote& w : written) by_voice[w.voice].push_back(std::move(w));
  std::vector<BarVoice> voices;
  for (auto& [voice, notes] : by_voice) {
    // Rests are written as the gaps fall first; a tuplet group that leaves
    // open is closed by rests of its own value instead.
    auto events = voice_events(notes, music.length, false);
    if (!events && events.error().kind == BarContentError::TupletIncomplete)
      events = voice_events(std::move(notes), music.length, true);
    if (!events) return tl::unexpected(events.error());
    voices.push_back(std::move(*events));
  }
  return voices;
}

Result<void, BarContentError> check_bar_writable(const MeasureMusic& music) {
  const auto content = build_bar_content(music, {}, true, NoteMarks{});
  if (!content) return tl::unexpected(content.error());
  return {};
}

std::optional<MeasureMusic> quantised_bar_candidate(const MeasureMusic& music) {
  constexpr Frac grid{1, 32};
  if (!music.tied.empty() || less(music.length, grid)) return std::nullopt;
  MeasureMusic copy = music;
  const Frac bar = copy.length;

  std::vector<NoteEvent*> all;
  for (NoteEvent& n : copy.notes) all.push_back(&n);
  for (NoteEvent& n : copy.held) all.push_back(&n);

  for (NoteEvent* n : all) {
    Frac onset = std::min(nearest_32nd(n->onset), bar, less);
    if (less(bar, add(onset, grid))) onset = sub(bar, grid);
    Frac end = std::min(nearest_32nd(add(n->onset, n->dur)), bar, less);
    end = std::max(end, add(onset, grid), less);
    const auto length = longest_plain_within(sub(end, onset));
    if (!length) return std::nullopt;
    n->onset = onset;
    n->dur = *length;
  }

  // Notes of one onset share the shortest of their lengths, and none runs
  // into the next onset of its voice.
  std::vector<NoteEvent*> order = all;
  base::sort_stable(order.begin(), order.end(), [](const NoteEvent* a, const NoteEvent* b) {
    if (a->voice != b->voice) return a->voice < b->voice;
    return less(a->onset, b->onset);
  });
  for (NoteEvent* n : order) {
    Frac shortest = n->dur;
    std::optional<Frac> next;
    for (const NoteEvent* o : order) {
      if (o->voice != n->voice) continue;
      if (o->onset == n->onset) shortest = std::min(shortest, o->dur, less);
      if (less(n->onset, o->onset) && (!next || less(o->onset, *next))) next = o->onset;
    }
    const Frac target = next ? std::min(sub(*next, n->onset), shortest, less) : shortest;
    if (same(target, n->dur)) continue;
    const auto length = longest_plain_within(target);
    if (!length) return std::nullopt;
    n->dur = *length;
  }

  std::erase_if(copy.tied_out, [&](const NoteEvent& t) {
    return std::none_of(all.begin(), all.end(),
                        [&](const NoteEvent* n) { return n->midi == t.midi && same(add(n->onset, n->dur), bar); });
  });

  const auto writable = check_bar_writable(copy);
  if (writable || writable.error().kind == BarContentError::VoiceOverlap) return copy;
  return std::nullopt;
}

}  // namespace tolvarine::score_reader::musicxml
