#pragma once
// The bar fixer's inspector: the floating panel shown while the bar fixer is
// the tool. It reads one view record built for the frame and the session,
// draws the title, the document's state, the tab row with its Advanced area,
// the shown tab and the problem navigation, and fills one action record that
// the program carries out after the panel (panel_actions.hpp). It never
// changes the session or the program itself; only the "Prev Bar" and "Next
// Bar" chips flip the session's reach flags.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/bar_fixer/session.hpp"
#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::bar_fixer {

// One font of the current page as the Fonts tab lists it.
struct PageFont {
  std::string name;
  std::optional<std::string> remark;  // about the font on this page
  bool read_as_music = false;         // notes of this page are read from it
  std::uint8_t choice = 2;            // the user's: 0 Music, 1 Text, 2 Auto
  std::uint8_t decided = 2;           // the reader's under Auto: 0 Music, 1 Text, 2 none
  friend bool operator==(const PageFont&, const PageFont&) = default;
};

// What the panel shows of the frame, built before it is drawn.
struct BarFixerPanelView {
  std::uint8_t document_kind = 255;  // 0 notation, 1 a scan, 2 no staves, 255 not known
  std::vector<PageFont> page_fonts;  // only while the Fonts tab is shown
  std::optional<std::string> doubt_reason;
  std::optional<std::string> selected_note_label;
  std::optional<std::string> selected_note_length_text;
  bool note_length_known = false;
  std::uint32_t note_length_slot = 0;
  bool note_length_dotted = false;
  std::optional<std::string> same_issue_text;
  std::optional<std::string> same_issue_summary_text;
  std::vector<core::ScorePatch> fixed_patches;
  std::optional<std::string> partly_read_notice;
  float playback_position = 0, playback_length = 0;  // seconds
  std::optional<std::string> bar_badge;
  std::optional<toolkit::Rect> anchor;  // the selected bar on the screen, while it is being placed beside
  float speed = 1.0f;
  std::uint8_t note_review = 0;
  std::uint8_t note_midi = 0;
  // The key in force at the bar (seven alterations, C to B) its notes are
  // named in.
  std::optional<std::array<std::int32_t, 7>> key_spelling;
  bool nothing_read = false;
  bool timing_from_lengths = false;
  std::uint8_t note_names = 0;  // 0 letters, 1 solfege
  std::uint8_t bar_review = 0;
  // Whether the bar's sound can be paused (a bar player runs and has not
  // reached its end).
  bool bar_playing = false;
};

// What the user asked of the panel in one frame; every field empty at the
// start of the frame.
struct BarFixerPanelActions {
  struct SelectionAction {
    std::uint8_t kind = 0, detail = 0, flag = 0;
    friend bool operator==(const SelectionAction&, const SelectionAction&) = default;
  };
  std::optional<SelectionAction> selection_action;  // kind 3 erases
  std::optional<std::int8_t> step_change;           // +1, -1, +7, -7
  std::optional<std::pair<std::uint32_t, std::uint32_t>> note_length;
  std::optional<std::string> typed_pitch;
  bool apply_fix = false;
  std::optional<float> speed;
  std::optional<std::uint32_t> chosen_note_value;
  std::optional<std::uint32_t> chosen_rest_value;
  bool slur_clicked = false;
  bool flip_clicked = false;
  bool dotted_clicked = false;
  bool toggle_note_names = false;
  bool play_bar = false;
  bool play_note = false;
  std::optional<std::string> remove_patch;
  std::optional<std::uint8_t> view_mode;  // 0 "Your changes", 1 "Original"
  std::optional<bool> same_issue;
  bool confirm_bar = false;
  bool next_problem = false;
  bool previous_problem = false;
  bool confirm_note = false;
  bool unconfirm_note = false;
  bool unconfirm_bar = false;
  std::optional<std::uint8_t> tab;
  std::optional<bool> advanced_open;
  std::optional<bool> only_this_score;
  std::optional<std::uint16_t> sign_name;
  std::optional<std::string> hovered_font;
  bool font_scrolled = false;
  std::optional<std::pair<std::string, std::uint8_t>> font_role;  // 0 Music, 1 Text, 2 Auto
  bool undo_system_edit = false;
  bool close = false;
};

// What a tab draws from.
struct PanelInputs {
  const BarFixerPanelView& view;
  core::BarFixerSession& session;
  const InspectorRecord& fields;
  // The pitch being typed for the selected note, kept between frames.
  std::string* pitch_text = nullptr;
};

// The tabs in the order the tab row names them: a tab's number, its label
// and the body drawn while it is shown. A tab without a row draws nothing.
struct PanelTab {
  std::uint8_t number;
  const char* label;
  std::function<void(toolkit::Context&, const PanelInputs&, BarFixerPanelActions&)> draw;
};
std::vector<PanelTab>& panel_tabs();

// "Repair tools" for a score (or one not known yet), "Bar Fixer" for a scan
// or a PDF without staves.
const char* panel_title(std::uint8_t document_kind);

// Draws the panel's content into the current window and returns the
// frame's actions.
BarFixerPanelActions panel_content(toolkit::Context& context, const PanelInputs& in);

// Where the panel goes in this frame: the position of its pivot, the pivot
// (fractions of the window's size) and whether the position only starts the
// window (its first showing). `previous` is the window's rectangle in the
// last frame it was shown.
struct PanelPlacement {
  toolkit::Point at;
  toolkit::Point pivot;
  bool first = false;
  friend bool operator==(const PanelPlacement&, const PanelPlacement&) = default;
};
PanelPlacement panel_placement(toolkit::Rect screen, std::optional<toolkit::Rect> previous,
                               std::optional<toolkit::Rect> anchor);

// The frame's colours by theme (Sonata Gold's with none).
struct PanelFrameColors {
  toolkit::Color fill, outline;
  friend bool operator==(const PanelFrameColors&, const PanelFrameColors&) = default;
};
PanelFrameColors panel_frame_colors(std::optional<core::AppTheme> theme);

inline constexpr char kBarFixerPanelId[] = "bar_fixer_inspector";

// Shows the panel's window, placed and framed, and returns its actions.
BarFixerPanelActions draw_panel(toolkit::Context& context, const PanelInputs& in);

}  // namespace tolvarine::client::bar_fixer
