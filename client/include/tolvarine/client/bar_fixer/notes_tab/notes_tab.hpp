#pragma once
// The Notes tab's bar card: what the reader made of the selected bar and
// whether the user confirmed it, the view chips, the repair palette, the
// controls to hear the bar in context with its speed and note names, the
// playback bar, "Apply Fix" and "Done", the session's message and the fixes
// stored for the bar. It only reads the view and the session and writes the
// frame's actions.

#include <cstdint>
#include <string>

#include "tolvarine/client/bar_fixer/inspector/panel.hpp"

namespace tolvarine::client::bar_fixer {

// The speeds the speed chip offers.
inline constexpr float kBarSpeeds[] = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f};
inline constexpr char kSpeedPopup[] = "bar_fixer_speed";

// The repair palette's "Sign" chips: the signs the reader reads beside a
// note head, by the accidental kind the note tools write.
struct SignChoice {
  const char* label;
  std::uint8_t kind;
};
inline constexpr SignChoice kSignChoices[] = {
    {"Sharp", 0}, {"Flat", 1}, {"Natural", 2}, {"Double sharp", 3}, {"Double flat", 4}};
// Its note-head chips, for a selected head: the shapes a head is misread
// between, by the glyph type the note tools write in its place.
struct HeadChoice {
  const char* label;
  std::uint8_t glyph;
};
inline constexpr HeadChoice kHeadChoices[] = {{"Black head", 5}, {"Half head", 6}};
// Its "Fingering" chips: the fingers 1 to 5.
inline constexpr std::uint8_t kFingeringChoices[] = {1, 2, 3, 4, 5};
// The music font's fingering digit 0; digit n is this plus n.
inline constexpr char32_t kFingeringGlyphs = 0xED10;

// The palette's first line: what to do next with what is selected.
std::string palette_hint(const core::BarFixerSession& session, const BarFixerPanelView& view);

// The part of the playback track that is filled, 0 to 1.
float playback_fill(float position, float length);

// The tab's body (the Notes row of the panel's tab table).
void notes_tab(toolkit::Context& context, const PanelInputs& in, BarFixerPanelActions& out);

}  // namespace tolvarine::client::bar_fixer
