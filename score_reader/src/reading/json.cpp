// The JSON form of the reading on the strict JSON engine, driven by the
// record tables of json_tables.hpp.

#include "tolvarine/score_reader/reading/json.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "reading/chord_kinds.hpp"
#include "reading/json_tables.hpp"
#include "tolvarine/base/float_text.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader {

// Looks for an existing text before storing a new one: first the constant chord kinds, then
// intern_text, then the store of the running read_reading_json call.
json::Result<void> json_read(json::Reader& r, SharedText& v) {
  auto s = r.string_view();
  if (!s) return tl::unexpected(std::move(s).error());
  if (auto constant = chord_kind_constant(*s)) {
    v = *constant;
  } else if (auto shared = intern_text(*s)) {
    v = *shared;
  } else if (reading_tables::current_texts) {
    v = reading_tables::current_texts->intern(*s);
  } else {
    // Outside such a call there is no current store, so one is made for this text alone; `v` has
    // to stay usable after it is gone.
    TextStore own;
    v = own.intern(*s);
  }
  return {};
}

// A sign without an end is a bare string, one with an end an object whose single key is the sign's
// name. The name table is indexed by the enum's value, so both must keep the same order.
void json_write(json::Writer& w, const JumpKind& v) {
  const std::string_view name = jump_sign_names[static_cast<std::size_t>(v.sign)];
  if (!v.carries_end()) {
    w.string(name);
    return;
  }
  w.begin_object();
  w.key(name);
  json::write_value(w, v.end);
  w.end_object();
}

json::Result<void> json_read(json::Reader& r, JumpKind& v) {
  auto head = r.variant_head(jump_sign_names);
  if (!head) return tl::unexpected(std::move(head).error());
  // The sign is set first because carries_end depends on it. The end is reset too, so a reused `v`
  // keeps no old target when the sign has none.
  v.sign = static_cast<JumpKind::Sign>(head->index);
  v.end = JumpEnd::End;
  if (v.carries_end()) {
    // The sign alone is not enough here, so a bare string is refused instead of being read with a
    // default end.
    if (!head->in_object) return tl::unexpected(r.unit_variant_given("newtype variant"));
    TOLVARINE_JSON_TRY(json::read_value(r, v.end));
  } else if (head->in_object) {
    // A sign without an end may also come in object form, but then its value must be null.
    TOLVARINE_JSON_TRY(r.null());
  }
  return r.variant_end(*head);
}

// The same shape is written a second time in TextWriter::value, and the two must stay alike.
void write_outcome(json::Writer& w, const MeasureOutcome& v) {
  w.begin_object();
  if (v) {
    w.key("Ok");
    json::write_value(w, *v);
  } else {
    w.key("Err");
    json::write_value(w, v.error());
  }
  w.end_object();
}

json::Result<void> json_read(json::Reader& r, MeasureOutcome& v) {
  auto head = r.variant_head(outcome_names);
  if (!head) return tl::unexpected(std::move(head).error());
  if (!head->in_object) return tl::unexpected(r.unit_variant_given("newtype variant"));
  // The index follows the order of outcome_names, with success first.
  if (head->index == 0) {
    // An outcome holding an error has no music to read into, so it is given an empty one first.
    if (!v) v = MeasureMusic{};
    TOLVARINE_JSON_TRY(json::read_value(r, *v));
  } else {
    // Read into a local first, so a failure here leaves `v` as it was.
    Culprit culprit{};
    TOLVARINE_JSON_TRY(json::read_value(r, culprit));
    v = unexpected(culprit);
  }
  return r.variant_end(*head);
}

namespace {

// The compact writer of the reading: the same form as the engine's writer
// gives from the same tables, written straight into one text.
class TextWriter {
 public:
  TextWriter() = default;
  // The writer owns buf_ through malloc and frees it, so a copy would free the same block twice.
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  ~TextWriter() { std::free(buf_); }
  std::size_t non_finite() const { return non_finite_; }
  // Copies the text out and leaves the writer unchanged. Before the first write there is no
  // buffer, and std::string must not be given a null pointer.
  std::string take() const { return std::string(buf_ ? buf_ : "", pos_); }

  // Picks the form by type at compile time, and the order of the branches matters. bool and
  // char32_t count as integral types too, so they must come before the integers, and
  // std::vector<bool> needs its own branch before the other vectors because its elements are
  // proxies, not bools.
  template <class T>
  void value(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      put(v ? "true" : "false");
    } else if constexpr (std::is_same_v<T, float>) {
      if (std::isfinite(v)) {
        pos_ += base::format_f32(v, reserve(base::float_text_capacity));
      } else {
        // JSON has no NaN or infinity. The null keeps the text well formed, and the count lets
        // write_reading_json_checked refuse it afterwards.
        put("null");
        ++non_finite_;
      }
    } else if constexpr (std::is_same_v<T, char32_t>) {
      std::string s;
      base::append_utf8(s, v);
      put_string(s);
    } else if constexpr (std::is_enum_v<T>) {
      put('"');
      // Names go out unescaped, so the name tables may hold no quotes, backslashes or control
      // characters.
      put(json_variant_names(v)[static_cast<std::size_t>(v)]);
      put('"');
    } else if constexpr (std::is_integral_v<T>) {
      using Wide = std::conditional_t<std::is_signed_v<T>, long long, unsigned long long>;
      // The longest 64-bit value takes 20 characters, sign included, so 24 bytes suffice and the
      // conversion cannot run out of room.
      char* at = reserve(24);
      pos_ += static_cast<std::size_t>(std::to_chars(at, at + 24, static_cast<Wide>(v)).ptr - at);
    } else if constexpr (std::is_same_v<T, std::string>) {
      put_string(v);
    } else if constexpr (std::is_same_v<T, SharedText>) {
      put_string(v.view());
    } else if constexpr (reading_tables::IsOptional<T>::value) {
      if (v) value(*v);
      else put("null");
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
      put('[');
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) put(',');
        put(v[i] ? "true" : "false");
      }
      put(']');
    } else if constexpr (json::detail::is_vector<T>::value || json::detail::is_array<T>::value) {
      put('[');
      bool first = true;
      for (const auto& e : v) {
        if (!first) put(',');
        first = false;
        value(e);
      }
      put(']');
    } else if constexpr (std::is_same_v<T, JumpKind>) {
      // Must give the same form as json_write for JumpKind, or the two writers would disagree.
      const std::string_view name = jump_sign_names[static_cast<std::size_t>(v.sign)];
      put(v.carries_end() ? "{\"" : "\"");
      put(name);
      if (v.carries_end()) {
        put("\":");
        value(v.end);
        put('}');
      } else {
        put('"');
      }
    } else if constexpr (std::is_same_v<T, MeasureOutcome>) {
      if (v) {
        put("{\"Ok\":");
        value(*v);
      } else {
        put("{\"Err\":");
        value(v.error());
      }
      put('}');
    } else {
      // A type with neither a branch above nor a record table stops the build here.
      static_assert(Described<T>);
      record(v);
    }
  }

 private:
  template <class R>
  void record(const R& r) {
    // Tuple records carry no keys, so the order of their fields is part of the format: moving one
    // changes what older texts mean.
    if constexpr (Describe<R>::tuple) {
      put('[');
      std::apply(
          [&](auto... f) {
            bool first = true;
            auto one = [&](const auto& member) {
              if (!first) put(',');
              first = false;
              value(member);
            };
            (one(r.*(f.member)), ...);
          },
          Describe<R>::fields);
      put(']');
    } else {
      // {"key": before the first field, ,"key": before the others.
      static constexpr auto prefixes = [] {
        // Built once per record type at compile time, so writing a field copies a finished prefix.
        // A first key "num" becomes {"num": with size 7, that is 4 + 3. A key may have 28 bytes at
        // most; a longer one would overrun the array, which the compiler rejects in a constant.
        std::array<Prefix, field_count<R>> p{};
        std::size_t i = 0;
        std::apply(
            [&](auto... f) {
              auto one = [&](std::string_view key) {
                Prefix& x = p[i];
                x.text[0] = i == 0 ? '{' : ',';
                x.text[1] = '"';
                for (std::size_t k = 0; k < key.size(); ++k) x.text[2 + k] = key[k];
                x.text[2 + key.size()] = '"';
                x.text[3 + key.size()] = ':';
                x.size = static_cast<std::uint8_t>(4 + key.size());
                ++i;
              };
              (one(f.key), ...);
            },
            Describe<R>::fields);
        return p;
      }();
      std::size_t i = 0;
      // The comma fold runs from left to right, which keeps `i` in step with the fields and puts
      // each prefix before its value. The opening brace comes with the first prefix, so a record
      // needs at least one field.
      std::apply([&](auto... f) { ((put(prefixes[i++]), value(r.*(f.member))), ...); }, Describe<R>::fields);
      put('}');
    }
  }

  // A key with its quotes, colon and the separator before it.
  struct Prefix {
    char text[32];
    std::uint8_t size;
  };

  // Room for n more bytes after the text, buf_[0, pos_).
  char* reserve(std::size_t n) {
    // Leaves pos_ alone: the caller writes and then advances it. The pointer is good only until
    // the next reserve, which may move the buffer.
    if (cap_ - pos_ < n) grow(n);
    return buf_ + pos_;
  }
  void grow(std::size_t n) {
    // Doubling keeps the number of copies low for long texts; pos_ + n covers a single piece
    // larger than that, and 4096 the first call, when the capacity is 0.
    std::size_t cap = std::max<std::size_t>({cap_ * 2, pos_ + n, 4096});
    char* bigger = static_cast<char*>(std::realloc(buf_, cap));
    // A failed realloc leaves the old block in place. buf_ still points to it, so the destructor
    // frees it.
    if (!bigger) throw std::bad_alloc();
    buf_ = bigger;
    cap_ = cap;
  }
  void put(char c) {
    *reserve(1) = c;
    ++pos_;
  }
  void put(const Prefix& p) {
    // All 32 bytes are copied but pos_ moves only by the used part, so the next write covers the
    // padding.
    std::memcpy(reserve(sizeof p.text), p.text, sizeof p.text);  // a fixed size: copied inline
    pos_ += p.size;
  }
  void put(std::string_view s) {
    std::memcpy(reserve(s.size()), s.data(), s.size());
    pos_ += s.size();
  }
  void put_string(std::string_view s) {
    // The scratch text is reused so that its memory serves many strings. Quotes as well as escapes
    // come from append_string, since none are added here.
    scratch_.clear();
    json::append_string(scratch_, s);
    put(scratch_);
  }

  char* buf_ = nullptr;
  std::size_t cap_ = 0;
  std::size_t pos_ = 0;
  std::string scratch_;
  std::size_t non_finite_ = 0;
};

}  // namespace

// Numbers that are not finite pass silently as null here; the checked form below reports them.
template <class T>
std::string write_reading_json(const T& value) {
  TextWriter writer;
  writer.value(value);
  return writer.take();
}

template <class T>
Result<std::string> write_reading_json_checked(const T& value) {
  TextWriter writer;
  writer.value(value);
  std::string text = writer.take();
  // The whole value is written before this is looked at, so the message can give the full count.
  // The text is dropped on failure.
  const std::size_t bad = writer.non_finite();
  if (bad > 0)
    return fail("the reading holds " + std::to_string(bad) +
                (bad == 1 ? " number that is not finite" : " numbers that are not finite") +
                ", which would not read back");
  return text;
}

template <class T>
Result<T, ReadingJsonError> read_reading_json(std::string_view text) {
  // The shared texts of this reading are interned in one store for the call.
  struct Scope {
    TextStore texts;
    // Remembers the store in use before, so a nested call puts it back when done. This initializer
    // runs before the constructor's body replaces the pointer.
    TextStore* outer = reading_tables::current_texts;
    Scope() { reading_tables::current_texts = &texts; }
    // Runs on success, on error and on an exception alike, so the pointer never outlives the store
    // it names.
    ~Scope() { reading_tables::current_texts = outer; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  } scope;
  // The result is complete before `scope` ends, so its texts are interned while the store still
  // exists.
  return json::read_document<T>(text);
}

// The templates are defined only in this source file, so other files can link to them just for the
// types instantiated below. A new record type needs its own line in the list.
#define TOLVARINE_READING_JSON(Type)                                          \
  template std::string write_reading_json<Type>(const Type&);                 \
  template Result<std::string> write_reading_json_checked<Type>(const Type&); \
  template Result<Type, ReadingJsonError> read_reading_json<Type>(std::string_view);

TOLVARINE_READING_JSON(Carried)
TOLVARINE_READING_JSON(PageNotation)
TOLVARINE_READING_JSON(Staff)
TOLVARINE_READING_JSON(TabStaff)
TOLVARINE_READING_JSON(LostStaff)
TOLVARINE_READING_JSON(Measure)
TOLVARINE_READING_JSON(MeasureMusic)
TOLVARINE_READING_JSON(Written)
TOLVARINE_READING_JSON(WrittenMeter)
TOLVARINE_READING_JSON(Frac)
TOLVARINE_READING_JSON(Stop)
TOLVARINE_READING_JSON(NoteRef)
TOLVARINE_READING_JSON(NoteEvent)
TOLVARINE_READING_JSON(Grace)
TOLVARINE_READING_JSON(Ornamentation)
TOLVARINE_READING_JSON(ReadItem)
TOLVARINE_READING_JSON(Marks)
TOLVARINE_READING_JSON(LeftOutNote)
TOLVARINE_READING_JSON(EyeNote)
TOLVARINE_READING_JSON(TempoMark)
TOLVARINE_READING_JSON(MetronomeRead)
TOLVARINE_READING_JSON(Syllable)
TOLVARINE_READING_JSON(Pitch)
TOLVARINE_READING_JSON(Degree)
TOLVARINE_READING_JSON(ChordRead)
TOLVARINE_READING_JSON(ChordSymbol)
TOLVARINE_READING_JSON(Dynamic)
TOLVARINE_READING_JSON(Hairpin)
TOLVARINE_READING_JSON(Slur)
TOLVARINE_READING_JSON(SlurSkip)
TOLVARINE_READING_JSON(OttavaSpan)
TOLVARINE_READING_JSON(Articulation)
TOLVARINE_READING_JSON(Rect)
TOLVARINE_READING_JSON(DetectedFingering)
TOLVARINE_READING_JSON(PageFingerings)
TOLVARINE_READING_JSON(PageForm)
TOLVARINE_READING_JSON(RepeatBar)
TOLVARINE_READING_JSON(VoltaMark)
TOLVARINE_READING_JSON(JumpMark)
TOLVARINE_READING_JSON(JumpKind)
TOLVARINE_READING_JSON(SystemCues)
TOLVARINE_READING_JSON(Range)

#undef TOLVARINE_READING_JSON

}  // namespace tolvarine::score_reader
