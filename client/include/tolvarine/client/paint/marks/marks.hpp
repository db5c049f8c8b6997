#pragma once
// The painters of the stamp, diagram, guide, comment, voice-note and tape
// rows of the page layer table: each paints one decoded record of its kind
// (in the view, on the page, visible to the user) with its selection mark.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/core/records/guitar.hpp"
#include "tolvarine/core/records/ink.hpp"
#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/records/page.hpp"
#include "tolvarine/core/records/piano.hpp"
#include "tolvarine/core/records/violin.hpp"

namespace tolvarine::client::paint {

void paint_violin_guide(PaintPass& pass, const core::ViolinGuideData& guide);
void paint_piano_guide(PaintPass& pass, const core::PianoGuideData& guide);
void paint_hairpin_guide(PaintPass& pass, const core::HairpinGuideData& guide);

void paint_chord_stamp(PaintPass& pass, const core::ChordStampData& stamp);
void paint_piano_keyboard(PaintPass& pass, const core::PianoKeyboardData& keyboard);
void paint_violin_fingerboard(PaintPass& pass, const core::ViolinFingerboardData& fingerboard);
void paint_violin_harmonic(PaintPass& pass, const core::ViolinHarmonicData& harmonic);

void paint_staff_bar(PaintPass& pass, const core::StaffBarData& bar);
// The bar a staff drag on the page would leave, while the drag runs.
void staff_preview(PaintPass& pass);
// The bar a click of the armed staff tool would place under the pointer,
// while the pointer is over the page and on no bar.
std::optional<core::StaffBarData> staff_ghost_bar(const PaintPass& pass);
void paint_staff_ghost(PaintPass& pass);

void paint_zelk_stamp(PaintPass& pass, const core::ZelkStampData& stamp);
void paint_lh_stamp(PaintPass& pass, const core::LhStampData& stamp);
void paint_string_stamp(PaintPass& pass, const core::StringStampData& stamp);
void paint_accidental_stamp(PaintPass& pass, const core::AccidentalStampData& stamp);
void paint_notation_stamp(PaintPass& pass, const core::NotationStampData& stamp);
void violin_stamp_record(PaintPass& pass, const core::ViolinStampData& stamp);
// A violin symbol centred on `centre` at size `s` (screen points); answers its box.
base::Rect paint_violin_stamp(PaintPass& pass, base::Point centre, core::ViolinSymbol symbol, float s,
                              toolkit::Color color);
void piano_stamp_record(PaintPass& pass, const core::PianoStampData& stamp);
void paint_piano_mark(PaintPass& pass, const core::PianoMarkData& mark);
// A piano stamp centred on `centre` at size `s` (screen points); answers its box.
base::Rect paint_piano_stamp(PaintPass& pass, base::Point centre, const core::PianoStampData& stamp, float s,
                             toolkit::Color color);

void fretboard_record(PaintPass& pass, const core::FretboardDiagramData& diagram);
// A chord box with its top-left corner at (x, y) and `s` screen points wide.
void paint_fretboard_diagram(PaintPass& pass, float x, float y, const core::FretboardDiagramData& diagram, float s);

// Whole layers: voice notes (with their take badges) and masking tapes
// (ordered by age, with their hover and drag ghost).
void paint_voice_notes(PaintPass& pass);
void paint_masking_tapes(PaintPass& pass);

}  // namespace tolvarine::client::paint
