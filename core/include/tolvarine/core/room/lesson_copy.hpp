#pragma once
// The copy of a lesson a student keeps when the lesson room ends: the PDF
// of the room's score and its annotation file in the "lessons" folder of the
// settings folder. The room code comes from the service and the host's name
// from a member, so every part of the file name is cleaned: no separators,
// no "..", nothing but letters, digits, spaces, "-" and "_". A copy never
// replaces a file: a name already taken (by the PDF or its annotation file)
// gives way to "<name> (2).pdf", "<name> (3).pdf", ...

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core {

// Letters and digits of any script, "-" and "_" (and spaces when
// `keep_spaces`); everything else left out. Then trimmed and cut to its first
// `max_chars` characters (and trimmed again, so no name ends in a space).
std::string clean_file_name_part(std::string_view text, bool keep_spaces, std::size_t max_chars);

// "Lesson with <host> - <code>.pdf", or "Lesson - <code>.pdf" when nothing
// is left of the host's name (at most 40 characters); the code keeps letters,
// digits, "-" and "_" (at most 64 characters), and an empty code reads "room".
std::string lesson_file_name(std::string_view host_name, std::string_view room_code);

// What a member keeps of a room's marks is what the member was shown:
// every other member's private note (and, with an empty user name, every
// private note) is taken out of `state` with its privacy mark and its sign.
// Answers the ids of the notes taken out.
std::vector<std::string> drop_hidden_private_notes(SidecarState& state, std::string_view user);

struct LessonCopy {
  std::filesystem::path pdf;
  std::filesystem::path sidecar;
};

// Writes the lesson's PDF under the first free name of lesson_file_name in
// `folder` (made with its parents), then its annotation file beside it
// (`state` with `pdf_path` and `embedded_pdf` set to the copy), both through
// a part file and a rename. The error names the step and the file; after a
// failed annotation file the PDF copy is removed again, so nothing half kept
// stays behind.
Result<LessonCopy, std::string> save_lesson_copy(const std::filesystem::path& folder, std::string_view host_name,
                                                 std::string_view room_code, const Bytes& pdf, SidecarState state);

}  // namespace tolvarine::core
