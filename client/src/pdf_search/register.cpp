#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/pdf_search/record.hpp"
#include "tolvarine/client/pdf_search/search.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::pdf_search {

void register_pdf_search(registry::Registry& r) {
  r.window({"pdf search", pdf_search::pdf_search_window});
  r.command({"search pdf", [](app::AppState& s, toolkit::Context&) { pdf_search::open_pdf_search(s); }});
  r.stage("pdf search matches", [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) {
    pdf_search::pdf_search_prologue(s, c);
  });
  // The matches, the search running and the window belong to the PDF they
  // were made for.
  r.document_step(registry::DocumentMoment::PdfLeft, [](app::AppState& state) {
    app::record_of<pdf_search::PdfSearchRecord>(state) = {};
    app::record_of<records::BoardRecord>(state).search = {};
  });
}

}  // namespace tolvarine::client::pdf_search
