// The score reader's accuracy over a corpus of engraved PDFs: each PDF is
// read page by page and its bars compared with the truth file of the piece it
// was engraved from, then the notes right (pitch, onset and duration), wrong
// (paired with a read note that differs), missing and extra (read, not
// written), the bars read right, right but for their voices, refused, read
// but wrong and not found, and the empty stretches left out are printed per
// engraver and in total.
//
//   score_reader_accuracy [--details] [--pieces] [--levels] [--floors FILE] CORPUS [PDF...]
//
// CORPUS holds the PDFs, named ENGRAVER_PIECE.pdf (ly_, ms_ or abc_; lyh_ and
// msh_ for LilyPond and MuseScore pages whose fonts' names are hidden), beside
// PIECE.truth (written by make_corpus.py); without PDF names every PDF of the
// folder is read. --details prints every bar not read right, and how many
// of each bar's notes are not right. --floors names a
// file of lines "ENGRAVER MIN_NOTES_RIGHT MAX_BARS_READ_WRONG" ("total" for
// the sum, "PIECE" for a piece over all engravers, "ENGRAVER PIECE" for one
// engraver's page of it); the tool exits with 1 when a count falls outside its
// floor. --pieces prints the table per piece too (in the feature corpus, a
// piece is one notation feature), and per engraver and piece. --levels
// prints it per group of pieces (a piece's name up to its last "_": the
// level of a mixed piece, mix1_SEED) and per engraver and group. A PDF in
// which not one note is read is counted as read as nothing. The bars read
// from a key change in doubt (flagged for the user) are counted apart, as
// they were read right (or but for their voices) or wrong; --details lists
// them.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "staff/bar_tally.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace sr = tolvarine::score_reader;
namespace fs = std::filesystem;
using sr::testing::ExpectedBar;
using sr::testing::ExpectedNote;
using sr::testing::ReadStaff;

namespace {

// The bars of every page as the reader's whole-document reading gives
// them: each staff with its system on the page and its place in the system
// (both from 1, top down), its bars in page order. A page that could not be
// read ends the list; its reason is printed. Stretches refused as empty
// are counted in `empty_stretches` and left out.
tolvarine::Result<std::vector<std::vector<ReadStaff>>, std::string> read_document_bars(const std::string& path,
                                                                                       std::size_t& empty_stretches) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return tl::unexpected("cannot read " + path);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto score = sr::open_pdf_document(bytes);
  if (!score) return tl::unexpected(path + " is not a PDF the reader opens");
  const sr::NotationReading reading = sr::read_notation(*score);
  if (reading.unread_page)
    std::cerr << path << ": page " << *reading.unread_page + 1 << " not read: " << reading.unread_reason << "\n";
  std::vector<std::vector<ReadStaff>> pages;
  for (const sr::PageNotation& page : reading.pages) pages.push_back(sr::testing::page_staves(page, empty_stretches));
  return pages;
}

struct Counts {
  std::size_t pages = 0, bars = 0, notes = 0, right = 0, wrong = 0, missing = 0, extra = 0;
  std::size_t bars_right = 0, bars_voices = 0, bars_refused = 0, bars_read_wrong = 0, bars_not_found = 0, empty = 0;
  std::size_t nothing = 0;
  // Bars read from a key change in doubt: right (or but for their voices), wrong.
  std::size_t doubt_right = 0, doubt_wrong = 0;
  Counts& operator+=(const Counts& o) {
    pages += o.pages, bars += o.bars, notes += o.notes, right += o.right, wrong += o.wrong, missing += o.missing;
    extra += o.extra, bars_right += o.bars_right, bars_voices += o.bars_voices, bars_refused += o.bars_refused;
    bars_read_wrong += o.bars_read_wrong, bars_not_found += o.bars_not_found, empty += o.empty;
    nothing += o.nothing;
    doubt_right += o.doubt_right, doubt_wrong += o.doubt_wrong;
    return *this;
  }
};

struct Note {
  std::uint8_t midi;
  sr::Frac onset, dur;
};

// Counts the expected notes read exactly (right) and returns how many of
// them and of the read ones are left unpaired.
std::pair<std::size_t, std::size_t> count_exact(const std::vector<Note>& expected, const std::vector<Note>& read,
                                                Counts& c) {
  c.notes += expected.size();
  std::vector<bool> used(read.size());
  std::size_t left = 0;
  for (const Note& e : expected) {
    std::size_t j = 0;
    while (j < read.size() && (used[j] || read[j].midi != e.midi || !sr::frac_ops::same(read[j].onset, e.onset) ||
                               !sr::frac_ops::same(read[j].dur, e.dur)))
      ++j;
    if (j == read.size()) ++left;
    else used[j] = true, ++c.right;
  }
  return {left, static_cast<std::size_t>(std::count(used.begin(), used.end(), false))};
}

// One bar's notes: struck, held from the bar before, and grace notes (at
// their main note's onset, duration 0).
void count_bar(const ExpectedBar& e, const sr::Measure* m, Counts& c) {
  std::vector<Note> struck, held, graces;
  for (const ExpectedNote& n : e.notes) {
    if (!n.midi) continue;
    (n.grace() ? graces : n.held ? held : struck).push_back({*n.midi, n.onset, n.dur});
  }
  std::vector<Note> got_struck, got_held, got_graces;
  if (m && m->music) {
    const sr::MeasureMusic& music = *m->music;
    for (const sr::NoteEvent& n : music.notes) got_struck.push_back({n.midi, n.onset, n.dur});
    for (const sr::NoteEvent& n : music.held) got_held.push_back({n.midi, n.onset, n.dur});
    for (const sr::Grace& g : music.graces)
      if (g.note < music.notes.size()) got_graces.push_back({g.midi, music.notes[g.note].onset, {0, 1}});
  }
  // What is left over of struck, held and grace notes is paired by count: a
  // note read with another pitch, time, value or tie is wrong, not missing.
  std::size_t left = 0, read_left = 0;
  for (const auto& [want, got] : {std::pair{&struck, &got_struck}, {&held, &got_held}, {&graces, &got_graces}}) {
    const auto [l, r] = count_exact(*want, *got, c);
    left += l, read_left += r;
  }
  const std::size_t wrong = std::min(left, read_left);
  c.wrong += wrong;
  c.missing += left - wrong;
  c.extra += read_left - wrong;
}

// The truth lines of each page, page field dropped, in the notes-file form.
tolvarine::Result<std::map<std::uint32_t, std::vector<ExpectedBar>>, std::string> load_truth(const fs::path& path) {
  std::ifstream in(path);
  if (!in) return tl::unexpected("cannot read " + path.string());
  std::map<std::uint32_t, std::string> texts;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::uint32_t page = 0;
    std::string rest;
    if (!(words >> page) || page == 0) return tl::unexpected(path.string() + ": no page in \"" + line + "\"");
    std::getline(words, rest);
    texts[page] += rest + "\n";
  }
  std::map<std::uint32_t, std::vector<ExpectedBar>> out;
  for (const auto& [page, text] : texts) {
    auto bars = sr::testing::parse_expected_bars(text);
    if (!bars) return tl::unexpected(path.string() + ", page " + std::to_string(page) + ", " + bars.error());
    out[page] = std::move(*bars);
  }
  return out;
}

// What the staff reader made of a refused bar: its items (pitches and
// values) against the bar's length, and the place of its culprit.
std::string refusal_text(std::uint32_t page, const ExpectedBar& e, const sr::Measure& m) {
  using sr::testing::frac_text;
  std::string text = "page " + std::to_string(page) + " system " + std::to_string(e.system) + " staff " +
                     std::to_string(e.staff) + " bar " + std::to_string(e.bar) + ": items";
  sr::Frac sum;
  for (const sr::ReadItem& item : m.items) {
    text += " ";
    for (std::size_t k = 0; k < item.midi.size(); ++k) text += (k ? "," : "") + std::to_string(item.midi[k]);
    text += (item.midi.empty() ? "rest:" : ":") + frac_text(item.dur);
    sum = sr::frac_ops::add(sum, item.dur);
  }
  text += " (" + frac_text(sum) + " of " + frac_text(e.length()) + ")";
  if (m.culprit_x) text += ", culprit at x " + std::to_string(*m.culprit_x);
  return text;
}

const std::map<std::string, std::string>& engravers() {
  static const std::map<std::string, std::string> names = {{"ly", "LilyPond"},
                                                           {"ms", "MuseScore 3"},
                                                           {"abc", "abcm2ps"},
                                                           {"lyh", "LilyPond, font names hidden"},
                                                           {"msh", "MuseScore 3, font names hidden"}};
  return names;
}

std::string percent(std::size_t part, std::size_t whole) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f",
                whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
  return text;
}

void print_table(const std::vector<std::pair<std::string, Counts>>& rows) {
  std::printf("%-44s %5s %5s %6s %6s %6s %7s %6s %7s %8s %6s %7s %8s %10s %9s %6s %7s %11s %11s\n", "engraver", "pages",
              "bars", "notes", "right", "wrong", "missing", "extra", "right%", "bars ok", "bars%", "voices", "refused",
              "read wrong", "not found", "empty", "nothing", "doubt right", "doubt wrong");
  for (const auto& [name, c] : rows)
    std::printf("%-44s %5zu %5zu %6zu %6zu %6zu %7zu %6zu %7s %8zu %6s %7zu %8zu %10zu %9zu %6zu %7zu %11zu %11zu\n",
                name.c_str(), c.pages, c.bars, c.notes, c.right, c.wrong, c.missing, c.extra,
                percent(c.right, c.notes).c_str(), c.bars_right, percent(c.bars_right, c.bars).c_str(), c.bars_voices,
                c.bars_refused, c.bars_read_wrong, c.bars_not_found, c.empty, c.nothing, c.doubt_right, c.doubt_wrong);
}

}  // namespace

int main(int argc, char** argv) {
  bool details = false, pieces = false, levels = false;
  std::string floors;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--details") details = true;
    else if (a == "--pieces") pieces = true;
    else if (a == "--levels") levels = true;
    else if (a == "--floors" && i + 1 < argc) floors = argv[++i];
    else args.push_back(a);
  }
  if (args.empty()) {
    std::cerr << "usage: score_reader_accuracy [--details] [--pieces] [--levels] [--floors FILE] CORPUS [PDF...]\n";
    return 2;
  }
  const fs::path corpus = args[0];
  std::vector<std::string> pdfs(args.begin() + 1, args.end());
  if (pdfs.empty()) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(corpus, ec))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path().filename().string());
    if (ec) {
      std::cerr << "cannot list " << corpus << ": " << ec.message() << "\n";
      return 2;
    }
    std::sort(pdfs.begin(), pdfs.end());
  }
  std::map<std::string, Counts> by_engraver, by_piece, by_page, by_group;
  bool failed = false;
  for (const std::string& pdf : pdfs) {
    const auto underscore = pdf.find('_');
    const auto engraver = underscore == std::string::npos ? engravers().end()
                                                          : engravers().find(pdf.substr(0, underscore));
    if (engraver == engravers().end() || !pdf.ends_with(".pdf")) {
      std::cerr << pdf << ": not named ENGRAVER_PIECE.pdf with ly, ms or abc\n";
      failed = true;
      continue;
    }
    const std::string piece = pdf.substr(underscore + 1, pdf.size() - underscore - 5);
    const auto truth = load_truth(corpus / (piece + ".truth"));
    Counts c;
    const auto read = read_document_bars((corpus / pdf).string(), c.empty);
    if (!truth || !read) {
      std::cerr << pdf << ": " << (!truth ? truth.error() : read.error()) << "\n";
      failed = true;
      continue;
    }
    c.pages = read->size();
    std::vector<std::string> lines, refusals, costs, flagged;
    for (const auto& [page, bars] : *truth) {
      static const std::vector<ReadStaff> none;
      const std::vector<ReadStaff>& staves = page <= read->size() ? (*read)[page - 1] : none;
      const sr::testing::BarTally tally = sr::testing::tally_bars(bars, staves);
      for (const ExpectedBar& e : bars) {
        ++c.bars;
        auto staff = std::find_if(staves.begin(), staves.end(),
                                  [&](const ReadStaff& s) { return s.system == e.system && s.staff == e.staff; });
        const sr::Measure* m = staff != staves.end() && e.bar <= staff->measures.size() ? &staff->measures[e.bar - 1]
                                                                                        : nullptr;
        const std::size_t right_before = c.right, notes_before = c.notes;
        count_bar(e, m, c);
        if (details && c.right - right_before < c.notes - notes_before)
          costs.push_back("page " + std::to_string(page) + " system " + std::to_string(e.system) + " staff " +
                          std::to_string(e.staff) + " bar " + std::to_string(e.bar) + ": " +
                          std::to_string(c.notes - notes_before - (c.right - right_before)) + " of " +
                          std::to_string(c.notes - notes_before) + " notes not right");
        if (!m) ++c.bars_not_found;
        else if (!m->music) {
          ++c.bars_refused;
          if (details && !e.refused) refusals.push_back(refusal_text(page, e, *m));
        } else {
          const auto diff = sr::testing::bar_tally_detail::differences(e, *m->music);
          const bool voices_only = std::all_of(diff.begin(), diff.end(), [](const std::string& d) {
            return d.starts_with("voice ") || d.starts_with("voices ");
          });
          if (diff.empty()) ++c.bars_right;
          else if (voices_only) ++c.bars_voices;
          else ++c.bars_read_wrong;
          if (m->key_in_doubt) ++(diff.empty() || voices_only ? c.doubt_right : c.doubt_wrong);
          if (details && m->key_in_doubt)
            flagged.push_back("page " + std::to_string(page) + " system " + std::to_string(e.system) + " staff " +
                              std::to_string(e.staff) + " bar " + std::to_string(e.bar) + ": read from a key change " +
                              "in doubt, " + (diff.empty() || voices_only ? "right" : "wrong"));
        }
      }
      for (const std::string& f : tally.failures) lines.push_back("page " + std::to_string(page) + " " + f);
    }
    lines.insert(lines.end(), refusals.begin(), refusals.end());
    lines.insert(lines.end(), costs.begin(), costs.end());
    lines.insert(lines.end(), flagged.begin(), flagged.end());
    const bool any_read = std::any_of(read->begin(), read->end(), [](const std::vector<ReadStaff>& page) {
      return std::any_of(page.begin(), page.end(), [](const ReadStaff& staff) {
        return std::any_of(staff.measures.begin(), staff.measures.end(), [](const sr::Measure& m) {
          return m.music && (!m.music->notes.empty() || !m.music->held.empty());
        });
      });
    });
    c.nothing = any_read ? 0 : 1;
    if (details) {
      std::cout << pdf << ": " << c.right << " of " << c.notes << " notes right\n";
      for (const std::string& l : lines) std::cout << "  " << l << "\n";
    }
    by_engraver[engraver->second] += c;
    by_piece[piece] += c;
    by_page[engraver->second + " " + piece] += c;
    const std::string group = piece.substr(0, piece.rfind('_') == std::string::npos ? piece.size() : piece.rfind('_'));
    by_group[group] += c;
    by_group[engraver->second + " " + group] += c;
  }
  std::vector<std::pair<std::string, Counts>> rows;
  Counts total;
  for (const auto& [name, c] : by_engraver) {
    rows.emplace_back(name, c);
    total += c;
  }
  rows.emplace_back("total", total);
  print_table(rows);
  std::vector<std::pair<std::string, Counts>> piece_rows(by_piece.begin(), by_piece.end());
  piece_rows.insert(piece_rows.end(), by_page.begin(), by_page.end());
  if (pieces) {
    std::printf("\n");
    print_table(piece_rows);
  }
  std::vector<std::pair<std::string, Counts>> group_rows(by_group.begin(), by_group.end());
  if (levels) {
    std::printf("\n");
    print_table(group_rows);
  }
  rows.insert(rows.end(), piece_rows.begin(), piece_rows.end());
  rows.insert(rows.end(), group_rows.begin(), group_rows.end());
  if (!floors.empty()) {
    std::ifstream in(floors);
    if (!in) {
      std::cerr << "cannot read " << floors << "\n";
      return 2;
    }
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      // The engraver's name may hold spaces: the last two fields are numbers.
      std::istringstream words(line);
      std::vector<std::string> f{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
      if (f.size() < 3) continue;
      std::string name = f[0];
      for (std::size_t k = 1; k + 2 < f.size(); ++k) name += " " + f[k];
      const std::size_t min_right = std::stoul(f[f.size() - 2]), max_wrong = std::stoul(f.back());
      const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == name; });
      const Counts c = row == rows.end() ? Counts{} : row->second;
      if (c.right < min_right || c.bars_read_wrong + c.bars_not_found > max_wrong) {
        std::cerr << name << ": " << c.right << " notes right (at least " << min_right << " expected), "
                  << c.bars_read_wrong + c.bars_not_found << " bars read wrong (at most " << max_wrong << ")\n";
        failed = true;
      }
    }
  }
  return failed ? 1 : 0;
}
