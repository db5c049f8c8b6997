/*
 * Runs one PDF text search and sends its result, ignoring send failure.
 */
#include "tolvarine/render/workers/page_workers.hpp"

namespace tolvarine::render {

void pdf_text_search_thread(TextSearchJob job) { (void)job.sender.send(search_pdf_text(job.bytes, job.query)); }

}  // namespace tolvarine::render
