#pragma once
// An open PDF document: its pages and their sizes.

#include <memory>

#include "tolvarine/base/result.hpp"
#include "tolvarine/render/error.hpp"

namespace tolvarine::render {

namespace detail {
struct ContextHandle;
struct DocumentHandle;
}  // namespace detail

// A page's width and height in points, as it is shown: the crop box, turned
// by the page's rotation.
struct PageSize {
  float width = 0;
  float height = 0;
  bool operator==(const PageSize&) const = default;
};

class Document {
 public:
  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;
  ~Document();

  int page_count() const { return page_count_; }
  // Pages count from 0. A page that does not exist or cannot be loaded is
  // an error of that page alone.
  Result<PageSize, Error> page_size(int index) const;

 private:
  friend class Context;
  Document(std::unique_ptr<detail::DocumentHandle> document, int page_count);
  std::unique_ptr<detail::DocumentHandle> document_;
  int page_count_ = 0;
};

}  // namespace tolvarine::render
