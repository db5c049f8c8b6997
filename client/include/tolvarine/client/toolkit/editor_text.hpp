#pragma once
// Text on its way through a Dear ImGui text field.
//
// The Dear ImGui of this build keeps characters in 16 bits: a character
// beyond U+FFFF (an emoji, a rare CJK ideograph, a musical symbol of the
// Unicode block) that passes through one of its fields comes back as U+FFFD
// and would be written over the user's text. Such characters cross the fields
// as stand-ins from the top of the private-use area, each character keeping
// one stand-in for the life of the process, and are put back after. The
// user's own characters of that area cross as stand-ins too (their own code
// while no other character has taken it), so that every character of the
// area in a field is a stand-in and the user's text comes back exactly. The
// editor's positions then count one unit for each character. The font atlas
// draws such a character's glyph under the same stand-in, so that the field
// shows and measures it as itself. Typed ones cannot reach the field through
// Dear ImGui's input (it drops private-use characters from typed input): the
// frame holds them back and the active field takes them after its edit.
// Dear ImGui's copy and paste in a field go through its own clipboard of the
// process, which holds what a field copied: stand-ins, which come back as
// the characters copied.

#include <string>
#include <string_view>

struct ImGuiInputTextCallbackData;

namespace tolvarine::client::toolkit {

// The character itself when it fits in 16 bits outside the private-use
// area U+E000 to U+F8FF, else its stand-in (U+FFFD once every stand-in is
// taken).
char32_t editor_char(char32_t c);

// Whether the text holds a character beyond U+FFFF.
bool needs_editor_form(std::string_view text) noexcept;
// Whether the text holds a character that crosses a field as a stand-in:
// one beyond U+FFFF or one of the private-use area U+E000 to U+F8FF.
bool crosses_as_stand_ins(std::string_view text) noexcept;

// The text with every character beyond U+FFFF or of the private-use area
// U+E000 to U+F8FF replaced by its stand-in.
std::string to_editor_text(std::string_view text);

// The text with every stand-in given out so far replaced by its character.
std::string from_editor_text(std::string_view text);

// The text typed in the current Dear ImGui context's frame from the first
// event that holds a character beyond U+FFFF on (the events after it wait
// with it, to keep their order); empty when there is none. Set by the
// frame's input, anew each frame.
void hold_typed_for_field(std::string typed);
// What a field takes of typed text, as it was given to Dear ImGui (the
// field's text state does not keep it in this build of Dear ImGui): a
// multi-line field takes line breaks; its flags (ImGuiInputTextFlags: one
// with ImGuiInputTextFlags_AllowTabInput takes tabs, a read-only one
// nothing); its filter of typed characters
// (ImGuiInputTextFlags_CallbackCharFilter), called with each character (a
// stand-in for one beyond U+FFFF), which may change it, or drop it by
// returning nonzero.
struct FieldTyping {
  bool multiline = false;
  int flags = 0;
  int (*char_filter)(ImGuiInputTextCallbackData*) = nullptr;
  void* user_data = nullptr;
};

// Types the held text into the field just drawn, when it is the active one
// and may be edited, each character taken as the field's own typing takes
// it (see FieldTyping): `shown` becomes the field's new text (editor form).
// True when it typed anything.
bool type_held_into_field(std::string& shown, FieldTyping typing = {});
// Lets the font atlas know the characters a field is about to show.
void show_in_field(std::string_view text);

// Runs `edit` (a Dear ImGui field over a std::string, returning whether it
// changed the text) on the editor form of `text` and puts the characters
// back into `text` when it changed. `typing`: what the field takes of typed
// text, unless it is a single-line field with no filter.
template <class Edit>
bool edit_in_editor_form(std::string& text, Edit&& edit, FieldTyping typing = {}) {
  if (!crosses_as_stand_ins(text)) {
    bool changed = edit(text);
    changed = type_held_into_field(text, typing) || changed;
    if (changed) text = from_editor_text(text);
    return changed;
  }
  show_in_field(text);
  std::string shown = to_editor_text(text);
  bool changed = edit(shown);
  changed = type_held_into_field(shown, typing) || changed;
  if (changed) text = from_editor_text(shown);
  return changed;
}

}  // namespace tolvarine::client::toolkit
