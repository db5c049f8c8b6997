#pragma once
// Shared texts: immutable texts that records hold by reference, so that
// copying a record copies a reference and never the characters.
//
// A shared text either views a program constant (static storage, no
// allocation) or co-owns one heap copy made by a TextStore. A TextStore
// interns the texts of one reading, so that equal texts read anywhere in it
// share one copy; each copy lives as long as some record still refers to it,
// and nothing grows across readings.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tolvarine::score_reader {

class SharedText {
 public:
  SharedText() = default;  // the empty text

  // A text in static storage (a literal); no allocation.
  static SharedText literal(std::string_view static_text) {
    SharedText t;
    t.view_ = static_text;
    return t;
  }

  std::string_view view() const { return view_; }
  std::string str() const { return std::string(view_); }
  const char* data() const { return view_.data(); }
  std::size_t size() const { return view_.size(); }
  bool empty() const { return view_.empty(); }

  // True when both refer to the same stored copy (not just equal texts).
  bool same_copy(const SharedText& other) const {
    return view_.data() == other.view_.data() && view_.size() == other.view_.size();
  }

  friend bool operator==(const SharedText& a, const SharedText& b) { return a.view_ == b.view_; }
  friend bool operator==(const SharedText& a, std::string_view b) { return a.view_ == b; }

 private:
  friend class TextStore;
  std::shared_ptr<const std::string> owner_;
  std::string_view view_;
};

// Interns texts for one reading. Not thread-safe: one store per reading,
// used by the one thread that reads it.
class TextStore {
 public:
  // The shared text equal to `text`: the stored copy when there is one,
  // otherwise a new copy that is stored and returned.
  SharedText intern(std::string_view text);
  std::size_t size() const { return texts_.size(); }

 private:
  std::unordered_map<std::string_view, SharedText> texts_;
};

}  // namespace tolvarine::score_reader
