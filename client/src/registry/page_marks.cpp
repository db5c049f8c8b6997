#include "tolvarine/client/registry/page_marks.hpp"

#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::registry {

namespace {

std::vector<PageMarks>& rows() {
  static std::vector<PageMarks> instance;
  return instance;
}

}  // namespace

void add_page_marks(PageMarks marks) { rows().push_back(marks); }

const std::vector<PageMarks>& page_marks() {
  (void)registry();
  return rows();
}

}  // namespace tolvarine::client::registry
