#pragma once
// An optional value kept on the heap: a record that seldom holds the value
// then costs a pointer, not the value's size, and moves as a pointer. It
// reads and writes as std::optional does (a copy copies the value).

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace tolvarine::base {

template <class T>
class BoxedOptional {
 public:
  using value_type = T;

  BoxedOptional() = default;
  BoxedOptional(std::nullopt_t) {}                                           // NOLINT: as std::optional converts
  BoxedOptional(const T& value) : box_(std::make_unique<T>(value)) {}        // NOLINT
  BoxedOptional(T&& value) : box_(std::make_unique<T>(std::move(value))) {}  // NOLINT
  BoxedOptional(const std::optional<T>& value) {                             // NOLINT
    if (value) box_ = std::make_unique<T>(*value);
  }
  BoxedOptional(std::optional<T>&& value) {  // NOLINT
    if (value) box_ = std::make_unique<T>(std::move(*value));
  }
  BoxedOptional(const BoxedOptional& other) : box_(other.box_ ? std::make_unique<T>(*other.box_) : nullptr) {}
  BoxedOptional(BoxedOptional&&) noexcept = default;
  BoxedOptional& operator=(const BoxedOptional& other) {
    if (this != &other) box_ = other.box_ ? std::make_unique<T>(*other.box_) : nullptr;
    return *this;
  }
  BoxedOptional& operator=(BoxedOptional&&) noexcept = default;
  BoxedOptional& operator=(std::nullopt_t) {
    box_.reset();
    return *this;
  }
  ~BoxedOptional() = default;

  explicit operator bool() const { return box_ != nullptr; }
  bool has_value() const { return box_ != nullptr; }
  T& operator*() { return *box_; }
  const T& operator*() const { return *box_; }
  T* operator->() { return box_.get(); }
  const T* operator->() const { return box_.get(); }
  T& value() {
    if (!box_) throw std::bad_optional_access();
    return *box_;
  }
  const T& value() const {
    if (!box_) throw std::bad_optional_access();
    return *box_;
  }
  void reset() { box_.reset(); }

  friend bool operator==(const BoxedOptional& a, const BoxedOptional& b) {
    return a.box_ ? b.box_ && *a.box_ == *b.box_ : !b.box_;
  }
  friend bool operator==(const BoxedOptional& a, std::nullopt_t) { return !a.box_; }

 private:
  std::unique_ptr<T> box_;
};

}  // namespace tolvarine::base
