#pragma once
// The user's corrections of misread bars, applied to the notes of a region
// just read (read_region). The bar fixer and audition turn their score patches
// into these three lists; nothing here is written back into the reading.
//
// Positions are page fractions as in the reading; two positions match when
// both coordinates differ by less than 1e-4.

#include <array>
#include <cstdint>
#include <span>

#include "tolvarine/score_reader/reading/frac.hpp"
#include "tolvarine/score_reader/reading/model.hpp"
#include "tolvarine/score_reader/region/reading.hpp"

namespace tolvarine::score_reader {

// A correction of a note already read.
struct NoteEdit {
  bool has_limit = false;  // also reaches the notes of its line up to limit_x
  float limit_x = 0;
  bool has_new_y = false;  // the head moves to new_y
  float new_y = 0;
  std::uint64_t page = 0;
  float x = 0;
  float y = 0;
  bool has_length = false;  // the note's new duration
  Frac length;
  bool erase = false;
  std::int8_t semitones = 0;
  std::array<std::uint8_t, 2> carried{};  // the bar fixer's own, not read here
  friend bool operator==(const NoteEdit&, const NoteEdit&) = default;
};

// A fraction whose numerator may be negative.
struct SignedFrac {
  std::int32_t num = 0;
  std::uint32_t den = 1;
  friend bool operator==(const SignedFrac&, const SignedFrac&) = default;
};

// A note added by the user.
struct InsertedNote {
  std::uint64_t page = 0;
  std::uint64_t staff = 0;
  SignedFrac onset;  // within its bar
  Frac duration;
  float x = 0;
  float y = 0;
  float anchor_x = 0;  // the left edge of the note's bar
  std::uint8_t pitch = 0;
  friend bool operator==(const InsertedNote&, const InsertedNote&) = default;
};

// A slur or tie drawn between two notes of one staff.
struct SlurEdit {
  std::uint64_t page = 0;
  std::uint64_t staff = 0;
  float from_x = 0;
  float from_y = 0;
  float to_x = 0;
  float to_y = 0;
  friend bool operator==(const SlurEdit&, const SlurEdit&) = default;
};

// Adds the inserted notes, erases, lengthens, re-pitches and moves the notes
// of `region` with the edits of page `page_index` (entries of other pages are
// ignored), then sorts the notes by onset, pitch and staff. Never fails.
void apply_note_patches(std::uint64_t page_index, const PageNotation& page, RegionRead& region,
                        std::span<const NoteEdit> note_edits, std::span<const InsertedNote> inserted_notes);

// Ties two notes or sets the slur flags of the notes under each slur edit of
// page `page_index`. Run after apply_note_patches. Never fails.
void apply_slur_patches(std::uint64_t page_index, RegionRead& region, std::span<const SlurEdit> slur_edits);

}  // namespace tolvarine::score_reader
