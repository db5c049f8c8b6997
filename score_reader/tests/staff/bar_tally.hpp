#pragma once
// The notes each bar of an engraved fixture holds (its `.notes` file, written
// from the fixture's source by data/bars/make_sources.py) and the tally of
// the bars a reading got right, refused or got wrong.
//
// A `.notes` file has one line per note or rest:
//   system staff bar voice midi|rest onset dur tie
// systems, staves and bars counted from 1 (bars in each system), onset and
// duration in whole notes from the bar's start ("0", "3/8", "2"), and the
// tie "-", ">" (tied into the next bar: one of the bar's `tied_out`), "<"
// (held from the previous bar: one of its `held`) or "<>". Notes tied inside
// a bar are one note. A grace note has duration 0 and the onset of its main
// note. A bar that is to be refused is one line: system staff bar refused
// CULPRIT. Lines starting with "#" are comments.
//
// Voices are labels: a bar is right when its read voices are the expected
// ones under some one-to-one renaming. Rests are not notes of the reading;
// they give the bar its length with the notes.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "reading/json_tables.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::testing {

struct ExpectedNote {
  std::uint8_t voice = 1;
  std::optional<std::uint8_t> midi;  // none: a rest
  Frac onset;
  Frac dur;  // 0/1: a grace note before the note at `onset`
  bool held = false;
  bool tied_out = false;
  bool grace() const { return dur.num == 0; }
};

struct ExpectedBar {
  std::uint32_t system = 0;
  std::uint32_t staff = 0;
  std::uint32_t bar = 0;
  std::optional<Culprit> refused;
  std::vector<ExpectedNote> notes;

  // Where the last note or rest ends.
  Frac length() const {
    Frac end;
    for (const ExpectedNote& n : notes) {
      const Frac e = frac_ops::add(n.onset, n.dur);
      if (frac_ops::less(end, e)) end = e;
    }
    return end;
  }
};

// The bars of one staff of one system as a reading gave them.
struct ReadStaff {
  std::uint32_t system = 0;
  std::uint32_t staff = 0;
  std::vector<Measure> measures;
};

// The staves of a page as a whole-document reading gives them: each staff
// with its system on the page and its place in the system (both from 1, top
// down), its bars in page order. Stretches refused as empty (the clef and
// key before a repeat sign that opens a system) are no bars of the music:
// they are left out and counted in `empty`.
inline std::vector<ReadStaff> page_staves(const PageNotation& page, std::size_t& empty) {
  std::vector<std::size_t> order(page.staves.size());
  for (std::size_t s = 0; s < order.size(); ++s) order[s] = s;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return page.staves[a].top < page.staves[b].top; });
  std::vector<ReadStaff> staves(page.staves.size());
  std::uint32_t system = 0, place = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const bool same = k > 0 && page.staves[order[k]].system == page.staves[order[k - 1]].system;
    place = same ? place + 1 : 1;
    system += same ? 0 : 1;
    staves[order[k]].system = system;
    staves[order[k]].staff = place;
  }
  for (const Measure& m : page.measures) {
    if (m.staff >= staves.size()) continue;
    if (!m.music && m.music.error() == Culprit::Empty) ++empty;
    else staves[m.staff].measures.push_back(m);
  }
  for (ReadStaff& s : staves)
    std::stable_sort(s.measures.begin(), s.measures.end(),
                     [](const Measure& a, const Measure& b) { return a.x0 < b.x0; });
  return staves;
}

struct BarTally {
  std::size_t bars = 0;               // bars of the notes file
  std::size_t right = 0;              // read as expected, or refused with the expected culprit inside the bar
  std::size_t refused = 0;            // refused where music was expected
  std::size_t wrong = 0;              // read with other notes, refused otherwise than expected, or missing
  std::vector<std::string> failures;  // one line per bar not right, and per staff with bars to spare

  BarTally& operator+=(const BarTally& o) {
    bars += o.bars, right += o.right, refused += o.refused, wrong += o.wrong;
    failures.insert(failures.end(), o.failures.begin(), o.failures.end());
    return *this;
  }
};

inline std::string culprit_name(Culprit c) {
  const auto names = json_variant_names(Culprit{});
  const auto i = static_cast<std::size_t>(c);
  return i < names.size() ? std::string(names[i]) : "culprit " + std::to_string(i);
}

inline std::string frac_text(Frac f) {
  const Frac r = reduce_frac(f.num, f.den);
  return r.den == 1 ? std::to_string(r.num) : std::to_string(r.num) + "/" + std::to_string(r.den);
}

namespace bar_tally_detail {

inline std::optional<std::uint32_t> number(std::string_view t) {
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  return static_cast<std::uint32_t>(std::stoul(std::string(t)));
}

inline std::optional<Frac> fraction(std::string_view t) {
  const auto slash = t.find('/');
  const auto num = number(t.substr(0, slash));
  const auto den = slash == std::string_view::npos ? std::optional<std::uint32_t>(1) : number(t.substr(slash + 1));
  if (!num || !den || *den == 0) return std::nullopt;
  return reduce_frac(*num, *den);
}

inline std::optional<Culprit> culprit_named(std::string_view name) {
  const auto names = json_variant_names(Culprit{});
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<Culprit>(i);
  return std::nullopt;
}

struct Key {
  std::uint8_t midi;
  Frac onset;
  Frac dur;
};

inline std::string note_text(std::uint8_t midi, Frac onset, Frac dur) {
  return std::to_string(midi) + " at " + frac_text(onset) + " for " + frac_text(dur);
}

// Pairs the expected notes with read ones, exactly first, then by pitch and
// onset (a wrong duration), then by onset and duration (a wrong pitch); what
// is left is missing or extra. `pairs` receives (expected voice, read voice)
// for each pair that matches exactly.
inline void match_notes(std::string_view what, const std::vector<const ExpectedNote*>& expected,
                        const std::vector<NoteEvent>& read, std::vector<std::string>& out,
                        std::vector<std::pair<std::uint8_t, std::uint8_t>>& pairs) {
  std::vector<bool> used_e(expected.size()), used_r(read.size());
  using frac_ops::same;
  auto pass = [&](auto&& fits, auto&& say) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (used_e[i]) continue;
      for (std::size_t j = 0; j < read.size(); ++j)
        if (!used_r[j] && fits(*expected[i], read[j])) {
          used_e[i] = used_r[j] = true;
          say(*expected[i], read[j]);
          break;
        }
    }
  };
  pass([](const ExpectedNote& e,
          const NoteEvent& r) { return *e.midi == r.midi && same(e.onset, r.onset) && same(e.dur, r.dur); },
       [&](const ExpectedNote& e, const NoteEvent& r) { pairs.emplace_back(e.voice, r.voice); });
  pass([](const ExpectedNote& e, const NoteEvent& r) { return *e.midi == r.midi && same(e.onset, r.onset); },
       [&](const ExpectedNote& e, const NoteEvent& r) {
         out.push_back(std::string(what) + " " + std::to_string(r.midi) + " at " + frac_text(r.onset) + " lasts " +
                       frac_text(r.dur) + ", expected " + frac_text(e.dur));
       });
  pass([](const ExpectedNote& e, const NoteEvent& r) { return same(e.onset, r.onset) && same(e.dur, r.dur); },
       [&](const ExpectedNote& e, const NoteEvent& r) {
         out.push_back(std::string(what) + " at " + frac_text(r.onset) + " is " + std::to_string(r.midi) +
                       ", expected " + std::to_string(*e.midi));
       });
  for (std::size_t i = 0; i < expected.size(); ++i)
    if (!used_e[i])
      out.push_back("missing " + std::string(what) + " " +
                    note_text(*expected[i]->midi, expected[i]->onset, expected[i]->dur));
  for (std::size_t j = 0; j < read.size(); ++j)
    if (!used_r[j])
      out.push_back("extra " + std::string(what) + " " + note_text(read[j].midi, read[j].onset, read[j].dur));
}

// Each expected voice is one read voice and no two share one.
inline void check_voices(const std::vector<std::pair<std::uint8_t, std::uint8_t>>& pairs,
                         std::vector<std::string>& out) {
  std::map<std::uint8_t, std::uint8_t> to_read, to_expected;
  for (const auto& [e, r] : pairs) {
    if (auto [it, fresh] = to_read.emplace(e, r); !fresh && it->second != r)
      out.push_back("voice " + std::to_string(e) + " read as voices " + std::to_string(it->second) + " and " +
                    std::to_string(r));
    if (auto [it, fresh] = to_expected.emplace(r, e); !fresh && it->second != e)
      out.push_back("voices " + std::to_string(it->second) + " and " + std::to_string(e) + " both read as voice " +
                    std::to_string(r));
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

// What differs between the reading of a bar and its expected notes; nothing when it is right.
inline std::vector<std::string> differences(const ExpectedBar& e, const MeasureMusic& m) {
  std::vector<std::string> out;
  if (!frac_ops::same(m.length, e.length()))
    out.push_back("length " + frac_text(m.length) + ", expected " + frac_text(e.length()));
  std::vector<const ExpectedNote*> struck, held, graces;
  for (const ExpectedNote& n : e.notes) {
    if (!n.midi) continue;
    (n.grace() ? graces : n.held ? held : struck).push_back(&n);
  }
  std::vector<std::pair<std::uint8_t, std::uint8_t>> pairs;
  match_notes("note", struck, m.notes, out, pairs);
  match_notes("held note", held, m.held, out, pairs);
  std::vector<std::string> voices;
  check_voices(pairs, voices);
  out.insert(out.end(), voices.begin(), voices.end());
  // Ties into the next bar and grace notes: by pitch and onset.
  auto compare = [&](std::string_view what, std::vector<std::pair<std::uint8_t, Frac>> want,
                     std::vector<std::pair<std::uint8_t, Frac>> got) {
    for (const auto& w : want) {
      auto it = std::find_if(got.begin(), got.end(),
                             [&](const auto& g) { return g.first == w.first && frac_ops::same(g.second, w.second); });
      if (it != got.end()) got.erase(it);
      else out.push_back("missing " + std::string(what) + " " + std::to_string(w.first) + " at " + frac_text(w.second));
    }
    for (const auto& g : got)
      out.push_back("extra " + std::string(what) + " " + std::to_string(g.first) + " at " + frac_text(g.second));
  };
  std::vector<std::pair<std::uint8_t, Frac>> want_out, got_out, want_graces, got_graces;
  for (const ExpectedNote& n : e.notes)
    if (n.midi && n.tied_out) want_out.emplace_back(*n.midi, n.onset);
  for (const NoteEvent& n : m.tied_out) got_out.emplace_back(n.midi, n.onset);
  compare("tie into the next bar", want_out, got_out);
  for (const ExpectedNote* n : graces) want_graces.emplace_back(*n->midi, n->onset);
  for (const Grace& g : m.graces) {
    if (g.note >= m.notes.size()) {
      out.push_back("grace " + std::to_string(g.midi) + " names note " + std::to_string(g.note) + " of " +
                    std::to_string(m.notes.size()));
      continue;
    }
    if (g.after) out.push_back("grace " + std::to_string(g.midi) + " read after its note");
    got_graces.emplace_back(g.midi, m.notes[g.note].onset);
  }
  compare("grace", want_graces, got_graces);
  return out;
}

inline std::string join(const std::vector<std::string>& parts) {
  std::string s;
  for (const std::string& p : parts) s += (s.empty() ? "" : "; ") + p;
  return s;
}

}  // namespace bar_tally_detail

// The bars of a notes file in file order, or the first line that is not
// understood, with its number.
inline Result<std::vector<ExpectedBar>, std::string> parse_expected_bars(std::string_view text) {
  using namespace bar_tally_detail;
  std::vector<ExpectedBar> bars;
  std::istringstream in{std::string(text)};
  std::string line;
  for (std::size_t line_no = 1; std::getline(in, line); ++line_no) {
    auto fail = [&](const std::string& why) {
      return tl::unexpected("line " + std::to_string(line_no) + ": " + why + ": \"" + line + "\"");
    };
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::vector<std::string> f{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    if (f.size() < 4) return fail("too few fields");
    const auto system = number(f[0]), staff = number(f[1]), bar = number(f[2]);
    if (!system || !staff || !bar || *system == 0 || *staff == 0 || *bar == 0)
      return fail("system, staff and bar are counted from 1");
    ExpectedBar* b = bars.empty() ? nullptr : &bars.back();
    if (!b || b->system != *system || b->staff != *staff || b->bar != *bar) {
      for (const ExpectedBar& o : bars)
        if (o.system == *system && o.staff == *staff && o.bar == *bar) return fail("the bar's lines are apart");
      b = &bars.emplace_back(ExpectedBar{*system, *staff, *bar, std::nullopt, {}});
    }
    if (f[3] == "refused") {
      const auto culprit = f.size() == 5 ? culprit_named(f[4]) : std::nullopt;
      if (!culprit) return fail("a refused bar names one culprit");
      if (b->refused || !b->notes.empty()) return fail("a refused bar has this line only");
      b->refused = culprit;
      continue;
    }
    if (f.size() != 8) return fail("a note has 8 fields");
    if (b->refused) return fail("a refused bar has no notes");
    ExpectedNote n;
    const auto voice = number(f[3]), midi = number(f[4]);
    const auto onset = fraction(f[5]), dur = fraction(f[6]);
    if (!voice || *voice == 0 || *voice > 255) return fail("voice");
    if (f[4] != "rest" && (!midi || *midi > 127)) return fail("pitch");
    if (!onset || !dur) return fail("onset or duration");
    if (f[7] != "-" && f[7] != "<" && f[7] != ">" && f[7] != "<>") return fail("tie");
    n.voice = static_cast<std::uint8_t>(*voice);
    if (f[4] != "rest") n.midi = static_cast<std::uint8_t>(*midi);
    n.onset = *onset;
    n.dur = *dur;
    n.held = f[7].find('<') != std::string::npos;
    n.tied_out = f[7].find('>') != std::string::npos;
    if (n.grace() && (!n.midi || n.held || n.tied_out)) return fail("a grace note is a tie-free note");
    b->notes.push_back(n);
  }
  return bars;
}

inline Result<std::vector<ExpectedBar>, std::string> load_expected_bars(const std::string& path) {
  std::ifstream in(path);
  if (!in) return tl::unexpected("cannot read " + path);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto bars = parse_expected_bars(text);
  if (!bars) return tl::unexpected(path + ", " + bars.error());
  return bars;
}

// Compares a reading with the expected bars, bar by bar.
inline BarTally tally_bars(const std::vector<ExpectedBar>& expected, const std::vector<ReadStaff>& read) {
  using namespace bar_tally_detail;
  BarTally t;
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> last_bar;
  for (const ExpectedBar& e : expected) {
    ++t.bars;
    auto& last = last_bar[{e.system, e.staff}];
    last = std::max(last, e.bar);
    const std::string where = "system " + std::to_string(e.system) + " staff " + std::to_string(e.staff) + " bar " +
                              std::to_string(e.bar);
    auto staff = std::find_if(read.begin(), read.end(),
                              [&](const ReadStaff& s) { return s.system == e.system && s.staff == e.staff; });
    if (staff == read.end() || e.bar > staff->measures.size()) {
      ++t.wrong;
      t.failures.push_back(where + ": wrong: not in the reading");
      continue;
    }
    const Measure& measure = staff->measures[e.bar - 1];
    const MeasureOutcome& music = measure.music;
    if (e.refused) {
      const bool inside = !measure.culprit_x || (*measure.culprit_x >= measure.x0 && *measure.culprit_x <= measure.x1);
      if (!music.has_value() && music.error() == *e.refused && inside) {
        ++t.right;
        continue;
      }
      ++t.wrong;
      if (!music && music.error() == *e.refused)
        t.failures.push_back(where + ": wrong: culprit at " + std::to_string(*measure.culprit_x) + ", outside the bar");
      else
        t.failures.push_back(where +
                             ": wrong: " + (music ? std::string("read") : "refused as " + culprit_name(music.error())) +
                             ", expected refused as " + culprit_name(*e.refused));
      continue;
    }
    if (!music) {
      ++t.refused;
      t.failures.push_back(where + ": refused as " + culprit_name(music.error()));
      continue;
    }
    const auto diff = differences(e, *music);
    if (diff.empty()) {
      ++t.right;
    } else {
      ++t.wrong;
      t.failures.push_back(where + ": wrong: " + join(diff));
    }
  }
  for (const ReadStaff& s : read) {
    const auto it = last_bar.find({s.system, s.staff});
    const std::uint32_t want = it == last_bar.end() ? 0 : it->second;
    if (s.measures.size() > want)
      t.failures.push_back("system " + std::to_string(s.system) + " staff " + std::to_string(s.staff) + ": " +
                           std::to_string(s.measures.size()) + " bars read, " + std::to_string(want) + " expected");
  }
  return t;
}

inline std::string tally_text(const BarTally& t) {
  return std::to_string(t.bars) + " bars: " + std::to_string(t.right) + " right, " + std::to_string(t.refused) +
         " refused, " + std::to_string(t.wrong) + " wrong";
}

}  // namespace tolvarine::score_reader::testing
