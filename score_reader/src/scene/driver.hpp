#pragma once
// The page loop of a document's reading: each page read in order with the
// context the previous page left, the fixes it made for the previous page
// written there, and after the last page the bar length that most bars share
// given to the bars no time signature was read for.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "scene/context.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader {

// Writes every pending fix into the bar it names on `previous` (the page
// finished before the current one) and empties the list. A fix naming no bar
// of that page, or with no previous page, is dropped.
void apply_pending_bar_fixes(PageNotation* previous, std::vector<PendingBarFix>& fixes);

// Moves the notes of every staff of `previous` that `covered` names by its
// octaves and adds its ottava span, then empties the list: staves a line ran
// on over where the program drew none, known once the next page shows it.
// The notes that `next`'s first bar holds on by ties from such a staff move
// with it.
void cover_last_page_ottavas(PageNotation* previous, std::vector<page::CoveredStaff>& covered, PageNotation* next);

// Gives the two voices to the columns of two whole notes that end a staff of
// the last system of `previous` where the first bar of the staff continuing
// it on `next`, the page after, leads to them (`split_last_whole_dyad`).
void split_whole_dyads_over_page_turn(PageNotation* previous, PageNotation& next);

// The meter consensus over the whole document: the bars of pages whose
// meters are set as text, and elsewhere the bars of staves drawn as paths.
void settle_document_meter(std::vector<PageNotation>& pages);

// Reads `page_count` pages: `read_page` gives a page's reading (none when
// the page cannot be read, which ends the reading there and names the page),
// working on the context it is lent.
NotationReading read_pages(std::size_t page_count,
                           const std::function<std::optional<PageNotation>(std::size_t, ReadingContext&)>& read_page);

}  // namespace tolvarine::score_reader
