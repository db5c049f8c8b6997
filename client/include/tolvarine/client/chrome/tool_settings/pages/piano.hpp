#pragma once
// The piano sections of the panel. Each title names the tool and the
// detail of what it places. The guide section (pedal line, finger
// substitution, hand distribution and a selected piano guide) edits the line
// style of the kind, the colour (piano palette) and the weight: a change
// becomes the guide style in use, is remembered and saved, and goes into the
// selected guide or, failing that, the one placed last, as one undo step.
// The stamp section (fingering and pedal stamps and a selected piano stamp)
// edits the editorial brackets and the colour and size all stamp tools
// share; the mark section (touch and harmony marks) the harmony mark's voice
// and the same colour and size.

#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/kinds.hpp"
#include "tolvarine/core/records/piano.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// "Ped." or "Ped. ½" (half pedal) for a pedal line, the finger pair of a
// substitution ("1–2"), "RH", "LH", "Up", "Down" or "Split" for a hand
// distribution.
std::string piano_guide_label(const core::PianoGuideStyle& style, core::PianoGuideKind kind);

// The section for the guide tool of `kind`, or for the guide `id` (its
// style, colour and width become the ones in use first). `changed` is set
// when a guide was rewritten.
void piano_guide_section(app::AppState& state, toolkit::Context& context, bool& changed, core::PianoGuideKind kind,
                         const std::optional<std::string>& id);

// The title chip of a piano section, then the divider: the tool's icon, a
// blank, its name, " · " and the label; no icon and "Piano" for a tool that
// is not a piano tool.
void piano_section_title(toolkit::Context& context, core::Tool tool, std::string_view label, bool selected);

enum class PianoStampKind : std::uint8_t { Fingering, Pedal };

// "3R", "(1L)" for a finger; "Ped.", "*", "U.C.", "T.C.", "Sost." for a pedal mark.
std::string piano_stamp_detail(const core::PianoStampData& stamp);

// The section of the fingering or pedal stamp tool, or of the piano stamp
// `id`: its size (and, without a hand, its colour) becomes the shared stamp
// style first.
void piano_stamp_section(app::AppState& state, toolkit::Context& context, bool& changed, PianoStampKind kind,
                         const std::optional<std::string>& id);

// The section of the touch or harmony tool (`tool`), or of the piano mark
// `id`, whose colour and size become the shared stamp style first. The
// harmony tool's voice chip cycles none, soprano, alto, tenor, bass and
// writes the voice into a selected (or last placed) harmony mark.
void piano_mark_section(app::AppState& state, toolkit::Context& context, bool& changed, core::Tool tool,
                        const std::optional<std::string>& id);

}  // namespace tolvarine::client::chrome
