/*
 * Works out which usage tips to offer for a tool or for a whole context, and whether a user has
 * seen them all. A context is turned into a list of tool numbers, the general tools are added at
 * its end, and the tips of those tools are merged in order without repeats. Contexts 0 to 4 have
 * fixed tool lists, so their merged tips are built once and kept; context 5 takes its tools from
 * the caller and is merged again on each call. A tip has no id: its full text is its key.
 */
#include "tolvarine/client/chrome/tips.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>

namespace tolvarine::client::chrome {
namespace {

// The tips of each tool, in order. Tools that share a list share one row.
struct ToolTips {
  // Both lists only point at arrays the compiler lays out with the table. Those arrays live as
  // long as the static table does, which is what lets tips_of_tool hand out a view of a row.
  std::initializer_list<std::uint8_t> tools;
  std::initializer_list<const char*> tips;
};
// Each tool number from 0 to 39 stands in exactly one row. The lookup stops at the first row
// holding the number, so a number added to a second row would have no effect there. Since tips are
// told apart by text, a tip meant to be shared between rows must be spelled the same in each, or a
// merged list shows both wordings. Rewording a tip also makes it unseen again for anyone whose
// seen set holds the old text.
const ToolTips kToolTips[] = {
    {{0},
     {
         "💡 Scroll with the mouse wheel or trackpad to move through the score.",
         "💡 Hold Ctrl and scroll the mouse wheel to zoom in and out smoothly.",
         "💡 Press Ctrl+0 to reset the document zoom to 100%.",
         "💡 Moving your mouse across the score broadcasts your live cursor position and name to everyone in the room.",
         "💡 Use 'Mine Only' in the View menu to focus on your own annotations during rehearsals.",
         "💡 Pick a tool from the tool rail to start annotating the score.",
         "💡 Right-click a bar to open the Bar Fixer and repair unread or doubtful notes in it.",
         "💡 Press Ctrl+R to go back to the tool you used before; press it again to return.",
     }},
    {{1},
     {
         "💡 Click once without dragging to place a round dot: a staccato, a fingering dot or a dab on a note.",
         "💡 A dot is as wide as the stroke: pick a thicker width for a bolder dot.",
         "💡 Turn on Straight Line in this bar to rule a straight stroke; hold Shift to snap it to 45°.",
         "💡 Right-click a bar to open the Bar Fixer and repair unread or doubtful notes in it.",
         "💡 Press Ctrl+R to go back to the tool you used before; press it again to return.",
     }},
    {{2, 4, 5, 6, 8, 12, 13, 14, 16, 17, 21, 22, 23, 25, 26, 27},
     {
         "💡 Right-click a bar to open the Bar Fixer and repair unread or doubtful notes in it.",
         "💡 Ctrl+Z undoes the last mark; Ctrl+Shift+Z brings it back.",
         "💡 Press 1 to 9 to pick a notation from the Notation Toolbar, then click the score to stamp it.",
         "💡 Closed the Notation Toolbar? Middle-click the page to bring it back.",
         "💡 Press Ctrl+R to go back to the tool you used before; press it again to return.",
     }},
    {{3},
     {
         "💡 Click and drag across drawn ink strokes to erase them cleanly as you go.",
         "💡 Click a stamp, a text box or a diagram to delete it outright.",
         "💡 Erased the wrong thing? Ctrl+Z puts it straight back.",
     }},
    {{7},
     {
         "💡 Click any annotation to select it, then drag it to move it or drag a handle to resize it.",
         "💡 Select an annotation and its colour, size and notation settings appear in this bar, ready to change.",
         "💡 Double-click any fretboard diagram to re-open the interactive chord grid editor.",
         "💡 Press Escape to clear the selection and put these settings away.",
     }},
    {{9, 10, 11},
     {
         "💡 Click beside a note to stamp the armed mark; a right-click stamps an X instead.",
         "💡 Ctrl+Z undoes the last mark; Ctrl+Shift+Z brings it back.",
     }},
    {{15},
     {
         "💡 Press 1 to 9 to pick a notation from the Notation Toolbar, then click the score to stamp it.",
         "💡 After a stamp from the Notation Toolbar, your previous tool comes back by itself; Esc gives it back "
         "without stamping.",
         "💡 Click the plus on the Notation Toolbar to choose which notations it holds, up to nine.",
         "💡 Drag a notation along the Notation Toolbar to rearrange it; drag the dotted grip to move the whole bar.",
         "💡 Closed the Notation Toolbar? Middle-click the page to bring it back, or use View ▸ Notation Toolbar.",
         "💡 Click a notation under Recent in this bar to hold it: every click on the score stamps it, no palette. Esc "
         "lets go.",
         "💡 Double-click a notation on the score to change it to another mark.",
         "💡 Press Ctrl+R to go back to the tool you used before; press it again to return.",
     }},
    {{18},
     {
         "💡 Drag across a passage to draw it: pick < crescendo, > decrescendo or an arrow on the bar first.",
         "💡 Click a hairpin to select it, then drag a jaw tip to open it wider, an end to re-aim it, or its line to "
         "move it.",
     }},
    {{19},
     {
         "💡 Click over a bar to stamp the chord on the bar; a quick chip (Maj, Min, Dom7, 7th, Phryg) changes it "
         "first.",
         "💡 Click a chord, or Double-click it with the Mover, to open it in the builder: every change rewrites it in "
         "place.",
         "💡 Select a chord and press Play to hear it. In a room you lead, the chip beside Play sends it to everyone.",
     }},
    {{20},
     {
         "💡 Click on blank page to place a staff, or Drag to make it as long as you like. Click on the staff to write "
         "the armed note.",
         "💡 Click a note to select it: the card moves it up or down, earlier or later, or deletes it. Chord stacks "
         "heads on one note.",
         "💡 Drag the staff's grips to move, lengthen or scale it. Press Play to hear it at the metronome's tempo.",
     }},
    {{24},
     {
         "💡 Double-click over a note to place an Up-Bow; double-click a bow mark to flip it.",
         "💡 A single click places the armed bow mark; a click on a bow mark turns it the other way.",
         "💡 Right-click a bar to open the Bar Fixer and repair unread or doubtful notes in it.",
     }},
    {{28},
     {
         "💡 Drag from the note a finger leaves to the note it lands on to draw a shift guide.",
         "💡 Dashed is a clean technical shift; Wavy is a portamento the audience should hear.",
         "💡 Turn on the ghost note to show where the old finger arrives before the new one drops.",
     }},
    {{29},
     {
         "💡 Drag across a phrase to lay a bow division ruler along it; a click lays a short one.",
         "💡 Pick how much bow the phrase spends, and where the bow meets the string: Tasto, Ord. or Pont.",
         "💡 Ticks split the lane into equal parts of the bow, one per beat or note group.",
     }},
    {{30},
     {
         "💡 Click the score to drop a fingerboard diagram in the armed pattern, then tap its grid to place fingers.",
         "💡 Tap beside two touching fingers to bracket the half step; tap a finger again for the next one.",
         "💡 Double-click a diagram, or use Edit Grid, to change a pattern already on the page.",
     }},
    {{31},
     {
         "💡 Click a note to mark a harmonic: a natural ◊ on an open string, or an artificial one on a stopped note.",
         "💡 Touch 4th sounds two octaves above the stopped note; turn on Sounding pitch to print it.",
     }},
    {{32},
     {
         "💡 Press beside a note and drag toward a finger on the dial: 1–5, R1–R5 or L1–L5. Release to stamp it.",
         "💡 A quick tap stamps the last finger you picked again; R and L numbers come in their hand's colour.",
         "💡 ( ) brackets the number as an editor's suggestion rather than the composer's.",
     }},
    {{33},
     {
         "💡 Drag from the first finger's note to the second's; the dial opens where you let go. Drag toward 5–4, 1–2, "
         "thumb under (1_) or a crossing (3^).",
         "💡 A tap in the dial's middle, or a press anywhere else, keeps the last mark you picked.",
     }},
    {{34},
     {
         "💡 Drag under the bars the pedal holds: a hook down, the line, a hook up. A click places one a fifth of the "
         "page wide.",
         "💡 Click the line where the pedal changes to add a notch; drag a notch to move it, click it to remove it.",
     }},
    {{35},
     {
         "💡 Press under a note and drag toward Ped., *, U.C., T.C. or Sost. on the dial; release to stamp it. A tap "
         "repeats the last one.",
         "💡 Click a Ped. again to turn it into its release, and a U.C. into a T.C.",
     }},
    {{36},
     {
         "💡 Drag along the notes one hand takes; on the dial pick RH or LH for a bracket, Up or Down for a clef "
         "crossing, or Split.",
         "💡 A clef crossing's arrow points up or down whichever way you dragged; a tap in the dial's middle keeps the "
         "last mark.",
     }},
    {{37},
     {
         "💡 Press over a note and drag to a wedge: Drop for arm weight, Lift for a wrist lift, Roll for a drop-roll, "
         "Cant. to sing the top voice.",
         "💡 A quick tap places the last touch mark again.",
     }},
    {{38},
     {
         "💡 Press where the diagram goes and drag to a hand shape: five-finger, a triad or its inversions, or an "
         "octave.",
         "💡 Edit Keys (or a double-click on a diagram) opens its keys: click one for the thumb, again for the next "
         "finger.",
     }},
    {{39},
     {
         "💡 Drag from the chord to a numeral, and on out to a figure to add its inversion: V then 6/5 is V six-five.",
         "💡 The Voice chip marks which voice should sing over the others; a tap repeats the last numeral.",
     }},
};

// Added to every context, after its own tools. Numbers may also occur in a context's list, as 3
// does in the first row below, because the merge drops repeated tips.
const std::uint8_t kGeneralTools[] = {23, 1, 2, 3, 4, 6, 7, 8};
// Indexed by context number, 0 to 4. The order inside a row is the order in which tips come out,
// so the tools that matter most to a context belong at the front. The row count must agree with
// the fives in fixed_context_tips: the guard, the array size and the loop bound.
const std::initializer_list<std::uint8_t> kContextTools[] = {
    {3, 22},
    {12, 13, 15, 16, 17, 18, 19, 20, 21},
    {24, 29, 27, 12, 25, 26, 28, 30, 31, 13, 18, 15, 16, 17, 19, 20, 21},
    {5, 12, 13, 18, 10, 9, 11, 15, 16, 17, 14, 19, 20, 21},
    {32, 33, 36, 38, 34, 35, 37, 12, 18, 39, 13, 15, 16, 17, 19, 20, 21},
};

// The given tools come first, so their tips lead the merged list. Repeated numbers are left in;
// union_of_tool_tips deals with them.
std::vector<std::uint8_t> with_general_tools(std::span<const std::uint8_t> tools) {
  std::vector<std::uint8_t> all(tools.begin(), tools.end());
  all.insert(all.end(), std::begin(kGeneralTools), std::end(kGeneralTools));
  return all;
}

}  // namespace

// The span points into the static table, so it stays valid and the caller need not copy it.
std::span<const char* const> tips_of_tool(std::uint8_t tool) {
  for (const auto& row : kToolTips)
    if (std::find(row.tools.begin(), row.tools.end(), tool) != row.tools.end())
      return {row.tips.begin(), row.tips.size()};
  // A tool without a row gets an empty span, which adds nothing to a merge, so callers need no
  // check of their own.
  return {};
}

// Keeps the first occurrence of each text and the order of the tools. Tools 2 and 4 share a row,
// so together they give its five tips, not ten. The search compares contents, not pointers, so
// equal texts from different rows also merge. It scans the whole result for every tip, which is
// fine for lists this short.
std::vector<std::string> union_of_tool_tips(std::span<const std::uint8_t> tools) {
  std::vector<std::string> out;
  for (auto tool : tools)
    for (const char* tip : tips_of_tool(tool))
      if (std::find(out.begin(), out.end(), tip) == out.end()) out.emplace_back(tip);
  return out;
}

namespace {

// The tips of the five fixed contexts, worked out once.
const std::vector<std::string>& fixed_context_tips(std::uint8_t context) {
  // Context 5 must be handled before coming here, because its tools are not in the table. The
  // check also keeps the index below within the array.
  if (context >= 5) std::abort();  // only five fixed contexts exist
  // Filled on the first call and kept until the program ends, so the returned reference stays
  // valid. C++ makes this first fill happen once even if several threads arrive together.
  static const std::array<std::vector<std::string>, 5> cached = [] {
    std::array<std::vector<std::string>, 5> all;
    for (std::size_t c = 0; c < 5; ++c) {
      std::vector<std::uint8_t> tools(kContextTools[c].begin(), kContextTools[c].end());
      // For context 0 the tools are 3, 22 and then the general ones. Tool 3 gives 3 tips and tool
      // 22 gives 5. Tool 1 adds 3, since its Bar Fixer and Ctrl+R tips are already in, and tool 7
      // adds 4. The other general tools add none, which makes 15.
      all[c] = union_of_tool_tips(with_general_tools(tools));
    }
    return all;
  }();
  return cached[context];
}

}  // namespace

// The caller's tools count only for context 5; for 0 to 4 they are ignored and a copy of the kept
// list is returned. Any number above 5 aborts the program in fixed_context_tips.
std::vector<std::string> tips_for_context(std::uint8_t context, std::span<const std::uint8_t> caller_tools) {
  if (context == 5) return union_of_tool_tips(with_general_tools(caller_tools));
  return fixed_context_tips(context);
}

// Follows the same split as tips_for_context, so the answer is about the very list that function
// returns. The seen set must hold whole tip texts, emoji included.
bool context_tips_all_seen(std::uint8_t context, std::span<const std::uint8_t> caller_tools,
                           const std::set<std::string>& seen) {
  const auto all_in = [&](const std::vector<std::string>& keys) {
    // std::all_of is true for an empty range, so without this test a context with no tips would
    // count as fully seen.
    return !keys.empty() &&
           std::all_of(keys.begin(), keys.end(), [&](const std::string& k) { return seen.contains(k); });
  };
  if (context == 5) return all_in(tips_for_context(5, caller_tools));
  // Checks the kept list in place, sparing the copy that tips_for_context would make.
  return all_in(fixed_context_tips(context));
}

}  // namespace tolvarine::client::chrome
