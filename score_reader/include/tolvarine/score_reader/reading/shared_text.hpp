#pragma once
// Shared texts: immutable texts that records hold by reference, so that
// copying a record copies a reference and never the characters.
//
// A shared text either views text that lives to the end of the process (a
// program constant, or a copy in the process-wide store of `intern_text`)
// or co-owns one heap copy made by a TextStore. The process-wide store never
// frees, so it is bounded: once it is full, a reading keeps its further
// texts in its own TextStore, where each copy lives as long as some record
// still refers to it.

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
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

// Texts stored for good, up to a number of texts and of bytes; safe to use
// from any thread. The process has one (`intern_text`); tests make small ones.
class SharedTextStore {
 public:
  SharedTextStore(std::size_t max_texts, std::size_t max_bytes) : max_texts_(max_texts), max_bytes_(max_bytes) {}
  SharedTextStore(const SharedTextStore&) = delete;
  SharedTextStore& operator=(const SharedTextStore&) = delete;

  // The stored text equal to `text`, stored now when it is new and fits;
  // none when it is new and the store is full. The empty text is always
  // there and takes no room.
  std::optional<SharedText> intern(std::string_view text);
  std::size_t size() const;
  std::size_t bytes() const;

 private:
  const std::size_t max_texts_, max_bytes_;
  mutable std::mutex lock_;
  std::deque<std::string> copies_;  // never moved: a deque keeps its elements in place
  std::unordered_map<std::string_view, SharedText> texts_;
  std::size_t bytes_ = 0;
};

// The process-wide store's bounds: the texts a real reading shares are a few
// dozen short unit and kind names.
inline constexpr std::size_t shared_text_max_texts = 4096;
inline constexpr std::size_t shared_text_max_bytes = 256 * 1024;

// The process-wide store, created on first use and never freed.
SharedTextStore& shared_texts();

// The shared text equal to `text` from the process-wide store, or none once
// that store is full (the caller then keeps the text itself).
std::optional<SharedText> intern_text(std::string_view text);

}  // namespace tolvarine::score_reader
