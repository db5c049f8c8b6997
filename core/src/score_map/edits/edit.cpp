/*
 * Applies one edit to a score map and returns either a changed copy or an error, leaving the input
 * map as it was. apply_score_map_edit copies the map, then picks a branch by the edit's type, and
 * the branch or its helper changes the copy in place; on failure the copy is dropped, so a caller
 * does not see a half-applied edit. Edits aimed at a system first go through find_system. Moving a
 * line or edge keeps neighbouring bands and the header meeting at one shared value, and clears
 * needs_review once it succeeds.
 */
#include "tolvarine/core/score_map/edits/edit.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/score_map/detection/assembly.hpp"

namespace tolvarine::core {
namespace {

using Error = ScoreMapEditError;

// Least distance between a line and the band lines around it, least width
// of a system and least height of a header zone.
constexpr float kLineMargin = 0.01f;
constexpr float kSystemWidth = 0.05f;
constexpr float kHeaderHeight = 0.005f;

// The page is matched by its index field, while system is a position in that page's list. The
// returned pointer aims into the map's own vectors, so it holds only until something is inserted
// into or erased from them.
Result<SystemMap*, Error> find_system(ScoreMap& map, std::uint32_t page, std::uint32_t system) {
  auto p = std::find_if(map.pages.begin(), map.pages.end(), [&](const PageMap& m) { return m.index == page; });
  if (p == map.pages.end()) return unexpected(Error::PageMissing);
  if (system >= p->systems.size()) return unexpected(Error::SystemMissing);
  return &p->systems[system];
}

// The result points into map.instruments and is null for an unknown id. Adding or erasing
// instruments can leave it dangling.
Instrument* find_instrument(ScoreMap& map, std::uint16_t id) {
  for (auto& i : map.instruments)
    if (i.id == id) return &i;
  return nullptr;
}

std::string trimmed(std::string_view text) { return std::string(base::trim(text)); }

Result<void, Error> move_band_line(SystemMap& s, const MoveBandLine& e) {
  // The last band has no line below it, so with 3 bands only 0 and 1 pass. Adding on the left
  // instead of subtracting from size() keeps an empty list from wrapping around.
  if (std::size_t{e.band} + 1 >= s.bands.size()) return unexpected(Error::BandMissing);
  Band& upper = s.bands[e.band];
  Band& lower = s.bands[e.band + 1];
  // Stated as a negated range so that a NaN, which fails both comparisons, is refused. With an
  // upper top of 0.20 and a lower bottom of 0.40, y may lie from 0.21 to 0.39.
  if (!(upper.top + kLineMargin <= e.y && e.y <= lower.bottom - kLineMargin)) return unexpected(Error::BadGeometry);
  upper.bottom = e.y;
  lower.top = e.y;
  s.needs_review = false;
  return {};
}

// An edge takes along what touches it: the sides move the header's sides, the top moves the first
// band's top and the header's bottom, and the bottom moves the last band's bottom. In each case
// the checks come before the first write, so a refused move changes nothing.
Result<void, Error> move_system_edge(SystemMap& s, const MoveSystemEdge& e) {
  const float v = e.value;
  if (!(v >= 0 && v <= 1)) return unexpected(Error::BadGeometry);
  switch (e.edge) {
    case SystemEdge::Left:
      // With the right edge at 0.90, the left edge may go no further than 0.85.
      if (!(v <= s.bounds.right - kSystemWidth)) return unexpected(Error::BadGeometry);
      s.bounds.left = v;
      if (s.header) s.header->left = v;
      break;
    case SystemEdge::Right:
      if (!(v >= s.bounds.left + kSystemWidth)) return unexpected(Error::BadGeometry);
      s.bounds.right = v;
      if (s.header) s.header->right = v;
      break;
    case SystemEdge::Top:
      if (s.bands.empty()) return unexpected(Error::BandMissing);
      if (!(v <= s.bands.front().bottom - kLineMargin)) return unexpected(Error::BadGeometry);
      if (s.header) {
        // The header's top stays where it is while its bottom follows the system, so a value at or
        // above that top would leave the header empty or upside down.
        if (!(v > s.header->top)) return unexpected(Error::BadGeometry);
        s.header->bottom = v;
      }
      s.bands.front().top = v;
      s.bounds.top = v;
      break;
    case SystemEdge::Bottom:
      if (s.bands.empty()) return unexpected(Error::BandMissing);
      if (!(v >= s.bands.back().top + kLineMargin)) return unexpected(Error::BadGeometry);
      s.bands.back().bottom = v;
      s.bounds.bottom = v;
      break;
  }
  s.needs_review = false;
  return {};
}

Result<void, Error> split_band(SystemMap& s, const SplitBand& e) {
  if (e.band >= s.bands.size()) return unexpected(Error::BandMissing);
  // A copy rather than a reference: the old bottom is needed after it is overwritten, and the
  // insert may move the vector's storage.
  const Band old = s.bands[e.band];
  if (!(old.top + kLineMargin <= e.y && e.y <= old.bottom - kLineMargin)) return unexpected(Error::BadGeometry);
  s.bands[e.band].bottom = e.y;
  // Both halves keep the instrument until one is assigned elsewhere. Splitting 0.2 to 0.4 at 0.3
  // gives 0.2 to 0.3 and 0.3 to 0.4.
  s.bands.insert(s.bands.begin() + e.band + 1, Band{old.instrument_id, e.y, old.bottom});
  s.needs_review = false;
  return {};
}

void add_marking(SystemMap& s, const AddMarking& e) {
  const float from = s.header ? s.header->top : s.bounds.top;
  // fmin leaves out a marking top that is not a number.
  s.header = NormRect{s.bounds.left, std::fmin(from, e.rect.top), s.bounds.right, s.bounds.top};
  s.markings.push_back({e.kind, e.rect, e.text});
}

Result<void, Error> merge_instruments(ScoreMap& map, const MergeInstruments& e) {
  if (e.into == e.from) return unexpected(Error::MergeIntoSelf);
  const Instrument* from = find_instrument(map, e.from);
  if (!from) return unexpected(Error::InstrumentMissing);
  Instrument* into = find_instrument(map, e.into);
  if (!into) return unexpected(Error::InstrumentMissing);
  // Added as int and capped, because the sum may not fit the byte: 200 and 100 give 255 instead of
  // wrapping to 44.
  into->staves = static_cast<std::uint8_t>(std::min(int{into->staves} + int{from->staves}, 255));
  // Both pointers may be stale after this erase, so the staves are summed before it and the loop
  // below works from the ids in the edit.
  std::erase_if(map.instruments, [&](const Instrument& i) { return i.id == e.from; });
  for (auto& page : map.pages)
    for (auto& system : page.systems) {
      // Each band list is rebuilt with the surviving id, and a band that now matches the one
      // before it is folded in by stretching that one down. Merging 2 into 1 turns bands 1, 2, 3
      // into 1, 3, but 1, 3, 2 into 1, 3, 1, since only neighbours join.
      std::vector<Band> joined;
      for (Band b : system.bands) {
        if (b.instrument_id == e.from) b.instrument_id = e.into;
        if (!joined.empty() && joined.back().instrument_id == b.instrument_id) joined.back().bottom = b.bottom;
        else joined.push_back(b);
      }
      system.bands = std::move(joined);
    }
  return {};
}

}  // namespace

std::string_view score_map_edit_message(ScoreMapEditError error) {
  switch (error) {
    case Error::PageMissing:
    case Error::SystemMissing:
    case Error::BandMissing: return "That system is gone.";
    case Error::InstrumentMissing: return "That instrument is gone.";
    case Error::MarkingMissing: return "That marking is gone.";
    case Error::BadGeometry: return "That would cross another line or squeeze a band too thin.";
    case Error::MergeIntoSelf: return "Pick a different instrument to merge with.";
    // Leaves the switch for the return below it, which also gives a value outside the enum some
    // text.
    case Error::EmptyName: break;
  }
  return "An instrument needs a name.";
}

Result<ScoreMap, ScoreMapEditError> apply_score_map_edit(const ScoreMap& map, const ScoreMapEdit& edit) {
  ScoreMap out = map;
  // Looks in the copy, not in the input map, and runs the change only if the system exists; an
  // error from either step is passed on.
  const auto in_system = [&](std::uint32_t page, std::uint32_t system, auto change) -> Result<void, Error> {
    auto s = find_system(out, page, system);
    if (!s) return unexpected(s.error());
    return change(**s);
  };
  const Result<void, Error> done = std::visit(
      [&](const auto& e) -> Result<void, Error> {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, MoveBandLine>) {
          return in_system(e.page, e.system, [&](SystemMap& s) { return move_band_line(s, e); });
        } else if constexpr (std::is_same_v<E, MoveSystemEdge>) {
          return in_system(e.page, e.system, [&](SystemMap& s) { return move_system_edge(s, e); });
        } else if constexpr (std::is_same_v<E, SetHeaderTop>) {
          return in_system(e.page, e.system, [&](SystemMap& s) -> Result<void, Error> {
            if (!(e.top >= 0 && e.top <= s.bounds.top - kHeaderHeight)) return unexpected(Error::BadGeometry);
            s.header = NormRect{s.bounds.left, e.top, s.bounds.right, s.bounds.top};
            s.needs_review = false;
            return {};
          });
        } else if constexpr (std::is_same_v<E, RemoveSystem>) {
          // Called only for its checks. Once it succeeds, the search below must find the page and
          // the erase position is in range.
          if (auto s = find_system(out, e.page, e.system); !s) return unexpected(s.error());
          auto& systems = std::find_if(out.pages.begin(), out.pages.end(), [&](const PageMap& p) {
                            return p.index == e.page;
                          })->systems;
          systems.erase(systems.begin() + e.system);
          return {};
        } else if constexpr (std::is_same_v<E, SplitBand>) {
          return in_system(e.page, e.system, [&](SystemMap& s) { return split_band(s, e); });
        } else if constexpr (std::is_same_v<E, AddInstrument>) {
          std::string name = trimmed(e.name);
          if (name.empty()) return unexpected(Error::EmptyName);
          add_score_instrument(out.instruments, std::move(name), 1);
          // Relies on add_score_instrument having put the new entry last. The abbreviation, unlike
          // the name, may be empty.
          out.instruments.back().abbrev = trimmed(e.abbrev);
          return {};
        } else if constexpr (std::is_same_v<E, RenameInstrument>) {
          std::string name = trimmed(e.name);
          if (name.empty()) return unexpected(Error::EmptyName);
          Instrument* i = find_instrument(out, e.id);
          if (!i) return unexpected(Error::InstrumentMissing);
          i->name = std::move(name);
          i->abbrev = trimmed(e.abbrev);
          return {};
        } else if constexpr (std::is_same_v<E, MergeInstruments>) {
          return merge_instruments(out, e);
        } else if constexpr (std::is_same_v<E, AssignBand>) {
          // Checked first, so a band is not given an id that the instrument list lacks.
          if (!find_instrument(out, e.instrument)) return unexpected(Error::InstrumentMissing);
          return in_system(e.page, e.system, [&](SystemMap& s) -> Result<void, Error> {
            if (e.band >= s.bands.size()) return unexpected(Error::BandMissing);
            s.bands[e.band].instrument_id = e.instrument;
            s.needs_review = false;
            return {};
          });
        } else if constexpr (std::is_same_v<E, AddMarking>) {
          return in_system(e.page, e.system, [&](SystemMap& s) -> Result<void, Error> {
            add_marking(s, e);
            return {};
          });
        } else if constexpr (std::is_same_v<E, RemoveMarking>) {
          return in_system(e.page, e.system, [&](SystemMap& s) -> Result<void, Error> {
            if (e.marking >= s.markings.size()) return unexpected(Error::MarkingMissing);
            // Later markings move down one position, so positions taken before this edit no longer
            // fit. The header keeps its size.
            s.markings.erase(s.markings.begin() + e.marking);
            return {};
          });
        } else {
          // A new edit type without a branch of its own stops the build here.
          static_assert(std::is_same_v<E, EditMarking>);
          return in_system(e.page, e.system, [&](SystemMap& s) -> Result<void, Error> {
            if (e.marking >= s.markings.size()) return unexpected(Error::MarkingMissing);
            s.markings[e.marking].kind = e.kind;
            s.markings[e.marking].text = trimmed(e.text);
            return {};
          });
        }
      },
      edit);
  if (!done) return unexpected(done.error());
  return out;
}

}  // namespace tolvarine::core
