#pragma once
// The names of the features' parts of a page's pointer input.

#include <string_view>

namespace tolvarine::client::tools {

// The features' page inputs (registry::Registry::page_input), in the order
// the canvas reads them: a press while the score plays; the bar menu asked
// for by a context click on no mark (the hover pick's point in
// `CanvasContext::hover_point`); the magic pen; then, unless a dial used up
// the press, the bar fixer first among the tools and the passage audition
// after the range tools.
inline constexpr std::string_view kScorePlaybackInput = "score playback press";
// A press on a masking tape's play button, which is the button's alone.
inline constexpr std::string_view kTapePlayInput = "tape play press";
// Whether the page must take the pointer for the score dial when no tool
// is in hand, and the dial's own part of the page (true: it holds the page
// this frame).
inline constexpr std::string_view kScoreDialPointerInput = "score dial pointer";
inline constexpr std::string_view kScoreDialInput = "score dial";
// A click of the voice note tool at a free spot with no voice note under it:
// a recording starts there.
inline constexpr std::string_view kVoiceNoteRecordingInput = "voice note recording";
inline constexpr std::string_view kBarMenuInput = "bar menu";
inline constexpr std::string_view kMagicPenInput = "magic pen";
inline constexpr std::string_view kBarFixerInput = "bar fixer";
inline constexpr std::string_view kPassageAuditionInput = "passage audition";

}  // namespace tolvarine::client::tools
