/*
 * Stores values in a union of one inline element and a heap pointer, with the capacity telling
 * which of the two is live. Element access goes through data(), which makes that choice, and the
 * adding methods call grow() when the room runs out. A move hands over the heap block and leaves
 * the source empty and inline. Shrinking changes the size alone, so the storage stays for reuse.
 */
#pragma once
// A vector of plain values that keeps its first value inline: most clients
// of a document hold one struct and most clients of a delete set one range,
// and then the list allocates nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

namespace tolvarine::crdt::detail {

template <class T>
class InlineVector {
  // Elements are relocated with memcpy and memmove and no destructor is run for them, which is
  // valid only for such types.
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);

 public:
  InlineVector() noexcept : one_{} {}
  InlineVector(const InlineVector& o) : one_{} { append(o.begin(), o.end()); }
  InlineVector(InlineVector&& o) noexcept : one_{} { take(o); }
  InlineVector& operator=(const InlineVector& o) {
    if (this != &o) {
      size_ = 0;
      append(o.begin(), o.end());
    }
    return *this;
  }
  InlineVector& operator=(InlineVector&& o) noexcept {
    if (this != &o) {
      // The old block goes first, because take() overwrites the union that holds its pointer.
      release();
      take(o);
    }
    return *this;
  }
  ~InlineVector() { release(); }

  T* data() { return cap_ == 1 ? &one_ : heap_; }
  const T* data() const { return cap_ == 1 ? &one_ : heap_; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[size_ - 1]; }
  const T& back() const { return data()[size_ - 1]; }

  void reserve(std::size_t n) {
    if (n > cap_) grow(n);
  }
  void push_back(const T& v) {
    if (size_ == cap_) grow(std::size_t{size_} + 1);
    data()[size_++] = v;
  }
  void insert(std::size_t pos, const T& v) {
    if (size_ == cap_) grow(std::size_t{size_} + 1);
    T* d = data();
    // The tail shifts up by one and overlaps itself, hence memmove. With pos equal to size_ it
    // moves nothing and the insert is an append.
    std::memmove(d + pos + 1, d + pos, (size_ - pos) * sizeof(T));
    d[pos] = v;
    ++size_;
  }
  void append(const T* first, const T* last) {
    auto n = static_cast<std::size_t>(last - first);
    if (n == 0) return;
    if (size_ + n > cap_) grow(size_ + n);
    std::memcpy(data() + size_, first, n * sizeof(T));
    size_ += static_cast<std::uint32_t>(n);
  }
  // Removes the elements [first, last).
  void erase(std::size_t first, std::size_t last) {
    T* d = data();
    std::memmove(d + first, d + last, (size_ - last) * sizeof(T));
    size_ -= static_cast<std::uint32_t>(last - first);
  }
  // Keeps the first `n` elements (n <= size()).
  void truncate(std::size_t n) { size_ = static_cast<std::uint32_t>(n); }
  void clear() { size_ = 0; }

 private:
  void grow(std::size_t need) {
    // A full inline element that needs 2 gets 4, a full 4 that needs 5 gets 8. The result is never
    // 1, the capacity that marks inline storage.
    std::size_t cap = std::max<std::size_t>({need, std::size_t{cap_} * 2, 4});
    T* p = static_cast<T*>(::operator new(cap * sizeof(T)));
    // The copy must precede the store to heap_, which shares its bytes with one_ and would
    // overwrite the inline element.
    if (size_ > 0) std::memcpy(p, data(), size_ * sizeof(T));
    release();
    heap_ = p;
    cap_ = static_cast<std::uint32_t>(cap);
  }
  void release() {
    if (cap_ > 1) ::operator delete(heap_);
    cap_ = 1;
  }
  void take(InlineVector& o) {
    size_ = o.size_;
    cap_ = o.cap_;
    if (cap_ == 1) one_ = o.one_;
    else heap_ = o.heap_;
    // The source must forget the block, or both destructors would free it.
    o.size_ = 0;
    o.cap_ = 1;
  }
  union {
    T one_;
    T* heap_;
  };
  std::uint32_t size_ = 0;
  std::uint32_t cap_ = 1;  // 1: the element is inline
};

}  // namespace tolvarine::crdt::detail
