#include "tolvarine/client/ui/text/fitted.hpp"

#include <vector>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

std::string fitted_text(std::string_view text, float size, float width, ImFont* font) {
  std::string out(text);
  if (text_extent(out, size, font).x <= width) return out;
  std::vector<std::size_t> starts;
  for (std::size_t pos = 0; pos < text.size();) {
    starts.push_back(pos);
    (void)base::next_scalar(text, pos);
  }
  for (std::size_t n = starts.size(); n-- > 0;) {
    out = std::string(text.substr(0, starts[n])) + "\u2026";
    if (text_extent(out, size, font).x <= width) break;
  }
  return out;
}

}  // namespace tolvarine::client::ui
