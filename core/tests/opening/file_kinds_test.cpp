/*
 * Fixes how the extension of a path picks the kind of an opened file and how its file name becomes
 * a document title.
 */
#include "tolvarine/core/opening/file_kinds.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

// Only the last extension counts, so a.png.zelk is an annotation file. What is not recognised
// falls to Pdf: no extension, and tif, though tiff is a picture.
TEST(OpenedFileKind, ByExtensionInAnyCase) {
  struct Case {
    const char* path;
    OpenedFileKind kind;
  } cases[] = {
      {"SCORE.PDF", OpenedFileKind::Pdf},
      {"score.Pdf", OpenedFileKind::Pdf},
      {"score", OpenedFileKind::Pdf},
      {"scan.tif", OpenedFileKind::Pdf},
      {"notes.ZELK", OpenedFileKind::AnnotationFile},
      {"photo.JPEG", OpenedFileKind::Picture},
      {"scan.tiff", OpenedFileKind::Picture},
      {"a.webp", OpenedFileKind::Picture},
      {"a.png.zelk", OpenedFileKind::AnnotationFile},
  };
  for (const auto& c : cases) EXPECT_EQ(opened_file_kind(c.path), c.kind) << c.path;
  EXPECT_TRUE(is_image_extension(" ..PNG "));
  EXPECT_FALSE(is_image_extension("tif"));
}

TEST(DocumentTitle, TrimsTheStem) {
  // Blanks are trimmed at the ends only; the double space inside stays.
  EXPECT_EQ(document_title_from_path("/m/  Moon  River .pdf"), "Moon  River");
  EXPECT_EQ(document_title_from_path("/m/   .pdf"), "Shared document");
  EXPECT_EQ(document_title_from_path(""), "Shared document");
}

}  // namespace
}  // namespace tolvarine::core
