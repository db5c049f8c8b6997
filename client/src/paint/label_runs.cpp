#include "tolvarine/client/paint/label_runs.hpp"

#include <algorithm>
#include <utility>

namespace tolvarine::client::paint {

void text_run(const LabelLine& label, std::string& run, float& x) {
  if (run.empty()) return;
  std::string text = std::exchange(run, {});
  const auto layout = label.context.lay_out_text(text, label.size).layout;
  // The shift is taken from the first row: a layout is as high as its rows.
  const auto rows = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
  const float row = layout.height() / rows;
  const float shift = row > 0 ? 0.78f * row : 0.8f * label.size;
  const float width = layout.width();
  // The layout's top-left corner goes to (x, y - shift), wherever the layout
  // puts its origin.
  label.context.paint(
      {toolkit::TextShape{{x - layout.left, label.y - shift - layout.top}, std::move(text), label.size, label.color}},
      label.layer);
  x += width;
}

}  // namespace tolvarine::client::paint
