#pragma once
// What the program keeps for the bar fixer's inspector between frames: the
// tab shown, the Advanced area, the choices of the Signs and Fonts tabs and
// where the bar fixer was entered from. Only the panel's actions change it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/bar_fixer/session.hpp"
#include "tolvarine/core/markup/glyph_overlay.hpp"
#include "tolvarine/core/symbol_overrides/page_inspection.hpp"

namespace tolvarine::client::bar_fixer {

// A printed sign picked on the page in the Signs tab: its text, the key of
// the correction that names it, and, when picked on the page, the page and
// the sign as the reader found it there.
struct SelectedSign {
  std::string display;
  std::string override_key;
  std::uint64_t page = 0;
  std::optional<core::UnrecognisedGlyph> sign{};
  friend bool operator==(const SelectedSign&, const SelectedSign&) = default;
};

// A page's list read from the PDF, kept while the document and the stored
// corrections stay the same.
template <class T>
struct PageListCache {
  bool filled = false;
  std::uint64_t document = 0;  // the PDF's fingerprint
  std::string entry;           // the corrections' stored text
  T value{};
};
// By page, so that pages shown side by side keep theirs.
struct PageLists {
  std::map<std::uint64_t, PageListCache<std::map<std::string, std::vector<base::Rect>>>> glyph_boxes;
  std::map<std::uint64_t, PageListCache<std::vector<core::FontRow>>> font_rows;
  std::map<std::uint64_t, PageListCache<std::vector<core::UnrecognisedGlyph>>> signs;
};

// The bar menu asked for by a context click on a bar, while it is open.
struct BarMenuRequest {
  std::uint64_t page = 0;
  base::Point point;   // the clicked point, a fraction of the page
  base::Point screen;  // where the menu shows
  friend bool operator==(const BarMenuRequest&, const BarMenuRequest&) = default;
};

struct InspectorRecord {
  std::uint8_t inspector_tab = 0;  // 0 Notes, 1 Signs, 2 Fonts, 3 Lines
  bool advanced_open = false;
  bool only_this_score = false;
  bool scroll_to_font = false;
  std::optional<std::string> selected_font;
  std::optional<SelectedSign> selected_sign;
  std::optional<std::string> hovered_font;
  std::string pitch_text;  // typed into the Notes tab's pitch entry
  PageLists page_lists;
  // The bar fixer was entered from the passage audition, which closing it
  // returns to.
  bool return_to_audition = false;
  std::optional<BarMenuRequest> bar_menu;
  // Placing the panel beside a newly selected bar: the bar it was last
  // placed for, whether that is still going on, and the bar's rectangle on
  // the screen in the last frame (the request ends when it stays put).
  std::optional<core::BarLocation> placed_bar;
  bool placing = false;
  std::optional<toolkit::Rect> placing_rect;
};

}  // namespace tolvarine::client::bar_fixer
