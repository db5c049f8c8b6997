#include "tolvarine/client/paint/label_runs.hpp"

#include <utility>

namespace tolvarine::client::paint {

void paint_text_run(const LabelLine& label, std::string& run, float& x) {
  if (run.empty()) return;
  std::string text = std::exchange(run, {});
  const auto layout = label.context.lay_out_text(text, label.size).layout;
  // One row: the layout is as high as the font's line.
  const float row = layout.height();
  const float shift = row > 0 ? 0.78f * row : 0.8f * label.size;
  const float width = layout.width();
  label.context.paint({toolkit::TextShape{{x, label.y - shift}, std::move(text), label.size, label.color}},
                      label.layer);
  x += width;
}

}  // namespace tolvarine::client::paint
