// A new bar fixer session and the note names it reads from a setting.
#include "tolvarine/core/bar_fixer/session.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

// Checks the values a new session starts with, and that a setting's text is read as solfège names
// in several spellings and as letters otherwise.
TEST(BarFixerSession, ANewSessionStartsEmptyWithLetterNamesPianoAndNormalSpeed) {
  const BarFixerSession s = new_bar_fixer_session();
  EXPECT_EQ(s.note_names, NoteNames::Letters);
  EXPECT_EQ(s.speed, 1.0f);
  EXPECT_EQ(s.instrument, 1);
  EXPECT_EQ(s.document_kind, 255);
  EXPECT_TRUE(s.undo_stack.empty() && s.redo_stack.empty() && !s.last_snapshot && !s.pending_play);
  struct Case {
    const char* text;
    NoteNames names;
  };
  // Case and outer blanks do not matter, and blanks or underscores may part the syllables. A
  // hyphen may not, so "do-re-mi" falls back to letters like an unknown word.
  for (const Case& c :
       {Case{"doremi", NoteNames::Solfege}, Case{"  Do_Re_Mi ", NoteNames::Solfege},
        Case{"do re mi", NoteNames::Solfege}, Case{"SOLFEGE", NoteNames::Solfege}, Case{"solfège", NoteNames::Solfege},
        Case{"abcd", NoteNames::Letters}, Case{"do-re-mi", NoteNames::Letters}, Case{"", NoteNames::Letters}})
    EXPECT_EQ(parse_note_names(c.text), c.names) << c.text;
}

}  // namespace
}  // namespace tolvarine::core
