#pragma once
// A note or rest the user placed in a bar, and the patches that insert it
// into the reading and draw it: the head (or rest) with its stem and ledger
// lines, then its flag, its dot and its accidental as glyph patches of their
// own, whose ids are the main id, "+" and the glyph's name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/patch_engine/note_patches.hpp"

namespace tolvarine::core {

// One placed note or rest, kept until applied.
struct BarEdit {
  std::string patch_id;                  // its main patch's id
  std::optional<std::string> stored_id;  // the stored patch it was taken from
  std::uint64_t page = 0;
  std::uint64_t measure = 0;
  std::uint64_t staff = 0;
  std::uint64_t bar = 0;
  Frac onset;
  float x = 0;
  std::int32_t position = 0;  // half staff spaces below the top line, -12..20
  std::uint32_t value = 4;    // 1 whole ... 64
  bool has_alteration = false;
  std::int8_t alteration = 0;
  bool dotted = false;
  bool rest = false;
  friend bool operator==(const BarEdit&, const BarEdit&) = default;
};

// 1/value, or 3/(2 value) dotted, in lowest terms; a value of 0 counts as 1.
Frac edit_duration(std::uint32_t value, bool dotted);

// The patches in the order main, flag, dot, accidental; none when the staff
// or measure is not on the page, the glyph cannot be drawn, the staff has no
// clef we can read (notes only) or the pitch leaves the MIDI range.
std::optional<std::vector<ScorePatch>> insert_note_patches(const score_reader::PageNotation& page, float aspect,
                                                           const BarEdit& edit);

// A glyph patch beside `base`: its id the base's, "+" and `name`; none when
// the glyph cannot be drawn.
std::optional<ScorePatch> companion_glyph_patch(const ScorePatch& base, std::string_view name, PatchOperation operation,
                                                GlyphType glyph, float origin_x, float origin_y, float sx);

}  // namespace tolvarine::core
