#pragma once
// A vector of plain values that keeps its first `N` values inline: where
// nearly every list holds one or a few values (a client's structs, a
// delete set's ranges, a chord's heads), it allocates nothing, and copying
// or moving it costs a few words.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <span>
#include <type_traits>

namespace tolvarine::base {

template <class T, std::size_t N = 1>
class InlineVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);
  static_assert(N >= 1);

 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;
  static constexpr std::size_t kInline = N;

  InlineVector() noexcept : inline_{} {}
  InlineVector(std::initializer_list<T> values) : inline_{} { append(values.begin(), values.end()); }
  explicit InlineVector(std::span<const T> values) : inline_{} { append(values.data(), values.data() + values.size()); }
  InlineVector(const InlineVector& o) : inline_{} { append(o.begin(), o.end()); }
  InlineVector(InlineVector&& o) noexcept : inline_{} { take(o); }
  InlineVector& operator=(const InlineVector& o) {
    if (this != &o) {
      size_ = 0;
      append(o.begin(), o.end());
    }
    return *this;
  }
  InlineVector& operator=(InlineVector&& o) noexcept {
    if (this != &o) {
      release();
      take(o);
    }
    return *this;
  }
  ~InlineVector() { release(); }

  T* data() { return on_heap() ? heap_ : inline_; }
  const T* data() const { return on_heap() ? heap_ : inline_; }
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
    std::memmove(d + pos + 1, d + pos, (size_ - pos) * sizeof(T));
    d[pos] = v;
    ++size_;
  }
  void append(const T* first, const T* last) {
    const auto n = static_cast<std::size_t>(last - first);
    if (n == 0) return;
    if (size_ + n > cap_) grow(size_ + n);
    std::memcpy(data() + size_, first, n * sizeof(T));
    size_ += static_cast<std::uint32_t>(n);
  }
  void append(std::span<const T> values) { append(values.data(), values.data() + values.size()); }
  // Removes the elements [first, last).
  void erase(std::size_t first, std::size_t last) {
    T* d = data();
    std::memmove(d + first, d + last, (size_ - last) * sizeof(T));
    size_ -= static_cast<std::uint32_t>(last - first);
  }
  // Removes the elements `drop` holds for, keeping the others in order.
  template <class Drop>
  void erase_if(Drop drop) {
    size_ = static_cast<std::uint32_t>(std::remove_if(begin(), end(), drop) - begin());
  }
  // Keeps the first `n` elements (n <= size()).
  void truncate(std::size_t n) { size_ = static_cast<std::uint32_t>(n); }
  void clear() { size_ = 0; }

  friend bool operator==(const InlineVector& a, const InlineVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  bool on_heap() const { return cap_ > N; }
  void grow(std::size_t need) {
    const std::size_t cap = std::max<std::size_t>({need, std::size_t{cap_} * 2, 4});
    T* p = static_cast<T*>(::operator new(cap * sizeof(T)));
    if (size_ > 0) std::memcpy(p, data(), size_ * sizeof(T));
    release();
    heap_ = p;
    cap_ = static_cast<std::uint32_t>(cap);
  }
  void release() {
    if (on_heap()) ::operator delete(heap_);
    cap_ = N;
  }
  // Takes o's values and leaves it empty.
  void take(InlineVector& o) {
    size_ = o.size_;
    cap_ = o.cap_;
    if (o.on_heap()) heap_ = o.heap_;
    else std::memcpy(inline_, o.inline_, size_ * sizeof(T));
    o.size_ = 0;
    o.cap_ = N;
  }

  union {
    T inline_[N];
    T* heap_;
  };
  std::uint32_t size_ = 0;
  std::uint32_t cap_ = N;  // past N: the values are on the heap
};

}  // namespace tolvarine::base
