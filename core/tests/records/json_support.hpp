#pragma once
// Writes records as JSON for the reader tests: positionally from the
// records' binary field lists, with the key of each position taken from the
// record's JSON table. A table whose keys stand in another order than the
// binary fields therefore reads back a different record. The writing of each
// type is compiled once (json_support.cpp, which lists the types).

#include <cstddef>
#include <string>
#include <string_view>

#include "records/support.hpp"
#include "tolvarine/core/records/json_tables.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core::testing {

enum class Form { object, array };

// Non-finite floats cannot be written as JSON: replace them.
template <class T>
void scrub(T& v);

class JsonEmitter {
 public:
  // omit_defaults: leave out every field that is not required (object
  // form), or the trailing defaulted fields (array form).
  JsonEmitter(Form form, bool omit_defaults = false) : form_(form), omit_(omit_defaults) {}

  template <class T>
  std::string text(const T& v) {
    out_.clear();
    value(v, true);
    return out_;
  }

  void raw(std::string_view s) { out_ += s; }
  std::string take() { return std::move(out_); }

  template <class T>
  void value(const T& v, bool top = false);

 private:
  // A record by its table's keys; only the top record leaves out defaults.
  template <class T, class Table>
  void table_record(const T& v, const Table& table, bool top = false);

  Form form_;
  bool omit_;
  std::size_t enum_count_ = 0;
  std::string out_;
};

// The record as read from the emitter's text with defaults left out: in the
// object form every field that is not required, in the array form the
// trailing defaulted fields, at their defaults.
template <class T>
T with_defaults(const T& v, Form form);

}  // namespace tolvarine::core::testing
