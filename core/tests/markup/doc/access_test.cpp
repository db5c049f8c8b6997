// Records by id in view space, references and authors, deletion with side
// maps, echo takes and the erase and take rights.

#include <gtest/gtest.h>

#include "markup/doc/support.hpp"
#include "tolvarine/base/uuid.hpp"
#include "tolvarine/core/markup/doc/access.hpp"

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;
namespace maps = tolvarine::core::markup_maps;
using tolvarine::base::uuid7_millis_from_id;
using V = MarkupVariant;

namespace {

using markup_doc_fixtures::put;
using markup_doc_fixtures::take_id;

// The root maps hold byte values, so a record is encoded before it can be planted. Records planted
// this way skip the store functions and land in the document exactly as given, whatever the view
// rotation.
template <class T>
crdt::Value record_value(const T& r) {
  return crdt::Value::bytes(to_record_bytes(r));
}

// One stored point, (0.2, 0.3), is looked at under each number of quarter turns. One turn takes
// (x, y) to (1 - y, x), which gives (0.7, 0.2); two give (1 - x, 1 - y), or (0.8, 0.7); three give
// (y, 1 - x), or (0.3, 0.8). Loading must apply the turn and storing must take it back.
TEST(MarkupDocAccess, LoadAndStoreInEveryQuarterTurn) {
  struct Case {
    std::uint8_t turns;
    Point view;
  } cases[] = {{0, {0.2f, 0.3f}}, {1, {0.7f, 0.2f}}, {2, {0.8f, 0.7f}}, {3, {0.3f, 0.8f}}};
  for (const auto& c : cases) {
    crdt::Doc doc;
    ZelkStampData stamp = markup_doc_fixtures::keyed_record<ZelkStampData>("zelk-1", 0);
    stamp.pos = {0.2f, 0.3f};
    BarreData barre = markup_doc_fixtures::keyed_record<BarreData>("barre-1", 0);
    barre.start = {0.1f, 0.2f};
    barre.end = {0.6f, 0.2f};
    put(doc, maps::zelk_stamps, stamp.id, record_value(stamp));
    put(doc, maps::barres, barre.id, record_value(barre));
    // The scope object lives to the end of the iteration, so the load and the store run under the
    // same turn. A store under another turn would map the view point back to a different stored
    // point.
    ViewRotationScope scope(c.turns);
    auto loaded = load_zelk_stamp_from_doc(doc, maps::zelk_stamps, "zelk-1");
    ASSERT_TRUE(loaded);
    EXPECT_NEAR(loaded->pos.x, c.view.x, 1e-6f);
    EXPECT_NEAR(loaded->pos.y, c.view.y, 1e-6f);
    store_zelk_stamp_in_doc(doc, maps::zelk_stamps, "zelk-1", *loaded);
    EXPECT_NEAR(loaded->pos.x, c.view.x, 1e-6f);  // the caller's copy stays in view space
    // Decodes the raw bytes without the view conversion, to see what really lies in the document.
    // The lambda also ends its read transaction before the barre is loaded below.
    auto stored = [&] {
      auto txn = doc.read();
      return decode_lenient<ZelkStampData>(*txn.find_map(maps::zelk_stamps)->get(txn, "zelk-1")->as_bytes());
    }();
    EXPECT_NEAR(stored->pos.x, 0.2f, 1e-6f);
    EXPECT_NEAR(stored->pos.y, 0.3f, 1e-6f);
    // Both ends of a barre have to be turned, not just one. At two turns the start's x goes from
    // 0.1 to 0.9 and the end's y from 0.2 to 0.8, and start and end keep their roles.
    if (c.turns == 2) {
      auto b = load_barre_from_doc(doc, maps::barres, "barre-1");
      EXPECT_NEAR(b->start.x, 0.9f, 1e-6f);
      EXPECT_NEAR(b->end.y, 0.8f, 1e-6f);
    }
    // With no turn the round trip must reproduce the record byte for byte. The other turns pass
    // through float subtraction, so they are held only to the 1e-6 tolerance above.
    if (c.turns == 0) {
      auto txn = doc.read();
      EXPECT_EQ(*txn.find_map(maps::zelk_stamps)->get(txn, "zelk-1")->as_bytes(), to_record_bytes(stamp));
    }
  }
}

// A load gives nothing when the map is missing, the value is not bytes or the bytes end too early.
// It still gives the record when stray bytes follow it.
TEST(MarkupDocAccess, LoadMisses) {
  crdt::Doc doc;
  EXPECT_FALSE(load_stroke_from_doc(doc, maps::strokes, "s"));
  // The failed load above must not have created the map as a side effect of looking for it.
  EXPECT_FALSE(doc.read().find_map(maps::strokes));
  // A stroke with nothing in its braced fields is still a record, so loading it must not be
  // mistaken for a miss.
  StrokeData empty{"s", "ana", 0, {}, {}, 1};
  store_stroke_in_doc(doc, maps::strokes, "s", empty);
  EXPECT_EQ(load_stroke_from_doc(doc, maps::strokes, "s"), empty);
  put(doc, maps::strokes, "flag", crdt::Value::boolean(true));
  EXPECT_FALSE(load_stroke_from_doc(doc, maps::strokes, "flag"));
  Bytes cut = to_record_bytes(empty);
  // One byte short makes the whole decode fail. The caller gets no stroke rather than a partly
  // filled one.
  cut.pop_back();
  put(doc, maps::strokes, "cut", crdt::Value::bytes(cut));
  EXPECT_FALSE(load_stroke_from_doc(doc, maps::strokes, "cut"));
  Bytes extra = to_record_bytes(empty);
  // Bytes after the end of the record are ignored, and the loaded stroke equals the one without
  // them.
  extra.push_back(1);
  put(doc, maps::strokes, "extra", crdt::Value::bytes(extra));
  EXPECT_EQ(load_stroke_from_doc(doc, maps::strokes, "extra"), empty);
}

// A reference may name a handle of a guide instead of the guide itself. Start, end, notch and body
// all lead through the same id to one record, and so to one author.
TEST(MarkupDocAccess, AuthorByReference) {
  crdt::Doc doc;
  BarreData barre = markup_doc_fixtures::keyed_record<BarreData>("barre-1", 0);
  put(doc, maps::barres, "barre-1", record_value(barre));
  PianoGuideData guide = markup_doc_fixtures::keyed_record<PianoGuideData>("pg-1", 0);
  guide.author = "bo";
  put(doc, maps::piano_guides, "pg-1", record_value(guide));
  // These two bytes do not decode as a text, so the lookup below finds an entry but can name no
  // author for it.
  put(doc, maps::texts, "bad", crdt::Value::bytes({1, 0}));
  auto txn = doc.read();
  for (auto v : {V::BarreStart, V::BarreEnd, V::Barre}) EXPECT_EQ(markup_author(txn, {v, "barre-1"}), "ana");
  // The extra index 7 is passed with each of the four variants and has no bearing on the author.
  for (auto v : {V::PianoGuideStart, V::PianoGuideEnd, V::PianoGuide, V::PianoGuideNotch})
    EXPECT_EQ(markup_author(txn, {v, "pg-1", 7}), "bo");
  EXPECT_EQ(markup_author(txn, {V::Barre, "gone"}), std::nullopt);
  EXPECT_EQ(markup_author(txn, {V::Text, "bad"}), std::nullopt);
  EXPECT_EQ(markup_author(txn, {V::PianoKeyboard, "k"}), std::nullopt);
  // Asking for the author in a map that was never made must leave it unmade.
  EXPECT_FALSE(txn.find_map(maps::piano_keyboards));
  // The offset is counted in enumerators from the start handle, so these two lines pin the order
  // of the enum: the tape's body lies two places after its start, the hairpin guide's three. An
  // enumerator slipped in between would shift the result.
  EXPECT_EQ(offset_variant(V::MaskingTapeStart, 2), V::MaskingTape);
  EXPECT_EQ(offset_variant(V::HairpinGuideStart, 3), V::HairpinGuide);
  // Ties the count to the last enumerator. When a variant is appended after PianoKeyboard and the
  // count grows, this line has to name the new last one.
  EXPECT_EQ(static_cast<std::size_t>(V::PianoKeyboard) + 1, kMarkupVariantCount);
}

TEST(MarkupDocAccess, IdTimesAndEraseRule) {
  const std::string uuid = "0190a1b2-c3d4-7e5f-8a9b-0123456789ab";
  // The first twelve hex digits of the uuid above with the dash left out, which in a version 7
  // UUID are the 48-bit creation time in milliseconds.
  const std::uint64_t t = 0x0190a1b2c3d4ull;
  // Zero means that no time could be read. A prefix joined by a dash is skipped and upper case is
  // accepted, but an x put straight in front, a version digit of 4 and a uuid missing its first
  // character all give zero. A uuid whose time field is zero looks the same as one without a time.
  struct Case {
    std::string id;
    std::uint64_t millis;
  } ids[] = {{"piano-guide-" + uuid, t},
             {uuid, t},
             {"x" + uuid, 0},
             {"0190A1B2-C3D4-7E5F-8A9B-0123456789AB", t},
             {"0190a1b2-c3d4-4e5f-8a9b-0123456789ab", 0},
             {"00000000-0000-7000-8000-000000000000", 0},
             {uuid.substr(1), 0}};
  for (const auto& c : ids) EXPECT_EQ(uuid7_millis_from_id(c.id), c.millis) << c.id;

  using E = EraseDecision;
  // Your own mark is erased at once. For someone else's, the host is asked to confirm unless muted
  // is set, a guest is refused, and outside a room nothing is held back. A blank name never counts
  // as owning: two equal blanks are refused for a guest and still need confirming for the host.
  // Names are not trimmed, so "me " does not own what "me" drew.
  struct Rule {
    std::string author, user;
    RoomRole role;
    bool muted;
    E decision;
  } rules[] = {
      {"guest", "host", RoomRole::Host, false, E::Confirm}, {"guest", "host", RoomRole::Host, true, E::Erase},
      {"host", "guest", RoomRole::Guest, false, E::Refuse}, {"me", "me", RoomRole::Guest, false, E::Erase},
      {"x", "y", RoomRole::NotInRoom, false, E::Erase},     {" ", " ", RoomRole::Guest, false, E::Refuse},
      {"", "", RoomRole::Host, false, E::Confirm},          {"me", "me ", RoomRole::Guest, false, E::Refuse},
  };
  for (const auto& r : rules) EXPECT_EQ(erase_decision(r.author, r.user, r.role, r.muted), r.decision) << r.author;
}

TEST(MarkupDocAccess, TakeRules) {
  const std::string a = take_id(1000, '1'), b = take_id(2000, '2'), c = take_id(3000, '3');
  // A name that already has a take gets that take's slot, even when three takes are there. Three
  // takes are the limit for a new name, so D is turned away here and finds room when only two are
  // present.
  EXPECT_EQ(take_slot({{a, "A"}, {b, "B"}, {c, "C"}}, "B"), (TakeSlot{TakeSlot::Kind::Replace, b}));
  EXPECT_EQ(take_slot({{a, "A"}, {b, "B"}, {c, "C"}}, "D").kind, TakeSlot::Kind::Full);
  EXPECT_EQ(take_slot({{a, "A"}, {b, "B"}}, "D").kind, TakeSlot::Kind::Free);
  // Both takes carry the same name and the same millisecond. The second in the list is chosen, so
  // list position does not settle the tie; the id made with 4 is taken before the one made with 9.
  const std::string same1 = take_id(5000, '9'), same2 = take_id(5000, '4');
  EXPECT_EQ(take_slot({{same1, "B"}, {same2, "B"}, {c, "C"}}, "B").replace_id, same2);
  // An id without a readable time sorts before one that has a time.
  EXPECT_LT(compare_ids_by_creation("no-time", a), 0);
  EXPECT_LT(compare_ids_by_creation(a, b), 0);

  // The index counts from zero and the label from one. The name is trimmed first, and one that is
  // blank after trimming drops out of the label.
  EXPECT_EQ(take_label(0, "  Ana "), "Ana's Take 1");
  EXPECT_EQ(take_label(2, "   "), "Take 3");
  EXPECT_EQ(normalize_take_note_text(std::string(141, 'x'))->size(), 140u);
  EXPECT_EQ(normalize_take_note_text(" \t "), std::nullopt);
  // Each é takes two bytes in UTF-8. The limit counts characters, so 141 of them are cut to 140,
  // which is 280 bytes; counting bytes would leave half as many and could split a character when
  // the limit is odd.
  std::string accents;
  for (int i = 0; i < 141; ++i) accents += "\xC3\xA9";
  EXPECT_EQ(normalize_take_note_text(accents)->size(), 280u);

  // Deleting is open to the take's own name, to the host and to everyone outside a room. Writing
  // notes on takes is stricter: outside a room it still needs the two names to match.
  EXPECT_TRUE(may_delete_take("ana", "ana", RoomRole::Guest));
  EXPECT_FALSE(may_delete_take("ana", "ana ", RoomRole::Guest));
  EXPECT_TRUE(may_delete_take("x", "y", RoomRole::Host));
  EXPECT_TRUE(may_delete_take("x", "y", RoomRole::NotInRoom));
  EXPECT_FALSE(may_note_takes("x", "y", RoomRole::NotInRoom));
  EXPECT_TRUE(may_note_takes("x", "x", RoomRole::Guest));
  // A take needs review only from someone entitled to note it, and only while it has no note with
  // the first flag set.
  EXPECT_TRUE(take_needs_review("x", "x", RoomRole::Guest, std::nullopt));
  EXPECT_FALSE(take_needs_review("x", "x", RoomRole::Guest, EchoTakeNote{true, std::nullopt}));
  EXPECT_FALSE(take_needs_review("x", "y", RoomRole::Guest, std::nullopt));
  // Pins the encoded size. An empty note is two bytes, and a text of three letters adds eleven,
  // the letters and eight more, so a change to the layout shows up here.
  EXPECT_EQ(to_record_bytes(EchoTakeNote{}).size(), 2u);
  EXPECT_EQ(to_record_bytes(EchoTakeNote{true, "abc"}).size(), 13u);
}

TEST(MarkupDocAccess, TakesInTheDocument) {
  crdt::Doc doc;
  const std::string t1 = take_id(1, '1'), t2 = take_id(2, '2'), t3 = take_id(3, '3');
  put(doc, maps::audio_takes, t1, crdt::Value::bytes(encode_echo_take({"audio-1", "bo", 2.0f, {1}})));
  // The note id "audio-10" begins with "audio-1". Counting and removing by note must therefore
  // compare whole ids; a prefix match would count two takes for the first note and remove both
  // below.
  put(doc, maps::audio_takes, t2, crdt::Value::bytes(encode_echo_take({"audio-10", "bo", 2.0f, {2}})));
  // A text value is no take. The count and the full read both pass over it without failing.
  put(doc, maps::audio_takes, t3, crdt::Value::text("odd"));
  put(doc, maps::audio_take_notes, t1, crdt::Value::bytes(to_record_bytes(EchoTakeNote{true, "ok"})));
  put(doc, maps::audio_take_notes, t3, crdt::Value::bytes(to_record_bytes(EchoTakeNote{})));
  {
    auto txn = doc.read();
    EXPECT_EQ(count_takes_per_note(txn),
              (std::unordered_map<std::string, std::size_t>{{"audio-1", 1}, {"audio-10", 1}}));
    EXPECT_EQ(read_take_note(txn, t1), (EchoTakeNote{true, "ok"}));
    EXPECT_EQ(read_take_note(txn, t2), std::nullopt);
    EXPECT_EQ(read_all_takes(txn).size(), 2u);
  }
  auto txn = doc.write();
  EXPECT_TRUE(take_out_takes_of_note(txn, "audio-2").empty());
  // An entry that is not a take cannot be taken out, and the note filed under its id must stay
  // where it is.
  EXPECT_EQ(take_out_take(txn, t3), std::nullopt);
  EXPECT_TRUE(txn.find_map(maps::audio_take_notes)->contains(txn, t3));
  // The removed take comes back with its id and the encoded bytes of its note, so the caller holds
  // both halves after they have left the document.
  auto removed = take_out_takes_of_note(txn, "audio-1");
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].take_id, t1);
  EXPECT_EQ(removed[0].note, to_record_bytes(EchoTakeNote{true, "ok"}));
  EXPECT_TRUE(txn.find_map(maps::audio_takes)->contains(txn, t2));
  txn.commit();
}

// Ana's note has two takes without a review, from two people, and Bo's has one that is reviewed.
// The cases then vary who is asking and in which role.
TEST(MarkupDocAccess, VoiceNotesWithOpenTakes) {
  crdt::Doc doc;
  const std::string t1 = take_id(1, '1'), t2 = take_id(2, '2'), t3 = take_id(3, '3'), t4 = take_id(4, '4');
  put(doc, maps::audio_takes, t1, crdt::Value::bytes(encode_echo_take({"note-ana", "bo", 1.0f, {1}})));
  put(doc, maps::audio_takes, t2, crdt::Value::bytes(encode_echo_take({"note-ana", "cy", 1.0f, {1}})));
  put(doc, maps::audio_takes, t3, crdt::Value::bytes(encode_echo_take({"note-bo", "ana", 1.0f, {1}})));
  // This take points at a note that is not in the list of notes below. It must not appear for
  // anyone, not even for the host, who sees open takes whoever wrote the note.
  put(doc, maps::audio_takes, t4, crdt::Value::bytes(encode_echo_take({"gone", "ana", 1.0f, {1}})));
  put(doc, maps::audio_take_notes, t3, crdt::Value::bytes(to_record_bytes(EchoTakeNote{true, std::nullopt})));
  // Maps each note's id to its author, the name that the asking user is compared with.
  const std::unordered_map<std::string, std::string> notes{{"note-ana", "ana"}, {"note-bo", "bo"}};
  auto txn = doc.read();
  using Ids = std::vector<std::string>;
  struct Case {
    const char* user;
    RoomRole role;
    Ids open;
  };
  const Case cases[] = {
      {"ana", RoomRole::NotInRoom, {"note-ana"}},  // two open takes, one entry
      {" ana ", RoomRole::NotInRoom, {}},          // the name is compared untrimmed
      {"", RoomRole::Guest, {}},
      {"  ", RoomRole::NotInRoom, {}},
      {"bo", RoomRole::NotInRoom, {}},     // bo's only take is reviewed
      {"", RoomRole::Host, {"note-ana"}},  // the host reviews every note
  };
  for (const Case& c : cases) EXPECT_EQ(voice_notes_with_open_takes(txn, notes, c.user, c.role), c.open) << c.user;
}

// The deletion works on the document and on the in-memory state at once. After each case the two
// have to agree, the owner's entries have to be gone from the listed maps, and one undo has to
// bring back what the undo manager covers.
TEST(MarkupDocAccess, DeleteWithSideMaps) {
  struct Case {
    MarkupKind ref;
    std::vector<std::string_view> emptied;  // maps that lose their entry
    // The value expected from delete_markup, which is true for the comment and false for the other
    // kinds tried here.
    bool comment;
  } cases[] = {
      {{V::BarreEnd, "barres-0"}, {maps::barres}, false},
      {{V::PianoGuideNotch, "piano_guides-0", 1}, {maps::piano_guides}, false},
      {{V::Comment, "comments-0"}, {maps::comments, maps::private_comments, maps::comment_signs}, true},
      {{V::MetricRuler, "metric_rulers-0"},
       {maps::metric_rulers, maps::metric_ruler_rhythms, maps::metric_ruler_beams},
       false},
      {{V::MaskingTapeStart, "masks-0"}, {maps::masks, maps::mask_states}, false},
      {{V::Audio, "audios-0"}, {maps::audios, maps::audio_takes, maps::audio_take_notes}, false},
  };
  for (const auto& c : cases) {
    auto doc = std::make_shared<crdt::Doc>();
    // The references in the cases rely on the ids this builds, each a map name followed by "-0".
    SidecarState state = markup_doc_fixtures::mixed_markup_state(1);
    // Side entries keyed like the owners, and a take of another note.
    state.metric_ruler_rhythms = {{"metric_rulers-0", CustomRhythm{}}};
    state.metric_ruler_beams = {{"metric_rulers-0", BeamOverrides{}}};
    // "audios-01" begins with "audios-0", so a deletion that matched takes by prefix would remove
    // the other note's take as well.
    state.audio_takes = {{"t-own", encode_echo_take({"audios-0", "bo", 1, {}})},
                         {"t-other", encode_echo_take({"audios-01", "bo", 1, {}})}};
    state.audio_take_notes = {{"t-own", to_record_bytes(EchoTakeNote{})}};
    write_markup_doc(state, *doc);
    // Goes straight into the document once the state has been written, because this entry is
    // checked in the map itself at the end.
    put(*doc, maps::mask_states, "masks-0", record_value(MaskStateData{}));
    // Created after the setup has been written, so the deletion is what an undo takes back, not
    // the planting of the records.
    auto undo = new_markup_undo_manager(doc);
    const SidecarState before = read_markup_doc(*doc);
    // The mirror starts as a copy of what the document holds. Any difference found after the
    // deletion then comes from the deletion itself.
    SidecarState mirror = before;
    {
      auto txn = doc->write();
      EXPECT_EQ(delete_markup(txn, mirror, c.ref), c.comment);
      txn.commit();
    }
    SidecarState after = read_markup_doc(*doc);
    EXPECT_TRUE(after == mirror) << int(c.ref.variant);
    auto txn = doc->read();
    for (auto name : c.emptied) {
      // Most side maps are keyed by the owner's id, but the two take maps are keyed by the take's,
      // hence the second key in the test.
      bool any_owned = false;
      txn.find_map(name)->for_each(
          txn, [&](std::string_view key, const crdt::Value&) { any_owned |= key == c.ref.id || key == "t-own"; });
      EXPECT_FALSE(any_owned) << name;
    }
    if (c.ref.variant == V::Audio) {
      EXPECT_TRUE(after.audio_takes.count("t-other"));
    }
    // The read transaction would otherwise last to the end of the iteration, past the point where
    // the write below opens.
    txn.release();
    {  // Twice is harmless, and the undo brings back what is in its scope.
      auto w = doc->write();
      EXPECT_EQ(delete_markup(w, mirror, c.ref), c.comment);
      w.commit();
    }
    // The record and its side entries left in one transaction, so a single undo returns them
    // together.
    ASSERT_TRUE(undo->undo());
    EXPECT_TRUE(read_markup_doc(*doc) == before);
    auto r = doc->read();
    // The mask state is outside the undo's scope and stays gone after its tape has come back. The
    // comparison above does not notice this, so the map is asked directly.
    EXPECT_EQ(r.find_map(maps::mask_states)->contains(r, "masks-0"), c.ref.variant != V::MaskingTapeStart);
  }
  crdt::Doc empty;
  SidecarState s;
  auto txn = empty.write();
  // Deleting from an empty document reports false and creates no map on the way.
  EXPECT_FALSE(delete_markup(txn, s, {V::PianoKeyboard, "k"}));
  EXPECT_FALSE(txn.find_map(maps::piano_keyboards));
  txn.commit();
}

}  // namespace

namespace {

TEST(MarkupDocAccess, ItemUpdatesAreUndoStepsOfTheirOwn) {
  MarkupSession session;
  session.doc = std::make_shared<crdt::Doc>();
  std::int64_t now = 5000;
  // The clock is passed in and stands still at 5000, so steps that were told apart by time alone
  // would run together here.
  session.undo_manager = new_markup_undo_manager(session.doc, [&] { return now; });
  EXPECT_FALSE(get_piano_keyboard_item(session.refs(), "k"));
  // The map exists by now, unlike in the plain load test. What matters is that asking for a
  // missing keyboard added no entry.
  EXPECT_FALSE(session.doc->read().find_map(maps::piano_keyboards)->contains(session.doc->read(), "k"));

  ViewRotationScope scope(2);
  PianoStampData stamp;
  stamp.id = "piano-1";
  stamp.pos = {0.3f, 0.2f};
  update_piano_stamp_item(session.refs(), stamp);
  stamp.size = 40;
  update_piano_stamp_item(session.refs(), stamp);  // the same millisecond, still a step of its own
  // The session's state holds stored space, just as the document does. Under two turns the view
  // point (0.3, 0.2) has become (0.7, 0.8).
  auto stored = session.markup_state.piano_stamps.at("piano-1");
  EXPECT_NEAR(stored.pos.x, 0.7f, 1e-6f);
  EXPECT_NEAR(stored.pos.y, 0.8f, 1e-6f);
  EXPECT_EQ(read_markup_doc(*session.doc).piano_stamps, session.markup_state.piano_stamps);

  PianoKeyboardData keyboard;
  keyboard.id = "kb-1";
  keyboard.pos = {0.3f, 0.2f};
  // The callback receives the record by value and what it returns is what gets kept, as the
  // changed author shows below.
  update_piano_keyboard_item(session.refs(), keyboard, [](PianoKeyboardData k) {
    k.author = "normalised";
    return k;
  });
  // Reading back applies the turn again, so the caller sees the 0.3 it wrote and not the stored
  // 0.7.
  auto back = get_piano_keyboard_item(session.refs(), "kb-1");
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->pos.x, 0.3f, 1e-6f);
  EXPECT_EQ(session.markup_state.piano_keyboards.at("kb-1").author, "normalised");

  // Three updates make three steps: two for the stamp and one for the keyboard. Nothing is left
  // afterwards, so the reads in between added no step.
  for (int steps = 3; steps > 0; --steps) EXPECT_TRUE(session.undo_manager->undo()) << steps;
  EXPECT_FALSE(session.undo_manager->can_undo());
}

}  // namespace
