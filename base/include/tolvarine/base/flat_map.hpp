#pragma once
// A map kept as one list of pairs in key order: for the few dozen entries
// of a bar or a staff it is searched by halves as fast as a hash table is,
// is copied in one piece, and takes no allocation per entry.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tolvarine::base {

template <class K, class V>
class FlatMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  FlatMap() = default;
  // A key given twice keeps its first value, as the standard maps do.
  FlatMap(std::initializer_list<value_type> entries) {
    for (const value_type& e : entries) insert(e);
  }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void reserve(std::size_t n) { items_.reserve(n); }
  // Forgets every entry and keeps the room made for them.
  void clear() { items_.clear(); }

  iterator find(const K& key) {
    const iterator at = lower(key);
    return at != end() && at->first == key ? at : end();
  }
  const_iterator find(const K& key) const {
    const const_iterator at = lower(key);
    return at != end() && at->first == key ? at : end();
  }
  bool contains(const K& key) const { return find(key) != end(); }

  V& operator[](const K& key) {
    iterator at = lower(key);
    if (at == end() || at->first != key) at = items_.insert(at, value_type(key, V{}));
    return at->second;
  }
  V& at(const K& key) {
    const iterator it = find(key);
    if (it == end()) throw std::out_of_range("no such key");
    return it->second;
  }
  const V& at(const K& key) const {
    const const_iterator it = find(key);
    if (it == end()) throw std::out_of_range("no such key");
    return it->second;
  }
  std::pair<iterator, bool> insert(const value_type& entry) {
    const iterator at = lower(entry.first);
    if (at != end() && at->first == entry.first) return {at, false};
    return {items_.insert(at, entry), true};
  }
  std::size_t erase(const K& key) {
    const iterator it = find(key);
    if (it == end()) return 0;
    items_.erase(it);
    return 1;
  }

  friend bool operator==(const FlatMap&, const FlatMap&) = default;

 private:
  iterator lower(const K& key) {
    return std::lower_bound(items_.begin(), items_.end(), key,
                            [](const value_type& e, const K& k) { return e.first < k; });
  }
  const_iterator lower(const K& key) const {
    return std::lower_bound(items_.begin(), items_.end(), key,
                            [](const value_type& e, const K& k) { return e.first < k; });
  }

  std::vector<value_type> items_;
};

}  // namespace tolvarine::base
