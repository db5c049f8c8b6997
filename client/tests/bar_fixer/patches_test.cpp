// The score patches of the open document and the bar fixer's host over the
// application state: ids, id order, damaged entries, one undo step per store,
// the reading handed over and the confirmed sets saved with the settings.
#include <filesystem>

#include "rig.hpp"
#include "tolvarine/base/uuid.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

// The patches are written as b, then a, so that the order of reading cannot be mistaken for the
// order of writing. The second write under patch-a has to leave two entries, not three.
TEST(ScorePatches, AWriteUnderAStoredIdReplacesItAndReadsComeInIdOrder) {
  Rig rig;
  auto b = head_patch("patch-b"), a = head_patch("patch-a"), a2 = head_patch("patch-a", 0.6f);
  // The optional fields are cleared and the glyph type changed, so the comparison below also
  // covers fields that are absent and would show anything left over from the first patch-a.
  a2.measure_index.reset();
  a2.head_center.reset();
  a2.mask.reset();
  a2.glyph_type = core::glyph_type::Rest{16};
  paint::write_score_patch(rig.state, b);
  paint::write_score_patch(rig.state, a);
  // The flag is already set by the two writes above. Clearing it makes the check below speak for
  // the replacing write alone.
  app::record_of<records::PaintState>(rig.state).score_patches_changed = false;
  paint::write_score_patch(rig.state, a2);
  EXPECT_TRUE(app::record_of<records::PaintState>(rig.state).score_patches_changed);
  const auto stored = paint::score_patches_of_document(rig.state);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0], a2) << "the second write under one id wins, read back field by field";
  EXPECT_EQ(stored[1], b);
  ASSERT_EQ(rig.state.document.markup.score_patches.size(), 2u);
  EXPECT_EQ(rig.state.document.markup.score_patches.at("patch-a"), a2);
  // The whole document read again holds the same patches.
  EXPECT_EQ(core::read_markup_doc(*rig.state.document.markup_doc).score_patches,
            rig.state.document.markup.score_patches);
}

TEST(ScorePatches, EntriesThatAreNotPatchesAreLeftOutAndTheOthersKept) {
  Rig rig;
  paint::write_score_patch(rig.state, head_patch("patch-1"));
  {
    // The entries go straight into the shared map, past write_score_patch, to get values there
    // that are no patches: a text and three bytes that do not decode. The block ends the write
    // transaction before the map is read again.
    auto& doc = *rig.state.document.markup_doc;
    auto map = doc.get_or_create_map(core::markup_maps::score_patches);
    auto txn = doc.write();
    (void)map.insert(txn, "patch-0", crdt::Value::text("not bytes"));
    (void)map.insert(txn, "patch-00", crdt::Value::bytes({1, 2, 3}));
  }
  // Both damaged ids sort before patch-1, so a reader that gave up at the first bad entry would
  // return nothing here.
  EXPECT_EQ(rig.stored_ids(), std::vector<std::string>{"patch-1"});
}

TEST(ScorePatches, RemovingAnUnknownIdChangesNothingButStillTellsThePainter) {
  Rig rig;
  paint::write_score_patch(rig.state, head_patch("patch-1"));
  // Cleared so that only the removal below can set it. The painter is told even though no entry
  // goes away.
  app::record_of<records::PaintState>(rig.state).score_patches_changed = false;
  paint::remove_score_patch(rig.state, "patch-9");
  EXPECT_TRUE(app::record_of<records::PaintState>(rig.state).score_patches_changed);
  EXPECT_EQ(rig.stored_ids(), std::vector<std::string>{"patch-1"});
  paint::remove_score_patch(rig.state, "patch-1");
  EXPECT_TRUE(rig.stored_ids().empty());
  EXPECT_TRUE(rig.state.document.markup.score_patches.empty());
}

TEST(ScorePatches, NewIdsAreVersionSevenUuidsThatSortByCreation) {
  const std::string first = paint::new_patch_id(), second = paint::new_patch_id();
  // Searching backwards from position 0 can match only at the start, so this checks the prefix.
  // Its six characters are cut off below to leave the bare UUID.
  ASSERT_EQ(first.rfind("patch-", 0), 0u);
  const std::string uuid = first.substr(6);
  EXPECT_EQ(uuid.size(), 36u);
  auto parsed = base::parse_uuid(uuid);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->to_string(), uuid) << "lower case, hyphenated";
  // Eight digits, a hyphen, four digits and a hyphen come to 14 characters, so index 14 holds the
  // version digit.
  EXPECT_EQ(uuid[14], '7');
  // The order of creation has to survive a plain string comparison, because patches are read back
  // in id order. Both ids are made in immediate succession, the hardest case for a time-based id.
  EXPECT_LT(first, second);
}

TEST(BarFixerHost, EveryStoreIsOneUndoStepOfTheMarkupDocument) {
  Rig rig;
  // Three stores leave two undo steps. The first adds patch-a, the empty one adds no step, and the
  // third removes patch-a and adds patch-b together. Two undos therefore reach the empty document
  // and a third returns false.
  rig.host.store_patches({}, std::vector{head_patch("patch-a")});
  rig.host.store_patches({}, {});
  const std::vector<std::string> remove_a{"patch-a"};
  rig.host.store_patches(remove_a, std::vector{head_patch("patch-b")});
  EXPECT_EQ(rig.stored_ids(), std::vector<std::string>{"patch-b"});
  ASSERT_TRUE(rig.host.undo_document(true));
  EXPECT_EQ(rig.stored_ids(), std::vector<std::string>{"patch-a"}) << "one undo brings A back and takes B out";
  EXPECT_EQ(rig.state.document.markup.score_patches.size(), 1u) << "the decoded patches follow the undo";
  ASSERT_TRUE(rig.host.undo_document(true));
  EXPECT_TRUE(rig.stored_ids().empty());
  EXPECT_FALSE(rig.host.undo_document(true)) << "nothing left to undo";
  // Passing false redoes. The first redo brings back the first store only, so patch-a returns and
  // patch-b does not.
  ASSERT_TRUE(rig.host.undo_document(false));
  EXPECT_EQ(rig.stored_ids(), std::vector<std::string>{"patch-a"});
}

TEST(BarFixerHost, HandsOverTheReadingThePdfAndTheDocumentsKey) {
  Rig rig;
  auto reading = rig.host.current_reading();
  ASSERT_TRUE(reading);
  // Shared pointers compare by address, so equal contents in another object would fail here.
  EXPECT_EQ(reading->reading, score_reading()) << "the same handle, not a copy";
  ASSERT_TRUE(reading->document_key);
  // Once the extras carry a key, that key is the one handed over, and the confirmed sets are
  // identified by the same one. The two must agree for confirmations to belong to the score being
  // read.
  rig.state.document.reading_extras = std::make_shared<const app::ReadingExtras>(app::ReadingExtras{"score-key"});
  EXPECT_EQ(*rig.host.current_reading()->document_key, "score-key");
  EXPECT_EQ(rig.host.confirmation_sets().identity, "score-key");
  EXPECT_EQ(rig.host.document_bytes()->size(), score_bytes().size());

  // Dropping the reading and marking the document as absent is enough for the reading and the
  // bytes both to come back empty.
  rig.state.document.reading.reset();
  rig.state.document.source = app::NoDocument{};
  EXPECT_FALSE(rig.host.current_reading());
  EXPECT_FALSE(rig.host.document_bytes());
}

TEST(BarFixerHost, ConfirmingSavesTheSettingsFileEvenWhenTheSetStaysAsItWas) {
  Rig rig;
  const fs::path file = rig.state.history.path;
  const std::vector<std::string> keys{"bar-1", "bar-2"};
  rig.host.set_confirmed(false, keys, true);
  // The first flag chooses the set, false for bars and true for notes, and the last one adds or
  // takes away the keys. The file is loaded again to show that the change reached the disk and not
  // just the state in memory.
  EXPECT_EQ(rig.state.history.config.audition_confirmed_bars, (std::set<std::string>{"bar-1", "bar-2"}));
  EXPECT_EQ(core::load_history_config(file).config.audition_confirmed_bars,
            rig.state.history.config.audition_confirmed_bars);
  struct Case {
    bool notes, confirmed;
    std::set<std::string> bars, notes_set;
  };
  // The cases run on one rig and build on each other. The first confirms bars that are already
  // confirmed and the second takes notes out of an empty set, so neither changes anything. The
  // third fills the notes and the fourth empties the bars.
  for (const Case& c :
       {Case{false, true, {"bar-1", "bar-2"}, {}}, Case{true, false, {"bar-1", "bar-2"}, {}},
        Case{true, true, {"bar-1", "bar-2"}, {"bar-1", "bar-2"}}, Case{false, false, {}, {"bar-1", "bar-2"}}}) {
    // With the file deleted before each call, its existence afterwards can come only from a new
    // save.
    fs::remove(file);
    rig.host.set_confirmed(c.notes, keys, c.confirmed);
    EXPECT_TRUE(fs::exists(file)) << "saved at once";
    EXPECT_EQ(rig.state.history.config.audition_confirmed_bars, c.bars);
    EXPECT_EQ(rig.state.history.config.audition_confirmed_notes, c.notes_set);
  }
  auto sets = rig.host.confirmation_sets();
  // The addresses are compared because the host hands out a reference. A copy would go stale at
  // the next confirmation.
  EXPECT_EQ(&sets.notes, &rig.state.history.config.audition_confirmed_notes) << "the settings' own set";
}

TEST(BarFixerHost, ANoteSelectionResetsTheBarsPlaybackMarkAndANewBarItsProgress) {
  Rig rig;
  auto& record = app::record_of<bar_fixer::BarFixerRecord>(rig.state);
  // Both fields start away from zero so that a reset shows. Passing false clears the playback mark
  // and keeps the progress, while passing true clears the progress too.
  record.bar_playback_mark = 2.0f;
  record.bar_progress = {1.0f, 4.0f};
  rig.host.reset_bar_fixer_cache(false);
  EXPECT_EQ(record.bar_playback_mark, 0.0f);
  EXPECT_EQ(record.bar_progress, (std::pair{1.0f, 4.0f}));
  rig.host.reset_bar_fixer_cache(true);
  EXPECT_EQ(record.bar_progress, (std::pair{0.0f, 0.0f}));
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
