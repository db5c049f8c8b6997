// Text boxes: typed text on the page, set against the right edge of its box
// when it holds right-to-left script.
#include "tolvarine/client/paint/layers.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/core/markup/geometry/text_box.hpp"

namespace tolvarine::client::paint {

void paint_text_box(PaintPass& pass, const core::TextData& text) {
  const auto& editing = pass.paint_state.editing_text_id;
  if (editing && *editing == text.id) return;
  const base::Point a = pass.screen(text.pos);
  const base::Point box = core::text_box_size(text.text, text.size);
  const float w = box.x * pass.zoom(), h = box.y * pass.zoom();
  if (pass.selected(text.id, {core::MarkupVariant::Text}))
    pass.add(
        {toolkit::RectShape{{a.x - 2, a.y - 2, a.x + w + 2, a.y + h + 2}, {2, 2, 2, 2}, {}, {2.0f, kSelectionColor}}});
  const float size = pass.scaled(text.size);
  std::string shown(ui::bidi_display_text(text.text).view());
  base::Point at = a;
  if (core::text_reads_right_to_left(text.text)) at.x = a.x + w - pass.context.lay_out_text(shown, size).layout.width();
  pass.add({toolkit::TextShape{at, std::move(shown), size, pass.color(text.color)}});
}

}  // namespace tolvarine::client::paint
