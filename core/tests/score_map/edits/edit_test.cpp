// The score map's edits: what each changes, and what each refuses.

#include "tolvarine/core/score_map/edits/edit.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tolvarine::core {
namespace {

using E = ScoreMapEditError;

// Page 3 (the second entry) holds one system of three bands with a header;
// page 0 one system without a header. Page 1 has no entry.
ScoreMap sample() {
  ScoreMap m;
  m.page_count = 4;
  // The ids leave a gap between 1 and 4, so a new instrument's id (5) can be told apart from the
  // count of instruments (3).
  m.instruments = {{0, "Flute", "Fl.", 1}, {1, "Oboe", "", 1}, {4, "Piano", "Pno.", 2}};
  SystemMap a;
  a.bounds = {0.1f, 0.3f, 0.9f, 0.6f};
  a.header = NormRect{0.1f, 0.25f, 0.9f, 0.3f};
  // The bands abut and fill the system: the first starts at bounds.top, each next one where the
  // last ended, and the final one ends at bounds.bottom. The header ends at bounds.top too. The
  // geometry tests expect edits to keep these edges together.
  a.bands = {{0, 0.3f, 0.4f}, {1, 0.4f, 0.5f}, {4, 0.5f, 0.6f}};
  a.markings = {{MarkingKind::tempo, {0.2f, 0.26f, 0.3f, 0.28f}, "Allegro"}};
  // Set on both systems so that a test can see whether an edit clears it.
  a.needs_review = true;
  SystemMap b;
  b.bounds = {0.1f, 0.1f, 0.9f, 0.2f};
  b.bands = {{1, 0.1f, 0.2f}};
  b.needs_review = true;
  // The entries are not in page order, and page 2 has an entry without systems. Edits name the
  // page number, so page 3 is reached through entry 1.
  m.pages = {{0, {b}}, {3, {a}}, {2, {}}};
  return m;
}

// Takes the position in the page list, not the page number, and needs a system there: entry 2 of
// the sample has none until a test adds one. The reference points into m, so the map must outlive
// it.
const SystemMap& system_of(const ScoreMap& m, std::size_t page_entry) { return m.pages[page_entry].systems[0]; }

// Some rows are wrong in two ways and so fix the order of the checks: merging 9 into 9 reports
// MergeIntoSelf although no instrument 9 exists, and assigning instrument 9 on page 1 reports the
// instrument, not the page.
TEST(ApplyScoreMapEdit, Refusals) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    ScoreMapEdit edit;
    E error;
  };
  const Case cases[] = {
      {"a page below the count without an entry", RemoveSystem{1, 0}, E::PageMissing},
      {"the system position past the list", RemoveSystem{3, 1}, E::SystemMissing},
      {"the line below the last band", MoveBandLine{3, 0, 2, 0.55f}, E::BandMissing},
      {"a band line within 0.01 of the band's top", MoveBandLine{3, 0, 0, 0.305f}, E::BadGeometry},
      {"a band line past the lower band's bottom", MoveBandLine{3, 0, 0, 0.495f}, E::BadGeometry},
      {"a band line of NaN", MoveBandLine{3, 0, 0, nan}, E::BadGeometry},
      {"an edge below the page", MoveSystemEdge{3, 0, SystemEdge::Bottom, 1.001f}, E::BadGeometry},
      {"an edge above the page", MoveSystemEdge{0, 0, SystemEdge::Left, -0.001f}, E::BadGeometry},
      {"the top edge at the header's top", MoveSystemEdge{3, 0, SystemEdge::Top, 0.25f}, E::BadGeometry},
      {"the top edge within 0.01 of the first band's bottom", MoveSystemEdge{3, 0, SystemEdge::Top, 0.395f},
       E::BadGeometry},
      {"a system narrower than 0.05", MoveSystemEdge{3, 0, SystemEdge::Right, 0.14f}, E::BadGeometry},
      {"a header lower than 0.005 above the system", SetHeaderTop{3, 0, 0.297f}, E::BadGeometry},
      {"a header above the page", SetHeaderTop{3, 0, -0.01f}, E::BadGeometry},
      {"a split outside the band", SplitBand{3, 0, 1, 0.395f}, E::BadGeometry},
      {"a split of a band that is not there", SplitBand{3, 0, 3, 0.5f}, E::BandMissing},
      {"a name of spaces", AddInstrument{" \t ", "x"}, E::EmptyName},
      {"an empty name before a missing instrument", RenameInstrument{9, "", ""}, E::EmptyName},
      {"renaming a missing instrument", RenameInstrument{9, "Tuba", ""}, E::InstrumentMissing},
      {"merging an instrument into itself", MergeInstruments{9, 9}, E::MergeIntoSelf},
      {"merging a missing instrument", MergeInstruments{0, 9}, E::InstrumentMissing},
      {"merging into a missing instrument", MergeInstruments{9, 0}, E::InstrumentMissing},
      {"assigning a missing instrument, before the page", AssignBand{1, 0, 0, 9}, E::InstrumentMissing},
      {"assigning a band that is not there", AssignBand{3, 0, 5, 0}, E::BandMissing},
      {"removing a marking that is not there", RemoveMarking{3, 0, 1}, E::MarkingMissing},
      {"editing a marking that is not there", EditMarking{0, 0, 0, MarkingKind::other, "x"}, E::MarkingMissing},
  };
  // Each row edits this same map, so no row depends on the one before it.
  const ScoreMap before = sample();
  for (const Case& c : cases) {
    const auto got = apply_score_map_edit(before, c.edit);
    // Stops the test if the edit went through, since error() may only be read when there is no
    // value.
    ASSERT_FALSE(got) << c.what;
    EXPECT_EQ(got.error(), c.error) << c.what;
  }
  // A refused edit must leave its input as it was, compared here with a freshly built sample.
  EXPECT_EQ(before, sample());
  EXPECT_EQ(score_map_edit_message(E::PageMissing), "That system is gone.");
  EXPECT_EQ(score_map_edit_message(E::BadGeometry), "That would cross another line or squeeze a band too thin.");
  EXPECT_EQ(score_map_edit_message(E::EmptyName), "An instrument needs a name.");
}

// Each expected system is the sample's own with only the intended fields changed. The whole system
// is compared, so an edit that touches anything else fails as well.
TEST(ApplyScoreMapEdit, GeometryEdits) {
  struct Case {
    const char* what;
    ScoreMapEdit edit;
    std::size_t page_entry;
    SystemMap expected;  // from the sample's system, changed below
  };
  std::vector<Case> cases;
  const ScoreMap m = sample();
  {
    SystemMap s = system_of(m, 1);
    // One line is two values, the upper band's bottom and the lower band's top; moving just one
    // would open a gap or an overlap.
    s.bands[0].bottom = s.bands[1].top = 0.45f;
    s.needs_review = false;
    cases.push_back({"a band line", MoveBandLine{3, 0, 0, 0.45f}, 1, s});
  }
  {
    SystemMap s = system_of(m, 1);
    // The top edge is stored in three places that have to agree: the system, its first band and
    // the header's bottom.
    s.bounds.top = s.bands[0].top = s.header->bottom = 0.26f;
    s.needs_review = false;
    cases.push_back(
        {"the top edge, the header's bottom following", MoveSystemEdge{3, 0, SystemEdge::Top, 0.26f}, 1, s});
  }
  {
    SystemMap s = system_of(m, 1);
    // Exactly 0.0 is accepted, as 1.0 is for the bottom edge below, while -0.001 and 1.001 are
    // refused above.
    s.bounds.left = s.header->left = 0.0f;
    s.needs_review = false;
    cases.push_back({"the left edge with the header", MoveSystemEdge{3, 0, SystemEdge::Left, 0.0f}, 1, s});
  }
  {
    SystemMap s = system_of(m, 1);
    s.bounds.bottom = s.bands[2].bottom = 1.0f;
    s.needs_review = false;
    cases.push_back({"the bottom edge, header untouched", MoveSystemEdge{3, 0, SystemEdge::Bottom, 1.0f}, 1, s});
  }
  {
    SystemMap s = system_of(m, 0);
    // This system had no header, so the edit makes one: left and right come from the bounds, and
    // its bottom is the system's top at 0.1.
    s.header = NormRect{0.1f, 0.0f, 0.9f, 0.1f};
    s.needs_review = false;
    cases.push_back({"a header from the page's top", SetHeaderTop{0, 0, 0.0f}, 0, s});
  }
  {
    SystemMap s = system_of(m, 1);
    // Band 1 ran from 0.4 to 0.5. Both parts keep its instrument and stay separate although they
    // are neighbours, unlike after a merge.
    s.bands = {{0, 0.3f, 0.4f}, {1, 0.4f, 0.43f}, {1, 0.43f, 0.5f}, {4, 0.5f, 0.6f}};
    s.needs_review = false;
    cases.push_back({"a split band", SplitBand{3, 0, 1, 0.43f}, 1, s});
  }
  {
    SystemMap s = system_of(m, 1);
    // Only the id changes. Bands 0 and 2 now share instrument 0 with another band between them.
    s.bands[2].instrument_id = 0;
    s.needs_review = false;
    cases.push_back({"a band given to another instrument", AssignBand{3, 0, 2, 0}, 1, s});
  }
  for (const Case& c : cases) {
    const auto got = apply_score_map_edit(m, c.edit);
    ASSERT_TRUE(got) << c.what;
    // Exact comparison of floats works because the expected values are the same literals that the
    // edits carry.
    EXPECT_EQ(system_of(*got, c.page_entry), c.expected) << c.what;
    EXPECT_EQ(got->version, m.version);
    EXPECT_EQ(got->page_count, m.page_count);
  }
  // Removing the only system of a page keeps the page's entry, now with an empty list, so the
  // other entries hold their positions.
  const auto removed = apply_score_map_edit(m, RemoveSystem{3, 0});
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->pages.size(), 3u);
  EXPECT_TRUE(removed->pages[1].systems.empty());
}

TEST(ApplyScoreMapEdit, Instruments) {
  ScoreMap m = sample();
  auto added = apply_score_map_edit(m, AddInstrument{"  Cello ", " Vc. "});
  ASSERT_TRUE(added);
  // Both texts are trimmed, the id is one above the largest in use (4 + 1), and the instrument
  // starts with one staff.
  EXPECT_EQ(added->instruments.back(), (Instrument{5, "Cello", "Vc.", 1}));
  ScoreMap empty;
  EXPECT_EQ(apply_score_map_edit(empty, AddInstrument{"Harp", ""})->instruments.back().id, 0);
  // At the largest 16-bit id the next one stays at 65535 instead of wrapping to 0.
  m.instruments[0].id = 65535;
  EXPECT_EQ(apply_score_map_edit(m, AddInstrument{"Harp", ""})->instruments.back().id, 65535);

  auto renamed = apply_score_map_edit(sample(), RenameInstrument{1, " Oboe d'amore ", ""});
  ASSERT_TRUE(renamed);
  // Id and staff count survive a rename, and the name is trimmed as it is when adding.
  EXPECT_EQ(renamed->instruments[1], (Instrument{1, "Oboe d'amore", "", 1}));
}

TEST(ApplyScoreMapEdit, MergingCollapsesNeighbouringBandsEverywhere) {
  ScoreMap m = sample();
  // The sum of 300 is past what the merged instrument can show: the result below stops at 255.
  m.instruments[0].staves = 100;
  m.instruments[1].staves = 200;
  // Another page where two bands of one instrument already stand together.
  SystemMap other;
  other.bounds = {0.1f, 0.7f, 0.9f, 0.9f};
  other.bands = {{4, 0.7f, 0.8f}, {4, 0.8f, 0.9f}};
  m.pages[2].systems = {other};
  const auto got = apply_score_map_edit(m, MergeInstruments{0, 1});
  ASSERT_TRUE(got);
  // The first id of the edit survives with its names; the second leaves the list.
  EXPECT_EQ(got->instruments, (std::vector<Instrument>{{0, "Flute", "Fl.", 255}, {4, "Piano", "Pno.", 2}}));
  // Bands 0.3 to 0.4 and 0.4 to 0.5 both belong to instrument 0 now and become one from 0.3 to
  // 0.5.
  EXPECT_EQ(system_of(*got, 1).bands, (std::vector<Band>{{0, 0.3f, 0.5f}, {4, 0.5f, 0.6f}}));
  EXPECT_EQ(system_of(*got, 0).bands, (std::vector<Band>{{0, 0.1f, 0.2f}}));
  // Instrument 4 took no part in the merge, yet its neighbouring bands collapse too.
  EXPECT_EQ(system_of(*got, 2).bands, (std::vector<Band>{{4, 0.7f, 0.9f}}));
  // A merge leaves the review flag set, unlike the geometry edits above.
  EXPECT_TRUE(system_of(*got, 1).needs_review);
}

TEST(ApplyScoreMapEdit, Markings) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const ScoreMap m = sample();
  struct Case {
    const char* what;
    float mark_top;
    float header_top;
  };
  // On the system of page 0 (top 0.1, no header).
  const Case cases[] = {
      {"a marking above makes the header", 0.05f, 0.05f},
      {"a marking below the system's top: a header of no height", 0.15f, 0.1f},
      {"a marking top of NaN is left out", nan, 0.1f},
  };
  // The new header's top is the higher of the marking's top and the system's top: 0.05 gives 0.05,
  // but 0.15 gives 0.1. A NaN top leaves 0.1, and the marking itself is still added.
  for (const Case& c : cases) {
    const auto got = apply_score_map_edit(
        m, AddMarking{0, 0, MarkingKind::rehearsal, {0.2f, c.mark_top, 0.25f, 0.2f}, " A "});
    ASSERT_TRUE(got) << c.what;
    const SystemMap& s = system_of(*got, 0);
    EXPECT_EQ(s.header, (NormRect{0.1f, c.header_top, 0.9f, 0.1f})) << c.what;
    ASSERT_EQ(s.markings.size(), 1u);
    EXPECT_EQ(s.markings[0].text, " A ") << "added as given";
    EXPECT_TRUE(s.needs_review);
  }
  // A second marking higher up raises the header again; a lower one leaves it.
  auto twice = apply_score_map_edit(m, AddMarking{0, 0, MarkingKind::other, {0.2f, 0.05f, 0.25f, 0.07f}, ""});
  twice = apply_score_map_edit(*twice, AddMarking{0, 0, MarkingKind::other, {0.2f, 0.02f, 0.25f, 0.04f}, ""});
  EXPECT_EQ(system_of(*twice, 0).header->top, 0.02f);
  // 0.08 lies below the header's top of 0.02, so the header must not shrink to the newest marking.
  twice = apply_score_map_edit(*twice, AddMarking{0, 0, MarkingKind::other, {0.2f, 0.08f, 0.25f, 0.09f}, ""});
  EXPECT_EQ(system_of(*twice, 0).header->top, 0.02f);

  const auto edited = apply_score_map_edit(m, EditMarking{3, 0, 0, MarkingKind::other, "  Andante  "});
  ASSERT_TRUE(edited);
  // Editing replaces kind and text but keeps the box, and trims the text, which adding does not.
  EXPECT_EQ(system_of(*edited, 1).markings[0], (Marking{MarkingKind::other, {0.2f, 0.26f, 0.3f, 0.28f}, "Andante"}));
  const auto removed = apply_score_map_edit(m, RemoveMarking{3, 0, 0});
  ASSERT_TRUE(removed);
  EXPECT_TRUE(system_of(*removed, 1).markings.empty());
}

}  // namespace
}  // namespace tolvarine::core
