#pragma once
// The heads of one chord, as indices of the staff's working symbols. Nearly
// every chord of a staff has one or two heads and few more than four, so
// the first four are kept inline: a staff's chords are read, copied into
// their trial readings and split without a heap allocation each.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <span>

namespace tolvarine::score_reader {

class HeadList {
 public:
  using value_type = std::size_t;
  using size_type = std::size_t;
  using iterator = std::size_t*;
  using const_iterator = const std::size_t*;
  static constexpr std::size_t kInline = 4;

  HeadList() noexcept : inline_{} {}
  HeadList(std::initializer_list<std::size_t> heads) : inline_{} { append(std::span(heads.begin(), heads.size())); }
  explicit HeadList(std::span<const std::size_t> heads) : inline_{} { append(heads); }
  HeadList(const HeadList& o) : inline_{} { append(o); }
  HeadList(HeadList&& o) noexcept : inline_{} { take(o); }
  HeadList& operator=(const HeadList& o) {
    if (this != &o) {
      size_ = 0;
      append(o);
    }
    return *this;
  }
  HeadList& operator=(HeadList&& o) noexcept {
    if (this != &o) {
      release();
      take(o);
    }
    return *this;
  }
  ~HeadList() { release(); }

  std::size_t* data() { return on_heap() ? heap_ : inline_; }
  const std::size_t* data() const { return on_heap() ? heap_ : inline_; }
  std::size_t* begin() { return data(); }
  std::size_t* end() { return data() + size_; }
  const std::size_t* begin() const { return data(); }
  const std::size_t* end() const { return data() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t& operator[](std::size_t i) { return data()[i]; }
  const std::size_t& operator[](std::size_t i) const { return data()[i]; }
  std::size_t& front() { return data()[0]; }
  const std::size_t& front() const { return data()[0]; }
  std::size_t& back() { return data()[size_ - 1]; }
  const std::size_t& back() const { return data()[size_ - 1]; }

  void push_back(std::size_t h) {
    if (size_ == cap_) grow(std::size_t{size_} + 1);
    data()[size_++] = h;
  }
  void append(std::span<const std::size_t> heads) {
    if (heads.empty()) return;
    if (size_ + heads.size() > cap_) grow(size_ + heads.size());
    std::memcpy(data() + size_, heads.data(), heads.size() * sizeof(std::size_t));
    size_ += static_cast<std::uint32_t>(heads.size());
  }
  // Removes the heads `drop` holds for, keeping the others in order.
  template <class Drop>
  void erase_if(Drop drop) {
    size_ = static_cast<std::uint32_t>(std::remove_if(begin(), end(), drop) - begin());
  }
  void clear() { size_ = 0; }

  friend bool operator==(const HeadList& a, const HeadList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  bool on_heap() const { return cap_ > kInline; }
  void grow(std::size_t need) {
    const std::size_t cap = std::max<std::size_t>(need, std::size_t{cap_} * 2);
    auto* p = static_cast<std::size_t*>(::operator new(cap * sizeof(std::size_t)));
    if (size_ > 0) std::memcpy(p, data(), size_ * sizeof(std::size_t));
    release();
    heap_ = p;
    cap_ = static_cast<std::uint32_t>(cap);
  }
  void release() {
    if (on_heap()) ::operator delete(heap_);
    cap_ = kInline;
  }
  // Takes o's heads and leaves it empty.
  void take(HeadList& o) {
    size_ = o.size_;
    cap_ = o.cap_;
    if (o.on_heap()) heap_ = o.heap_;
    else std::memcpy(inline_, o.inline_, size_ * sizeof(std::size_t));
    o.size_ = 0;
    o.cap_ = kInline;
  }

  union {
    std::size_t inline_[kInline];
    std::size_t* heap_;
  };
  std::uint32_t size_ = 0;
  std::uint32_t cap_ = kInline;  // past kInline: the heads are on the heap
};

}  // namespace tolvarine::score_reader
