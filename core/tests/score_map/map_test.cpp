/*
 * Checks the JSON form of a score map in both directions, then its storage as text in a shared
 * document. Two builders supply the data: a small map whose exact text is spelled out as a
 * literal, and a larger one with extreme values, odd characters and loose references. The refusal
 * and version tests derive most of their bad texts from that same literal by swapping one
 * fragment, so a change to field order or number format has to reach the literal, the small
 * builder and the fragments together. The document test runs its transactions one after another,
 * closing one before it opens the next.
 */
#include "tolvarine/core/score_map/map.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::core {
namespace {

// Has to match byte for byte what score_map_to_json writes for one_piano(): no spaces, 1.0 with
// its decimal, an absent header as null, and empty lists and a false needs_review written out, not
// left away.
constexpr const char* kOnePianoText =
    R"({"version":1,"page_count":2,"instruments":[{"id":0,"name":"Piano","abbrev":"","staves":2}],)"
    R"("pages":[{"index":0,"systems":[{"bounds":{"left":0.1,"top":0.2,"right":1.0,"bottom":0.5},"header":null,)"
    R"("bands":[{"instrument_id":0,"top":0.2,"bottom":0.5}],"markings":[],"needs_review":false}]},)"
    R"({"index":1,"systems":[]}]})";

ScoreMap one_piano() {
  ScoreMap m;
  m.page_count = 2;
  m.instruments = {{0, "Piano", "", 2}};
  SystemMap s;
  s.bounds = {0.1f, 0.2f, 1.0f, 0.5f};
  s.bands = {{0, 0.2f, 0.5f}};
  m.pages = {{0, {s}}, {1, {}}};
  return m;
}

// The ends of the ranges, 65535 for an instrument id, 255 for staves and 4294967295 for a page
// index, show that no number is narrowed on the way. Band id 9 names no instrument and its band
// has no height; neither keeps the map from being read back, so the reader does not check such
// relations.
ScoreMap full_map() {
  ScoreMap m;
  m.page_count = 3;
  m.instruments = {{0, "Violín \"I\"", "Vln.\n1", 1}, {7, "Piano", "", 2}, {65535, "", "", 255}};
  SystemMap a;
  a.bounds = {0.05f, 0.1f, 0.95f, 0.45f};
  a.header = NormRect{0.05f, 0.06f, 0.95f, 0.1f};
  a.bands = {{0, 0.1f, 0.2f}, {7, 0.2f, 0.45f}, {9, 0.45f, 0.45f}};
  a.markings = {{MarkingKind::rehearsal, {0.05f, 0.07f, 0.08f, 0.09f}, "A"},
                {MarkingKind::tempo, {0.1f, 0.07f, 0.3f, 0.09f}, "Allegro ♩ = 120"},
                {MarkingKind::measure_number, {0.0f, 0.1f, 0.02f, 0.11f}, "17"},
                {MarkingKind::other, {0.5f, 0.5f, 0.6f, 0.6f}, ""}};
  a.needs_review = true;
  SystemMap b;
  // Coordinates that need enough digits in the text: with six decimals 1e-7 would be written as
  // zero and 0.9999999 as one, and the round trip would no longer compare equal.
  b.bounds = {1e-7f, 0.5f, 0.9999999f, 0.95f};
  m.pages = {{0, {a, b}}, {1, {}}, {4294967295u, {b}}};
  return m;
}

TEST(ScoreMapJson, WritesKeysInFieldOrderCompactly) {
  EXPECT_EQ(score_map_to_json(one_piano()), kOnePianoText);
  EXPECT_EQ(score_map_to_json(ScoreMap{}), R"({"version":1,"page_count":0,"instruments":[],"pages":[]})");
}

TEST(ScoreMapJson, RoundTrip) {
  for (const ScoreMap& m : {ScoreMap{}, one_piano(), full_map()}) {
    const std::string text = score_map_to_json(m);
    auto back = score_map_from_json(text);
    ASSERT_TRUE(back) << score_map_error_text(back.error());
    EXPECT_EQ(*back, m);
    // Writing the map again catches a difference in the text that comparing the two structures
    // would not show.
    EXPECT_EQ(score_map_to_json(*back), text);
  }
}

TEST(ScoreMapJson, OptionalKeysTakeTheirDefaultsAndUnknownKeysAreSkipped) {
  // Keys stand out of field order, unknown ones appear at the levels of map, instrument, system
  // and rectangle, and a whole number such as "right":1 stands for a float. The left-out abbrev,
  // header, needs_review and marking text are the members that have defaults.
  const char* sparse =
      R"({"pages":[{"systems":[{"bands":[],"bounds":{"bottom":0.5,"right":1,"top":0.2,"left":0.1},"x":[{}],)"
      R"("markings":[{"kind":"tempo","rect":{"left":0,"top":0,"right":1,"bottom":1,"z":1}}]}],"index":3,"q":null}],)"
      R"("instruments":[{"name":"Oboe","staves":1,"id":4,"extra":{"a":[1,2]}}],"page_count":9,"version":0,"more":"x"})";
  auto m = score_map_from_json(sparse);
  ASSERT_TRUE(m) << score_map_error_text(m.error());
  // An older version number is kept as read and not raised to the current one.
  EXPECT_EQ(m->version, 0);
  EXPECT_EQ(m->page_count, 9u);
  EXPECT_EQ(m->instruments, (std::vector<Instrument>{{4, "Oboe", "", 1}}));
  ASSERT_EQ(m->pages.size(), 1u);
  EXPECT_EQ(m->pages[0].index, 3u);
  ASSERT_EQ(m->pages[0].systems.size(), 1u);
  const SystemMap& s = m->pages[0].systems[0];
  EXPECT_EQ(s.bounds, (NormRect{0.1f, 0.2f, 1.0f, 0.5f}));
  EXPECT_FALSE(s.header);
  EXPECT_FALSE(s.needs_review);
  EXPECT_EQ(s.markings, (std::vector<Marking>{{MarkingKind::tempo, {0, 0, 1, 1}, ""}}));

  // A header of null reads as none, as a missing one does.
  auto parsed = score_map_from_json(kOnePianoText);
  ASSERT_TRUE(parsed);
  EXPECT_FALSE(parsed->pages[0].systems[0].header);
}

TEST(ScoreMapJson, Refusals) {
  const std::string good = kOnePianoText;
  // Replaces the first occurrence of a fragment in the good text. If the fragment is gone, because
  // the literal changed, the expectation names it before replace throws for the position npos.
  auto with = [&](std::string_view from, std::string_view to) {
    std::string t = good;
    const auto at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return t.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    const char* message;  // a part of the reader's message
  } cases[] = {
      {with(R"("version":1)", R"("version":70000)"), "invalid value"},
      {with(R"("page_count":2)", R"("page_count":-1)"), "invalid value"},
      {with(R"("staves":2)", R"("staves":256)"), "invalid value"},
      {with(R"("staves":2)", R"("staves":2.5)"), "invalid type"},
      {with(R"("version":1,)", ""), "missing field `version`"},
      {with(R"("page_count":2,)", ""), "missing field `page_count`"},
      {with(R"("instrument_id":0,)", ""), "missing field `instrument_id`"},
      {with(R"(,"staves":2)", ""), "missing field `staves`"},
      {with(R"("left":0.1,)", ""), "missing field `left`"},
      {with(R"("index":1,)", ""), "missing field `index`"},
      {with(R"("page_count":2,)", R"("page_count":2,"page_count":2,)"), "duplicate field `page_count`"},
      {with(R"("right":1.0)", R"("right":null)"), "invalid type: null"},
      {with(R"("markings":[])", R"("markings":[{"kind":"lyric","rect":{"left":0,"top":0,"right":1,"bottom":1}}])"),
       "unknown variant `lyric`"},
      {good + "x", "trailing characters"},
      {good.substr(0, good.size() - 1), "EOF"},
      {"[1,2,[],[]]", "trailing characters"},
      {"", "EOF"},
  };
  for (const auto& c : cases) {
    auto m = score_map_from_json(c.text);
    ASSERT_FALSE(m) << c.text;
    // Tells a broken text from a newer version. Version 70000 does not fit the field, whose
    // largest value is 65535, so it counts as an invalid value and not as a version to be refused
    // by number.
    ASSERT_FALSE(m.error().newer_version) << c.text;
    EXPECT_NE(score_map_error_text(m.error()).find(c.message), std::string::npos) << c.text << "\n"
                                                                                  << score_map_error_text(m.error());
  }
  // White space after the closing brace is no trailing text, unlike the "x" in the cases above.
  EXPECT_TRUE(score_map_from_json(good + " \n\t"));
}

TEST(ScoreMapJson, NewerVersionsAreRefusedUnread) {
  std::string v2 = kOnePianoText;
  // 11 is the length of the fragment "version":1 with its quotes.
  v2.replace(v2.find(R"("version":1)"), 11, R"("version":2)");
  // The second text has a wrong type under pages, and that comes before the version. It must still
  // be reported as a newer version, so the version has to be judged before the other members are
  // converted.
  for (const std::string& text : {v2, std::string(R"({"pages":"not a list","version":65535})")}) {
    auto m = score_map_from_json(text);
    ASSERT_FALSE(m);
    ASSERT_TRUE(m.error().newer_version) << text;
  }
  EXPECT_EQ(score_map_from_json(v2).error().newer_version, 2);
  EXPECT_EQ(score_map_error_text(score_map_from_json(v2).error()), "unsupported score map version 2");
}

TEST(ScoreMapJson, NonFiniteCoordinatesNeverReadBack) {
  ScoreMap m = one_piano();
  // JSON has no NaN. The writer puts null in its place, and the reader refuses null for a
  // coordinate, so the damage shows up as a failed read and not as a wrong number.
  m.pages[0].systems[0].bands[0].top = std::numeric_limits<float>::quiet_NaN();
  const std::string text = score_map_to_json(m);
  EXPECT_NE(text.find(R"("top":null)"), std::string::npos);
  EXPECT_FALSE(score_map_from_json(text));
}

TEST(ScoreMapDocument, WriteReadAndRemove) {
  crdt::Doc doc;
  {
    auto txn = doc.read();
    EXPECT_FALSE(read_score_map_text(txn));
  }
  const ScoreMap m = full_map();
  {
    auto txn = doc.write();
    write_score_map_text(txn, &m);
    txn.commit();
  }
  {
    auto txn = doc.read();
    auto text = read_score_map_text(txn);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, score_map_to_json(m));
    EXPECT_EQ(*score_map_from_json(*text), m);
  }
  {
    auto txn = doc.write();
    // A null pointer removes the stored map, after which reading gives nothing, as it did before
    // the first write.
    write_score_map_text(txn, nullptr);
    txn.commit();
  }
  {
    auto txn = doc.read();
    EXPECT_FALSE(read_score_map_text(txn));
  }
  // A value under "map" that is not a text is no map.
  auto root = doc.get_or_create_map(markup_maps::score_map);
  {
    auto txn = doc.write();
    // Uses the same root map and key as the text functions, so the value is found but has the
    // wrong type.
    root.insert(txn, kScoreMapKey, crdt::Value::bytes({1, 2}));
    txn.commit();
  }
  auto txn = doc.read();
  EXPECT_FALSE(read_score_map_text(txn));
}

}  // namespace
}  // namespace tolvarine::core
