#pragma once
// The Add Pages window of the windows driver: a blocking backdrop, Escape,
// the window of a size fixed by the screen, its body (the chosen file, the
// strip of the source's pages with the picked ones highlighted, where the
// pages go, the typed pages, the buttons) and what its buttons do.

#include <cstdint>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/page_additions/record.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/pages/page_list.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::page_additions {

inline constexpr const char* kAddPagesWindowId = "Add Pages";
inline constexpr const char* kAddPagesBackdropId = "add_pages_backdrop";

struct AddPagesGeometry {
  float width = 0, height = 0;
  float strip_height = 0;
  float thumb_width = 0, thumb_height = 0;
  friend bool operator==(const AddPagesGeometry&, const AddPagesGeometry&) = default;
};
// From the screen's size in points.
AddPagesGeometry add_pages_geometry(float screen_width, float screen_height);

using PagePick = Result<std::vector<std::uint64_t>, core::PageListError>;

struct AddPagesFlags {
  bool cancel = false;
  bool confirm = false;
};

// The driver's step: nothing while the window is closed.
void add_pages_window(app::AppState& state, toolkit::Context& context);
bool add_pages_open(const app::AppState& state);
// Whether the blank score dialog is open.
bool blank_pages_open(const app::AppState& state);
void add_pages_body(toolkit::Context& context, const AddPagesGeometry& geometry, const PagePick& pick,
                    page_additions::PageAdditionsRecord& inputs, const app::DocumentRecord& document,
                    AddPagesFlags& flags);
// The pictures in a row, the picked ones framed in gold; a spinner before the
// first picture.
void add_pages_strip(toolkit::Context& context, const std::vector<toolkit::Texture>& thumbs, float strip_height,
                     toolkit::Point thumb_size, const PagePick& pick);
// "WHERE": "Add to top" (false) or "Add to bottom" (true).
void insert_side_toggle(toolkit::Context& context, bool& append, toolkit::Color selected, toolkit::Color unselected);
// "PAGES", the typed pages and the count they pick or their error.
void page_range_row(toolkit::Context& context, const PagePick& pick, std::uint64_t total, std::string& text,
                    float available_width, toolkit::Color summary_color);

}  // namespace tolvarine::client::page_additions
