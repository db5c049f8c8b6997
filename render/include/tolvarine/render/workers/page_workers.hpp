#pragma once
// The body of the short-lived text search thread: it owns its job (moved in
// when the thread starts) and sends its outcome over the job's channel;
// nobody joins it. Pages are rendered by the page render worker.

#include <cstdint>
#include <string>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/render/search/text_search.hpp"

namespace tolvarine::render {

using TextSearchOutcome = Result<std::vector<PdfTextHit>, std::string>;

struct TextSearchJob {
  base::Sender<TextSearchOutcome> sender;
  std::vector<std::uint8_t> bytes;
  std::string query;
};

// Searches and sends the outcome.
void pdf_text_search_thread(TextSearchJob job);

}  // namespace tolvarine::render
