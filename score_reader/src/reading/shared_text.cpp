/*
 * Keeps one copy of each distinct text and hands out SharedText values that view it. Texts from
 * TextStore share ownership of their characters and so outlive it; those from SharedTextStore rest
 * on copies held in the store, which works under a lock and within limits.
 */
#include "tolvarine/score_reader/reading/shared_text.hpp"

namespace tolvarine::score_reader {

SharedText TextStore::intern(std::string_view text) {
  if (text.empty()) return SharedText{};
  auto found = texts_.find(text);
  if (found != texts_.end()) return found->second;
  SharedText t;
  t.owner_ = std::make_shared<const std::string>(text);
  t.view_ = *t.owner_;
  // The key must view the stored copy, not the caller's text, which may be gone by the next
  // lookup.
  texts_.emplace(t.view_, t);
  return t;
}

std::optional<SharedText> SharedTextStore::intern(std::string_view text) {
  if (text.empty()) return SharedText{};
  std::lock_guard guard(lock_);
  if (auto found = texts_.find(text); found != texts_.end()) return found->second;
  // Texts already held are found above even when the store is full. Subtracting cannot wrap, as
  // bytes_ never passes max_bytes_.
  if (texts_.size() >= max_texts_ || text.size() > max_bytes_ - bytes_) return std::nullopt;
  const std::string& copy = copies_.emplace_back(text);
  bytes_ += copy.size();
  const SharedText shared = SharedText::literal(copy);
  texts_.emplace(shared.view(), shared);
  return shared;
}

std::size_t SharedTextStore::size() const {
  std::lock_guard guard(lock_);
  return texts_.size();
}

std::size_t SharedTextStore::bytes() const {
  std::lock_guard guard(lock_);
  return bytes_;
}

SharedTextStore& shared_texts() {
  // Never destroyed: its texts stay valid while the process runs.
  static SharedTextStore* store = new SharedTextStore(shared_text_max_texts, shared_text_max_bytes);
  return *store;
}

std::optional<SharedText> intern_text(std::string_view text) { return shared_texts().intern(text); }

}  // namespace tolvarine::score_reader
