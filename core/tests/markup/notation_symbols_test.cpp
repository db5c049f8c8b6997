// The notation symbol table: titles and palette groups.

#include <gtest/gtest.h>

#include "tolvarine/core/markup/notation_symbols.hpp"

using namespace tolvarine::core;

TEST(NotationSymbols, TitlesAndGroups) {
  EXPECT_EQ(notation_settings_title(static_cast<NotationSymbol>(10)), "\U0001D110 Notation \u2022 Breath mark");
  EXPECT_EQ(notation_settings_title(NotationSymbol::DynamicMF), "\U0001D110 Notation \u2022 mf \u2013 mezzo forte");
  // Every group of the palette holds a symbol, and no symbol lies outside them.
  bool used[13] = {};
  for (const NotationSymbolInfo& s : notation_symbols()) {
    ASSERT_FALSE(notation_group_name(s.group).empty()) << s.label;
    used[s.group] = true;
  }
  for (bool u : used) EXPECT_TRUE(u);
  EXPECT_EQ(notation_group_name(13), "");
  // A dotted note is its note, a space and the augmentation dot.
  EXPECT_EQ(notation_symbol_info(NotationSymbol::DottedQuarterNoteUp).glyph,
            std::string(notation_symbol_info(NotationSymbol::QuarterNoteUp).glyph) + " \uE1E7");
}
