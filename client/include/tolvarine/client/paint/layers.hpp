#pragma once
// The painters of the page's layers, one per row of the layer table, each
// defined in the file of its kind.

#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/core/rhythm/ruler_layout.hpp"
#include "tolvarine/core/transpose/drawing.hpp"

namespace tolvarine::client::paint {

// Row 5 keeps the highlighter slot; row 31 paints the live ink and fills it.
void keep_highlighter_slot(PaintPass& pass);
void live_ink_and_highlighter(PaintPass& pass);

// Row 1: covers over the hidden printed fingerings.
void paint_fingering_covers(PaintPass& pass);
// The transposed drawing of a page.
void transposed_drawing(PaintPass& pass, const core::TransposedPageDrawing& drawing);

// Row 6: the page's ink strokes, each unchanged one's drawing added again
// from the last painting that made it.
void ink_strokes(PaintPass& pass);
void paint_text_box(PaintPass& pass, const core::TextData& text);
void paint_barre(PaintPass& pass, const core::BarreData& barre);
void voice_highlight(PaintPass& pass, const core::VoiceHighlightData& highlight);
void paint_ligado(PaintPass& pass, const core::LigadoData& ligado);
void paint_metric_ruler(PaintPass& pass, const core::MetricRulerData& ruler);
void tool_previews(PaintPass& pass);

// A ruler's layout at the page's zoom with its left end at the smaller of
// the two x (a NaN end counts as the start) on the start's height; the
// rectangle painted.
base::Point ruler_origin(const PaintPass& pass, base::Point start, float end_x);
base::Rect paint_ruler(PaintPass& pass, base::Point start, float end_x, const core::RulerLayout& layout, float length,
                       core::Color color);

}  // namespace tolvarine::client::paint
