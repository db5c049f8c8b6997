// The journal of placed files read back at each moment a kill can stop an
// operation: what it tells as left over, and what settling removes.
#include "tolvarine/base/placement_journal.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.hpp"
#include "tolvarine/base/files.hpp"

namespace tolvarine::base {
namespace {

namespace fs = std::filesystem;

class PlacementJournalTest : public TempFolderTest {
 protected:
  static void write(const fs::path& p, std::string_view text) { std::ofstream(p, std::ios::binary) << text; }
};

// Each row stops the placing of one file at one step: the files there, and
// what the journal then says the operation left.
TEST_F(PlacementJournalTest, EachStepOfAPlacingIsToldApart) {
  struct Case {
    const char* moment;
    int steps;  // journal steps taken: 1 temporary, 2 placing, 3 renamed
    bool other_file_at_name;
    std::size_t temporaries, placed;
  };
  const Case cases[] = {
      {"before the temporary is made", 0, false, 0, 0},
      {"after noting the temporary, before making it", 1, false, 0, 0},
      {"with the temporary written", 11, false, 1, 0},
      {"after noting the rename, before it", 2, false, 1, 0},
      {"after noting the rename onto a name another file took", 2, true, 1, 0},
      {"after the rename", 3, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path temporary = dir / ".a.part", final_path = dir / "Score.pdf";
    if (c.other_file_at_name) write(final_path, "the user's");
    {
      auto journal = PlacementJournal::create(dir / "j.journal");
      ASSERT_TRUE(journal);
      if (c.steps >= 1) {
        ASSERT_TRUE(journal->temporary(temporary));
      }
      if (c.steps == 11 || c.steps >= 2) write(temporary, "copy");
      if (c.steps >= 2 && c.steps != 11) {
        ASSERT_TRUE(journal->placing(temporary, final_path));
      }
      if (c.steps == 3) {
        ASSERT_EQ(rename_without_replacing(temporary, final_path), 0);
      }
    }
    auto left = read_placement_journal(dir / "j.journal");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->temporaries.size(), c.temporaries);
    EXPECT_EQ(left->placed.size(), c.placed);
    auto settled = settle_placement_journal(dir / "j.journal", [](const fs::path&) { return false; });
    ASSERT_TRUE(settled);
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_FALSE(fs::exists(dir / "j.journal"));
    EXPECT_EQ(fs::exists(final_path), c.other_file_at_name) << "only what the operation made is removed";
  }
}

// A file the placing found already there with the same content is not the
// operation's: abandoning the temporary keeps the other file.
TEST_F(PlacementJournalTest, AnAbandonedTemporaryLeavesTheNameItTriedAlone) {
  const fs::path temporary = dir / ".a.part", final_path = dir / "Score.pdf";
  {
    auto journal = PlacementJournal::create(dir / "j.journal");
    ASSERT_TRUE(journal);
    ASSERT_TRUE(journal->temporary(temporary));
    write(temporary, "copy");
    ASSERT_TRUE(journal->placing(temporary, final_path));
    write(final_path, "appeared meanwhile");  // the rename then fails
    ASSERT_TRUE(journal->abandoned(temporary));
    fs::remove(temporary);
  }
  ASSERT_TRUE(settle_placement_journal(dir / "j.journal", [](const fs::path&) { return false; }));
  EXPECT_TRUE(fs::exists(final_path));
}

// Settling keeps what is named, removes the rest with what was written beside
// it, and passes over a journal still open; a journal cut short mid-entry is
// read up to the entry before.
TEST_F(PlacementJournalTest, SettlingKeepsWhatIsNamedAndWaitsForAnOpenJournal) {
  const fs::path kept = dir / "Kept.pdf", dropped = dir / "Dropped.pdf";
  auto journal = PlacementJournal::create(dir / "j.journal");
  ASSERT_TRUE(journal);
  for (const fs::path& p : {kept, dropped}) {
    const fs::path temporary = dir / ("." + p.stem().string() + ".part");
    ASSERT_TRUE(journal->temporary(temporary));
    write(temporary, p.string());
    ASSERT_TRUE(journal->placing(temporary, p));
    ASSERT_EQ(rename_without_replacing(temporary, p), 0);
    ASSERT_TRUE(journal->beside(p, dir / (p.stem().string() + ".zelk")));
    write(dir / (p.stem().string() + ".zelk"), "marks");
  }
  auto is_kept = [&](const fs::path& p) { return p == kept; };
  auto busy = settle_placement_journal(dir / "j.journal", is_kept);
  ASSERT_FALSE(busy);
  EXPECT_EQ(busy.error(), kJournalInUse);
  EXPECT_TRUE(fs::exists(dropped));
  journal = PlacementJournal::create(dir / "other.journal");  // the first one closed
  {
    std::ofstream cut(dir / "j.journal", std::ios::binary | std::ios::app);
    cut << "F" << (dir / ".x.part").string();  // a kill in the middle of an entry
  }
  auto settled = settle_placement_journal(dir / "j.journal", is_kept);
  ASSERT_TRUE(settled) << settled.error();
  EXPECT_EQ(*settled, 2u);
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_TRUE(fs::exists(dir / "Kept.zelk"));
  EXPECT_FALSE(fs::exists(dropped));
  EXPECT_FALSE(fs::exists(dir / "Dropped.zelk"));
  EXPECT_FALSE(fs::exists(dir / "j.journal"));
}

}  // namespace
}  // namespace tolvarine::base
