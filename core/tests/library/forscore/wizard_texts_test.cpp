/*
 * Checks the short texts built for an import: its size, the detection line, the preview chips, the
 * tags typed in, the setlist option and the button label. The imports are filled in by hand, so no
 * file is read. The chips rest on common_item_key, which decides whether a key joins the three
 * counts.
 */
#include "tolvarine/core/library/forscore/wizard_texts.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core::library {
namespace {

ForscoreScore score_in(std::optional<std::string> key) {
  ForscoreScore s;
  s.metadata.key = std::move(key);
  return s;
}

TEST(ForscoreWizardTexts, SizesAtTheMegabyteEdge) {
  // Below 1048576 bytes a size is rounded up to whole KB, so 1025 gives 2 KB and 1048575 gives
  // 1024 KB. From there on it is in MB with one decimal.
  const struct {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 KB"},
      {1, "1 KB"},
      {1024, "1 KB"},
      {1025, "2 KB"},
      {1048575, "1024 KB"},
      {1048576, "1.0 MB"},
      {5 * 1048576 + 524288, "5.5 MB"},
  };
  for (const auto& c : cases) EXPECT_EQ(forscore_size_text(c.bytes), c.text) << c.bytes;
}

TEST(ForscoreWizardTexts, TheDetectionLineAndTheChips) {
  ForscoreImport one;
  one.kind = ForscoreKind::CsvIndexWithPdfs;
  one.source_name = "index.csv";
  one.source_bytes = 2048;
  one.scores = {score_in("Eb major")};
  // The chips take pages and bookmarks from these totals and not from the scores; the one score
  // here has no bookmarks.
  one.page_total = 1;
  one.bookmark_total = 3;
  EXPECT_EQ(forscore_detection_line(one), "Detected: forScore CSV Index \u00b7 2 KB \u00b7 Source: index.csv");
  EXPECT_EQ(forscore_preview_chips(one),
            (std::vector<std::string>{"1 Score", "1 Page", "3 Bookmarks", "Key: Eb major"}));

  // A key is common only when each score has it and all agree; one score without a key is enough
  // to rule it out.
  const struct {
    const char* what;
    std::vector<ForscoreScore> scores;
    std::optional<std::string> key;
  } keys[] = {
      {"no scores", {}, std::nullopt},
      {"the same key", {score_in("C"), score_in("C")}, "C"},
      {"keys that differ", {score_in("C"), score_in("D")}, std::nullopt},
      {"the first without a key", {score_in(std::nullopt), score_in("C")}, std::nullopt},
      {"a later one without a key", {score_in("C"), score_in(std::nullopt)}, std::nullopt},
  };
  for (const auto& c : keys) {
    ForscoreImport i;
    i.scores = c.scores;
    EXPECT_EQ(common_item_key(i), c.key) << c.what;
    // The three counts are shown even at zero, and a common key adds the fourth chip.
    EXPECT_EQ(forscore_preview_chips(i).size(), c.key ? 4u : 3u) << c.what;
  }
  ForscoreImport loose;
  loose.scores = {score_in(std::nullopt), score_in(std::nullopt)};
  EXPECT_EQ(forscore_preview_chips(loose), (std::vector<std::string>{"2 Scores", "0 Pages", "0 Bookmarks"}));
  EXPECT_EQ(forscore_kind_label(ForscoreKind::LoosePdfCollection), "PDF Collection");
}

TEST(ForscoreWizardTexts, TagsAreSplitAtSpacesCommasAndSemicolons) {
  // Leading # signs are removed, and runs of separators or a # standing alone leave no empty tag.
  const struct {
    const char* text;
    std::vector<std::string> tags;
  } cases[] = {
      {" #jazz,,#realbook; swing", {"jazz", "realbook", "swing"}},
      {"#jazz #realbook", {"jazz", "realbook"}},
      {"##  ;, #", {}},
      {"", {}},
      {"caf\u00e9;\u00e9tude", {"caf\u00e9", "\u00e9tude"}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_tag_text(c.text), c.tags) << c.text;
}

TEST(ForscoreWizardTexts, TheSetlistOptionAndTheImportButton) {
  // The name is trimmed when the option is on; when it is off, neither name nor count matters.
  EXPECT_EQ(forscore_setlist_option_text(true, "  Gig ", 1), "\u201cGig\u201d with 1 piece");
  EXPECT_EQ(forscore_setlist_option_text(true, "Gig", 3), "\u201cGig\u201d with 3 pieces");
  EXPECT_EQ(forscore_setlist_option_text(false, "Gig", 3), "Off: the scores go in the library only");
  EXPECT_EQ(forscore_import_button_label(1), "1-Click Import (1 Score)");
  EXPECT_EQ(forscore_import_button_label(0), "1-Click Import (0 Scores)");
}

}  // namespace
}  // namespace tolvarine::core::library
