/*
 * Checks in one table that forscore_default_destination returns a chosen folder unchanged and
 * otherwise joins the base folder with a name made fit to be a single path component.
 */
#include "tolvarine/core/library/forscore/destination.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core::library {
namespace {

namespace fs = std::filesystem;

TEST(ForscoreDestination, AChosenFolderStandsElseTheCollectionNamesOne) {
  const fs::path base = "/music/imports";
  // Repeated .pdf endings all go, an empty name falls back to Score, and a slash becomes an
  // underscore so that "a/b" stays one folder directly under base.
  const struct {
    std::optional<fs::path> chosen;
    const char* name;
    fs::path expected;
  } cases[] = {
      {fs::path("/elsewhere/Gig"), "Ignored", "/elsewhere/Gig"},
      {std::nullopt, "Spring Recital", base / "Spring Recital"},
      {std::nullopt, "Etudes.pdf", base / "Etudes"},
      {std::nullopt, "Etudes.pdf.pdf", base / "Etudes"},
      {std::nullopt, "", base / "Score"},
      {std::nullopt, "a/b", base / "a_b"},
  };
  for (const auto& c : cases) EXPECT_EQ(forscore_default_destination(c.chosen, c.name, base), c.expected) << c.name;
}

}  // namespace
}  // namespace tolvarine::core::library
