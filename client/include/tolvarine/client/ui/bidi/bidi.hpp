#pragma once
// Display order of user-written text: the right-to-left set, the character
// classes, the direction of a line, Arabic letter shaping and the visual order
// of one line. Two directions, one level: explicit direction marks do
// nothing, digits are ordinary left-to-right characters and brackets are not
// mirrored. Stored text is never changed; only what is drawn is reordered.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvarine::client::ui {

// Hebrew and Arabic letters, marks and presentation forms (the Arabic-Indic
// digits are outside the set).
bool is_rtl_char(char32_t c) noexcept;

// Whether any character of the text is right-to-left.
bool has_right_to_left(std::string_view text) noexcept;

enum class BidiClass { RightToLeft, LeftToRight, Neutral };
BidiClass bidi_char_class(char32_t c) noexcept;

// True when the first strong letter of the line is left-to-right, or when the
// line has none.
bool paragraph_is_ltr(std::u32string_view line) noexcept;

enum class Joining { None, Right, Dual, Transparent };
struct ArabicLetterForms {
  Joining joining = Joining::None;
  // Isolated, initial, medial and final forms; none for letters without.
  std::optional<std::array<char32_t, 4>> forms;
};
ArabicLetterForms arabic_letter_forms(char32_t c) noexcept;

// The same characters in logical order, Arabic letters in their contextual
// forms and each lam-alef pair as one ligature.
std::u32string shape_arabic(std::u32string_view text);
std::string shape_arabic(std::string_view text);

struct VisualEntry {
  std::uint64_t index = 0;
  bool rtl = false;
  friend bool operator==(const VisualEntry&, const VisualEntry&) = default;
};
// The line's indices from left to right on the screen.
std::vector<VisualEntry> visual_order(std::u32string_view line, bool ltr);
// The line's code points in the order of `visual_order`.
std::string visual_order_text(std::u32string_view line, bool ltr);

// The text split at line feeds and joined again with as many lines: lines
// without right-to-left characters as they are, the others shaped and handed
// with their direction to `append_line`, which appends them to the result.
using RightToLeftLine = std::function<void(std::string& out, std::u32string_view shaped, bool ltr)>;
std::string reorder_lines(std::string_view text, const RightToLeftLine& append_line);

// A text as handed to the toolkit: the caller's text itself when it needs no
// reordering, otherwise an owned text in display order.
class DisplayText {
 public:
  explicit DisplayText(std::string_view same) : view_(same) {}
  explicit DisplayText(std::string owned) : owned_(std::move(owned)) {}
  std::string_view view() const { return owned_ ? std::string_view(*owned_) : view_; }
  operator std::string_view() const { return view(); }  // NOLINT: used where a view is wanted
  std::string str() const { return std::string(view()); }
  bool owns() const { return owned_.has_value(); }
  friend bool operator==(const DisplayText& a, std::string_view b) { return a.view() == b; }

 private:
  std::optional<std::string> owned_;
  std::string_view view_;
};

// The text in display order, line by line; the text itself when it holds no
// right-to-left character. The result may view the argument: keep the
// argument alive while it is used.
DisplayText bidi_display_text(std::string_view text);

}  // namespace tolvarine::client::ui
