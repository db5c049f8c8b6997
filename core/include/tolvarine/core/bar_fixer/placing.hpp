#pragma once
// Placing a note or rest by tapping in the selected bar: the tap's height
// gives its staff position (and so, through the clef and key, its pitch),
// the tap's place among the bar's notes its onset. The placed note is kept
// as an edit and drawn at once through the rebuilt drafts.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::core {

inline constexpr char kBarLengthUnknownMessage[] =
    "Nothing says how long this bar is, so a note cannot be placed in it.";
inline constexpr char kNoClefMessage[] =
    "Nothing on this staff says what a note there would be: it has no clef we can read.";

// The stored patches, less those the session's edits take back (a replaced
// id and every companion of it: the id followed by "+").
std::vector<ScorePatch> stored_patches_in_effect(const BarFixerSession& session, BarFixerHost& host);

// The note a tap at `tap` places in the bar at `location` with note value
// `value` (a denominator; 0 counts as a whole note for its length), among
// the notes the patches already insert into that bar; none when the staff
// is not on the page or nothing says how long the bar is.
std::optional<BarEdit> placed_note_record(const score_reader::PageNotation& page, float aspect,
                                          const BarLocation& location, Point tap, std::uint32_t value, bool dotted,
                                          std::span<const ScorePatch> patches, std::string patch_id);
// The same, as a rest on the nearest line.
std::optional<BarEdit> placed_rest_record(const score_reader::PageNotation& page, float aspect,
                                          const BarLocation& location, Point tap, std::uint32_t value, bool dotted,
                                          std::span<const ScorePatch> patches, std::string patch_id);

// Of the points within `radius` of the tap (x scaled by the aspect), the
// nearest, the earlier of equals; `first` is the first such point.
Point nearest_left_out_head(std::span<const Point> points, Point tap, float aspect, float radius, Point first);
std::optional<Point> first_left_out_head_near(std::span<const Point> points, Point tap, float aspect, float radius);

// Places one note or rest while placing is armed; a bar that cannot take it
// says why in the status message and keeps its edits.
void place_note_at(BarFixerSession& session, BarFixerHost& host, const BarLocation& location, float x, float y);

// The drafted note as the note to sound: its MIDI number, and whether the
// selected bar's own clef is the plain G clef.
void update_drafted_note_info(BarFixerSession& session);

}  // namespace tolvarine::core
