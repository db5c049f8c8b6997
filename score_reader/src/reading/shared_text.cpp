#include "tolvarine/score_reader/reading/shared_text.hpp"

namespace tolvarine::score_reader {

SharedText TextStore::intern(std::string_view text) {
  if (text.empty()) return SharedText{};
  auto found = texts_.find(text);
  if (found != texts_.end()) return found->second;
  SharedText t;
  t.owner_ = std::make_shared<const std::string>(text);
  t.view_ = *t.owner_;
  texts_.emplace(t.view_, t);
  return t;
}

}  // namespace tolvarine::score_reader
