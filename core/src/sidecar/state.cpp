/*
 * Encodes the state to bytes, derives file names from the PDF path, and builds `kSidecarFields`,
 * the table of read, move and length functions by which the loader and the migration reach a field
 * by position. The order of `apply_fields` sets those positions, so changing it changes what the
 * `last_field` of a layout means.
 */
#include "tolvarine/core/sidecar/state.hpp"

#include <utility>

#include "sidecar/fields.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

std::size_t sidecar_encoded_len(const SidecarState& state) { return encoded_len(state); }

// The first pass measures and the second writes into a buffer of just that size; a mismatch is
// returned as an error, so `save_sidecar` never writes such bytes.
Result<Bytes, std::string> encode_sidecar(const SidecarState& state) {
  const std::size_t n = encoded_len(state);
  Bytes out(n);
  Writer w(out.data(), n);
  write_value(w, state);
  if (!w.exact()) return fail("the annotations could not be encoded: the size pass and the write pass disagree");
  return out;
}

// Every field takes its fewest bytes only at its empty value, so equal
// lengths mean an empty state.
bool sidecar_is_empty(const SidecarState& state) { return encoded_len(state) == kEmptySidecarLen; }

std::filesystem::path sidecar_path_for(const std::filesystem::path& pdf_path) {
  // Only the last extension goes: `a.b.pdf` gives `a.b.zelk`, and a name without one gets it
  // appended.
  return std::filesystem::path(pdf_path).replace_extension("zelk");
}

std::filesystem::path sidecar_part_path_for(const std::filesystem::path& pdf_path) {
  return std::filesystem::path(pdf_path).replace_extension("zelk.part");
}

std::string sidecar_path_text(const std::filesystem::path& pdf_path) { return base::utf8_lossy(pdf_path.native()); }

SidecarState::SidecarState() = default;
SidecarState::SidecarState(const SidecarState&) = default;
SidecarState::SidecarState(SidecarState&&) noexcept = default;
SidecarState& SidecarState::operator=(const SidecarState&) = default;
SidecarState& SidecarState::operator=(SidecarState&&) noexcept = default;
SidecarState::~SidecarState() = default;
bool operator==(const SidecarState&, const SidecarState&) = default;

namespace {

// The I-th of the fields, picked from the list itself: a tuple of all 37
// references for each field, which the sanitizer build keeps on the stack,
// was a quarter of this source's compile time.
template <std::size_t I, class First, class... Rest>
auto& nth_field(First& first, Rest&... rest) {
  // Drops one argument per step: `nth_field<2>(a, b, c)` becomes `nth_field<1>(b, c)`, then
  // `nth_field<0>(c)`. `if constexpr` ends the recursion.
  if constexpr (I == 0) return first;
  else return nth_field<I - 1>(rest...);
}
template <std::size_t I, class S>
auto& field_at(S& s) {
  // Without `-> auto&` the lambda would return a copy of the field instead of the field itself.
  return s.apply_fields([](auto&... f) -> auto& { return nth_field<I>(f...); });
}
template <std::size_t I>
bool read_field(Reader& r, SidecarState& s) {
  return read_value(r, field_at<I>(s));
}
template <std::size_t I>
void move_field(SidecarState& to, SidecarState& from) {
  using std::swap;
  // A swap, not a plain move: `from` is left with what `to` held, and `migrate_sidecar` uses this
  // to reset fields to their defaults.
  swap(field_at<I>(to), field_at<I>(from));
}
template <std::size_t I>
std::size_t field_len(const SidecarState& s) {
  return encoded_len(field_at<I>(s));
}

template <std::size_t... I>
constexpr std::array<SidecarFieldOps, sizeof...(I)> make_field_ops(std::index_sequence<I...>) {
  return {SidecarFieldOps{&read_field<I>, &move_field<I>, &field_len<I>}...};
}

template <class... T>
constexpr std::size_t count_of(detail::TypeList<T...>) {
  return sizeof...(T);
}
static_assert(count_of(decltype(std::declval<const SidecarState&>().apply_fields(detail::FieldTypes{})){}) ==
              kSidecarFieldCount);

}  // namespace

// Callers count positions from 1, so position p is entry p - 1.
const std::array<SidecarFieldOps, kSidecarFieldCount> kSidecarFields = make_field_ops(
    std::make_index_sequence<kSidecarFieldCount>{});

}  // namespace tolvarine::core
