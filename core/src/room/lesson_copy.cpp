/*
 * Saves a lesson as a PDF with its annotation file beside it, under a name built from the host and
 * room code. save_lesson_copy writes the score to a temporary file, claims a free name by
 * renaming, then writes the annotations, removing its own files when a later step fails. It writes
 * the state as given, so a caller that wants hidden private notes left out must run
 * drop_hidden_private_notes first.
 */
#include "tolvarine/core/room/lesson_copy.hpp"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/base/uuid.hpp"
#include "tolvarine/core/markup/doc/pick_rules.hpp"
#include "tolvarine/core/sidecar/file.hpp"

namespace tolvarine::core {

namespace fs = std::filesystem;

// Keeps letters, digits, '-', '_' and optionally spaces, so path separators and dots drop out. The
// limit counts characters, not bytes, so a multi-byte character is not cut in half.
std::string clean_file_name_part(std::string_view text, bool keep_spaces, std::size_t max_chars) {
  std::string kept;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t c = base::next_scalar(text, pos);
    const bool keep = c == U'-' || c == U'_' || (keep_spaces && c == U' ') ||
                      (c > 0x7f ? base::is_letter_or_digit(c)
                                : ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')));
    if (keep && c != 0xFFFD) kept.append(text.substr(start, pos - start));
  }
  std::string_view trimmed = base::trim(kept);
  std::string out;
  std::size_t count = 0;
  pos = 0;
  while (pos < trimmed.size() && count < max_chars) {
    const std::size_t start = pos;
    (void)base::next_scalar(trimmed, pos);
    out.append(trimmed.substr(start, pos - start));
    ++count;
  }
  // Cutting at the limit can leave a space at the end, hence the second trim.
  return std::string(base::trim(out));
}

// Host "A/B" and code "x 1" give "Lesson with AB - x1.pdf".
std::string lesson_file_name(std::string_view host_name, std::string_view room_code) {
  std::string code = clean_file_name_part(room_code, false, 64);
  if (code.empty()) code = "room";
  const std::string host = clean_file_name_part(host_name, true, 40);
  if (host.empty()) return "Lesson - " + code + ".pdf";
  return "Lesson with " + host + " - " + code + ".pdf";
}

namespace {

std::string errno_text(int e) { return std::strerror(e); }

bool exists_at(const fs::path& p) {
  std::error_code ec;
  // A dangling link counts as taken, because the link itself is examined. So does a path that
  // cannot be checked for some other reason.
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found ||
         (ec && ec != std::errc::no_such_file_or_directory);
}

// "<stem>.pdf", then "<stem> (n).pdf".
fs::path candidate(const fs::path& folder, const std::string& file_name, int n) {
  if (n == 1) return folder / fs::u8path(file_name);
  // Removes ".pdf", so file_name must end in those four characters.
  const std::string stem = file_name.substr(0, file_name.size() - 4);
  return folder / fs::u8path(stem + " (" + std::to_string(n) + ").pdf");
}

}  // namespace

std::vector<std::string> drop_hidden_private_notes(SidecarState& state, std::string_view user) {
  // Ids are collected first and erased afterwards, since erasing inside the loops would invalidate
  // their iterators.
  std::vector<std::string> hidden;
  for (const auto& [id, comment] : state.comments)
    if (hides_private_comment(state.private_comments, id, comment.author, user)) hidden.push_back(id);
  // A privacy mark without its note hides nothing, but says that a note was there.
  for (const auto& id : state.private_comments)
    if (!state.comments.count(id) && hides_private_comment(state.private_comments, id, {}, user)) hidden.push_back(id);
  for (const auto& id : hidden) {
    state.comments.erase(id);
    state.private_comments.erase(id);
    state.comment_signs.erase(id);
  }
  return hidden;
}

Result<LessonCopy, std::string> save_lesson_copy(const fs::path& folder, std::string_view host_name,
                                                 std::string_view room_code, const Bytes& pdf, SidecarState state) {
  // state is a by-value parameter, so embedding the PDF below does not change the caller's object.
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return fail("could not make the folder " + folder.string() + ": " + ec.message());
  const std::string name = lesson_file_name(host_name, room_code);
  // The PDF is written whole under a name of its own first, then given a
  // free name by a rename that never replaces a file.
  const fs::path temporary = folder / (".lesson-" + base::new_uuid_v4().to_string() + ".pdf");
  if (auto saved = base::save_file(temporary, std::string_view(reinterpret_cast<const char*>(pdf.data()), pdf.size()));
      !saved)
    return fail("could not write the lesson's score: " + saved.error());
  fs::path chosen;
  for (int n = 1; n <= 999 && chosen.empty(); ++n) {
    const fs::path c = candidate(folder, name, n);
    // A leftover sidecar makes the name unusable even if its PDF is gone, as the new annotations
    // would go to that same path.
    if (exists_at(sidecar_path_for(c))) continue;
    // Checking and claiming happen in one step, so a file created meanwhile by another program is
    // not replaced. EEXIST moves on to the next number; any other error ends the attempt.
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, c.c_str(), RENAME_NOREPLACE) == 0) {
      chosen = c;
    } else if (errno != EEXIST) {
      // Saved first, because removing the file may change errno.
      const int e = errno;
      fs::remove(temporary, ec);
      return fail("could not name the lesson's score " + c.string() + ": " + errno_text(e));
    }
  }
  if (chosen.empty()) {
    fs::remove(temporary, ec);
    return fail("every name for the lesson's score in " + folder.string() + " is taken");
  }
  state.embedded_pdf = pdf;
  const fs::path sidecar = sidecar_path_for(chosen);
  if (auto saved = write_annotation_file(state, chosen); !saved) {
    // The PDF was created by this call, so it is removed instead of being left without
    // annotations.
    fs::remove(chosen, ec);
    return fail("could not write the lesson's annotations: " + saved.error());
  }
  return LessonCopy{chosen, sidecar};
}

}  // namespace tolvarine::core
