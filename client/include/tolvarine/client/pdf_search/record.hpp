#pragma once
// What the text search of the open score keeps in the application state
// besides its matches, which the board keeps (`board::SearchResults`).

#include <optional>
#include <string>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/render/workers/page_workers.hpp"

namespace tolvarine::client::pdf_search {

struct PdfSearchRecord {
  // The Search PDF window is shown.
  bool open = false;
  // The text being edited in the window's field.
  std::string query;
  // The outcome of the search running now; an older search's outcome is
  // dropped with its receiver.
  std::optional<base::Receiver<render::TextSearchOutcome>> pending;
  // Why the last search failed.
  std::optional<std::string> error;
  // The field held the keyboard in the last frame that showed it.
  bool field_focused = false;
  // The field takes the keyboard in the next frame that shows it.
  bool focus_field = false;
};

}  // namespace tolvarine::client::pdf_search
