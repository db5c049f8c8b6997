#pragma once
// The painters of the page's layers, one per row of the layer table, each
// defined in the file of its kind.

#include "tolvarine/client/paint/page_markup.hpp"

namespace tolvarine::client::paint {

// Row 5 keeps the highlighter slot; row 31 paints the live ink and fills it.
void keep_highlighter_slot(PaintPass& pass);
void paint_live_ink_and_highlighter(PaintPass& pass);

void paint_stroke(PaintPass& pass, const core::StrokeData& stroke);
void paint_text_box(PaintPass& pass, const core::TextData& text);
void paint_barre(PaintPass& pass, const core::BarreData& barre);
void paint_voice_highlight(PaintPass& pass, const core::VoiceHighlightData& highlight);
void paint_ligado(PaintPass& pass, const core::LigadoData& ligado);
void paint_tool_previews(PaintPass& pass);

}  // namespace tolvarine::client::paint
