#pragma once
// What the bar fixer lets the user hear: the selected bar as corrected (with
// the bar before and after it when the session reaches them), and the
// selected note alone, note by note through the bar and on into the next
// bars. Both only prepare the notes; the program plays them.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/bar_fixer/session.hpp"
#include "tolvarine/score_reader/passages/passage.hpp"
#include "tolvarine/score_reader/region/score_note.hpp"

namespace tolvarine::core {

inline constexpr char kNothingToHearMessage[] =
    "Nothing in this bar can be heard yet. Add a note, or turn on the bar before or after to hear it in context.";
inline constexpr char kNoNoteSoundMessage[] = "This note has no sound to play.";

// The notes of a run of bars by onset, the chords as they are drawn (times
// in whole notes), and its length in whole notes.
struct BarPassage {
  std::vector<score_reader::ScoreNote> notes;
  std::vector<score_reader::PassageChord> chords;
  double length = 0;
  friend bool operator==(const BarPassage&, const BarPassage&) = default;
};

// Bars `first` to `last` of the reading with the patches applied (inserted
// notes, edited heads, drawn slurs), as `instrument` sounds them. The reader's
// culprit when the bars cannot be read.
Result<BarPassage, score_reader::Culprit> build_bar_passage(const score_reader::Carried& reading,
                                                            const score_reader::BarTable& table, std::uint64_t first,
                                                            std::uint64_t last, std::span<const ScorePatch> patches,
                                                            std::uint8_t instrument);

// The selected bar's sound with its reached neighbours; forgets the note
// last previewed. None, with a message saying so, when nothing sounds.
std::optional<BarPassage> prepare_bar_preview(BarFixerSession& session, BarFixerHost& host);

// Where a sounding note is drawn: its MIDI numbers, page and head.
struct NoteMark {
  std::vector<std::uint8_t> midi;
  std::uint64_t page = 0;
  float x = 0, y = 0;
  friend bool operator==(const NoteMark&, const NoteMark&) = default;
};

// One note to hear on its own: starting at 0 and lasting at least a
// quarter note (`length` in whole notes).
struct NoteSound {
  std::vector<score_reader::ScoreNote> notes;
  std::vector<NoteMark> marks;
  double length = 0;
  friend bool operator==(const NoteSound&, const NoteSound&) = default;
};

// The played note of `bar` whose head is at `head` (as the page draws it
// after a moved head) with the patches applied; none without one.
std::optional<NoteSound> note_sound(const score_reader::Carried& reading, const score_reader::BarTable& table,
                                    std::uint64_t bar, std::uint64_t page, Point head,
                                    std::span<const ScorePatch> patches, std::uint8_t instrument);

// The sound of the note being placed, else of the selected head.
std::optional<NoteSound> selected_note_sound(const BarFixerSession& session, BarFixerHost& host);

bool same_preview_notes(std::span<const score_reader::ScoreNote> a, std::span<const score_reader::ScoreNote> b);

// "Play this note": the selected note's sound; pressed again on the note it
// just played, the next note is selected and sounds, even one the reader
// left out of a doubtful bar. `moved_page` when that note is on another page
// than the one selected before, `page` being its page.
struct PlayNoteResult {
  std::optional<NoteSound> sound;
  bool moved_page = false;
  std::uint64_t page = 0;
};
PlayNoteResult play_selected_note(BarFixerSession& session, BarFixerHost& host);

}  // namespace tolvarine::core
