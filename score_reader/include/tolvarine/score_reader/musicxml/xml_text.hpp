#pragma once
// Text that goes into MusicXML: the escaping of every text from the score or
// the user, and the fixed tables against which values read from a page are
// checked before they become element names or element values. Nothing a
// stored reading holds can add markup or make the document ill-formed.

#include <optional>
#include <string>
#include <string_view>

namespace tolvarine::score_reader::musicxml {

// Quotes, ampersands, apostrophes and angle brackets become entities; code
// points that XML 1.0 does not allow (controls other than tab, line feed and
// carriage return, U+FFFE, U+FFFF) are dropped; bytes that are not UTF-8
// become U+FFFD. Everything else is copied unchanged.
std::string xml_escape(std::string_view text);
void append_xml_escaped(std::string& out, std::string_view text);

// The child of `dynamics` for a dynamic mark: the empty element of its name
// ("<mf/>") when MusicXML has one, else the text escaped inside
// `other-dynamics`.
std::string dynamic_mark_element(std::string_view text);
// True when MusicXML has an element of this name inside `dynamics`.
bool is_dynamic_element_name(std::string_view text);

// The `kind` value of a chord symbol: its kind when it is one of the chord
// kind names, else "other".
std::string_view harmony_kind_value(std::string_view kind);
// The step letter "A".."G" of a step written as a letter, or none.
std::optional<std::string_view> step_letter(char32_t step);
// The `beat-unit` value of a metronome unit when it is a MusicXML note type.
std::optional<std::string_view> beat_unit_name(std::string_view unit);
// The element inside `articulations` for an articulation name of the
// reading: "marcato" is MusicXML's "strong-accent", the names MusicXML has
// are their own; any other name has none.
std::optional<std::string_view> articulation_element(std::string_view name);
// The text without the opening and closing parentheses at its ends:
// "((3)" and ")3(" give "3".
std::string_view trim_parentheses(std::string_view text);

}  // namespace tolvarine::score_reader::musicxml
