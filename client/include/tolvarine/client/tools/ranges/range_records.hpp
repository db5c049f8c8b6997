#pragma once
// The records the guide, ruler and tape tools write: masking tapes and their
// shared flash state, metric rulers with their rhythms, piano, violin and
// hairpin guides. Page sizes are in PDF points. Each new mark is one undo
// step; the tape's flash state is never undone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tolvarine/core/records/page.hpp"
#include "tolvarine/core/records/piano.hpp"
#include "tolvarine/core/rhythm/rhythm.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::tools {

// ---------------------------------------------------------------------------
// Masking tape

// False while editing is locked; otherwise the tape of the drag (the start
// alone for a tap) is written and becomes the last tape.
bool create_masking_tape(app::AppState& state, std::uint16_t page, core::Point start, std::optional<core::Point> end,
                         float page_width_pt, float page_height_pt);
std::optional<core::MaskingTapeData> load_masking_tape(app::AppState& state, std::string_view id);
// Refused while editing is locked or for a room guest, for a tape that is not
// stored and for a length other than 1, 2 or 3 seconds; true when written.
bool flash_masking_tape(app::AppState& state, const std::string& id, std::uint32_t flash_ms);
void store_mask_state(app::AppState& state, const std::string& id, const core::MaskStateData& mask_state);
// A tap on a stored tape: a flash for a tape with a flash time, a toggle
// between lying down and faded otherwise; a guest's tap writes nothing.
bool tap_masking_tape(app::AppState& state, const std::string& id);

// ---------------------------------------------------------------------------
// Metric rulers

using RulerRhythmUpdate = core::RulerRhythmUpdate;

void create_metric_ruler(app::AppState& state, std::uint16_t page, core::Point start, std::optional<core::Point> end,
                         float page_width_pt);
void store_metric_ruler(app::AppState& state, const core::MetricRulerData& ruler, const RulerRhythmUpdate& rhythm);
// The selected ruler, else the last one made, with its stored rhythm.
std::optional<std::pair<std::string, core::CustomRhythm>> current_ruler_rhythm(app::AppState& state);
// The same, but nothing for the ruler whose rhythm editor the user closed.
std::optional<std::pair<std::string, core::CustomRhythm>> rhythm_editor_ruler(app::AppState& state);
struct RulerRhythmContext {
  std::string id;
  core::CustomRhythm rhythm;
  core::MetricRulerConfig config;
};
std::optional<RulerRhythmContext> ruler_rhythm_context(app::AppState& state);

// ---------------------------------------------------------------------------
// Guides

std::string new_piano_guide(app::AppState& state, core::PianoGuideKind kind, std::uint16_t page, core::Point start,
                            core::Point end, const core::PianoGuideStyle& style);
// A pedal line is written at once; a substitution or hand distribution guide
// waits on its style dial (none is returned). Nothing for a free drag under
// 6 points.
std::optional<std::string> finish_piano_guide_drag(app::AppState& state, core::PianoGuideKind kind, std::uint16_t page,
                                                   core::Point start, std::optional<core::Point> end,
                                                   float page_width_pt, float page_height_pt);
void store_piano_guide(app::AppState& state, const core::PianoGuideData& guide);
// Kind 0 (a shift) runs in any direction and needs a 6-point drag; the bow
// ruler is horizontal and a tap gives it 0.2 of the page.
std::optional<std::string> create_violin_guide(app::AppState& state, core::ViolinGuideKind kind, std::uint16_t page,
                                               core::Point start, std::optional<core::Point> end, float page_width_pt,
                                               float page_height_pt);
void store_violin_guide(app::AppState& state, const core::ViolinGuideData& guide);
void store_hairpin_guide(app::AppState& state, const core::HairpinGuideData& guide);

}  // namespace tolvarine::client::tools
