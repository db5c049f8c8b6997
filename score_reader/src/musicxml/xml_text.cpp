/*
 * Turns text and names from the score into pieces of MusicXML. Free text passes through
 * append_xml_escaped, while dynamics, beat units, articulations and note letters are looked up in
 * fixed tables of accepted spellings. A failed lookup gives an empty result or a general element,
 * so the caller can decide what to leave out.
 */
#include "tolvarine/score_reader/musicxml/xml_text.hpp"

#include <algorithm>
#include <array>

#include "reading/chord_kinds.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader::musicxml {

namespace {

using namespace std::string_view_literals;

// The empty elements that MusicXML 4.0 allows inside `dynamics`.
constexpr std::array dynamic_elements = {
    "p"sv,    "pp"sv,    "ppp"sv,    "pppp"sv, "ppppp"sv, "pppppp"sv, "f"sv,   "ff"sv,   "fff"sv,
    "ffff"sv, "fffff"sv, "ffffff"sv, "mp"sv,   "mf"sv,    "sf"sv,     "sfp"sv, "sfpp"sv, "fp"sv,
    "rf"sv,   "rfz"sv,   "sfz"sv,    "sffz"sv, "fz"sv,    "n"sv,      "pf"sv,  "sfzp"sv,
};

// MusicXML's note-type-value.
constexpr std::array beat_units = {"1024th"sv, "512th"sv,   "256th"sv, "128th"sv, "64th"sv,  "32nd"sv, "16th"sv,
                                   "eighth"sv, "quarter"sv, "half"sv,  "whole"sv, "breve"sv, "long"sv, "maxima"sv};

// The empty elements that MusicXML 4.0 allows inside `articulations`
// (`other-articulation` aside).
constexpr std::array articulation_elements = {
    "accent"sv,   "strong-accent"sv, "staccato"sv, "tenuto"sv,      "detached-legato"sv, "staccatissimo"sv,
    "spiccato"sv, "scoop"sv,         "plop"sv,     "doit"sv,        "falloff"sv,         "breath-mark"sv,
    "caesura"sv,  "stress"sv,        "unstress"sv, "soft-accent"sv,
};
constexpr std::array step_letters = {"A"sv, "B"sv, "C"sv, "D"sv, "E"sv, "F"sv, "G"sv};

// Follows the character rule of XML 1.0: below 0x20 just tab, line feed and carriage return may
// appear, and surrogates, 0xFFFE and 0xFFFF may not, even when escaped.
bool xml_char(char32_t c) {
  if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
  return c != 0xFFFE && c != 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

}  // namespace

// Escapes both kinds of quote as well, so the result fits in element content and in attribute
// values. next_scalar moves pos forward, which is why the loop has no step of its own.
void append_xml_escaped(std::string& out, std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = base::next_scalar(text, pos);
    switch (c) {
      case U'"': out += "&quot;"; break;
      case U'&': out += "&amp;"; break;
      case U'\'': out += "&apos;"; break;
      case U'<': out += "&lt;"; break;
      case U'>': out += "&gt;"; break;
      default:
        // A character that XML forbids is dropped without a replacement.
        if (xml_char(c)) base::append_utf8(out, c);
    }
  }
}

std::string xml_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_xml_escaped(out, text);
  return out;
}

bool is_dynamic_element_name(std::string_view text) {
  return std::find(dynamic_elements.begin(), dynamic_elements.end(), text) != dynamic_elements.end();
}

// A known name such as mf becomes an empty element of that name; other text is escaped and wrapped
// in other-dynamics.
std::string dynamic_mark_element(std::string_view text) {
  std::string out;
  if (is_dynamic_element_name(text)) {
    out.append("<").append(text).append("/>");
  } else {
    out.append("<other-dynamics>");
    append_xml_escaped(out, text);
    out.append("</other-dynamics>");
  }
  return out;
}

std::string_view harmony_kind_value(std::string_view kind) {
  if (auto constant = chord_kind_constant(kind)) return constant->view();
  return "other";
}

// Matches capital A to G alone. The view points at a string literal, so it stays valid after the
// call.
std::optional<std::string_view> step_letter(char32_t step) {
  for (std::string_view letter : step_letters)
    if (step == static_cast<char32_t>(letter.front())) return letter;
  return std::nullopt;
}

std::optional<std::string_view> beat_unit_name(std::string_view unit) {
  const auto* it = std::find(beat_units.begin(), beat_units.end(), unit);
  if (it == beat_units.end()) return std::nullopt;
  return *it;
}

// Marcato is the one name with a translation; the others must match the table exactly, case
// included.
std::optional<std::string_view> articulation_element(std::string_view name) {
  if (name == "marcato") return "strong-accent"sv;
  const auto* it = std::find(articulation_elements.begin(), articulation_elements.end(), name);
  if (it == articulation_elements.end()) return std::nullopt;
  return *it;
}

// Strips parentheses from both ends but keeps inner ones: "(mf)" gives "mf". Text made of
// parentheses alone gives an empty view. The result points into the argument's characters, so
// those must outlive it.
std::string_view trim_parentheses(std::string_view text) {
  const std::size_t first = text.find_first_not_of("()");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of("()") - first + 1);
}

}  // namespace tolvarine::score_reader::musicxml
