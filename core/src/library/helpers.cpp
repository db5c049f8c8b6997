/*
 * Supplies the library's shared rules for hashing files, reading and writing durations, cleaning
 * titles and file names, and comparing paths. Its one part with memory is FreeNamePlacer, which
 * moves a finished temporary file to an unused name or reuses an existing file with the same hash.
 * For each folder, stem and extension it remembers the next number to try and the files met so
 * far, so one placer should serve a whole batch. place_under_free_name does the same for a single
 * file, without that memory.
 */
#include "tolvarine/core/library/helpers.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstring>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/library/search.hpp"

namespace tolvarine::core::library {
namespace {

std::string two_digits(std::uint32_t v) {
  std::string s = std::to_string(v);
  return v < 10 ? "0" + s : s;
}

// Reads one whole unsigned number. from_chars takes no plus sign, so one is removed by hand; "-5",
// "5s", an empty part and a value too large for 32 bits all give nullopt.
std::optional<std::uint32_t> parse_part(std::string_view s) {
  s = base::trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// The file stem as the library reads it: the last normal component without
// its final extension (".name" is its own stem).
std::string stem_text(const std::filesystem::path& path) {
  const std::string name = path_file_name_text(path);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name;
  return name.substr(0, dot);
}

}  // namespace

Result<std::string, std::string> sha256_file_hex(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return tl::unexpected(std::string(std::strerror(errno)));
  base::Sha256 hash;
  std::vector<std::uint8_t> buffer(65536);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      // errno is saved because close may overwrite it before the message is built.
      const int e = errno;
      ::close(fd);
      return tl::unexpected(std::string(std::strerror(e)));
    }
    if (n == 0) break;
    hash.update(base::ByteSpan(buffer.data(), static_cast<std::size_t>(n)));
  }
  ::close(fd);
  return sha256_hex(hash.finish());
}

// 125 gives "2:05" and 3725 gives "1:02:05"; the leading number is not padded.
std::string format_duration_hms(std::uint32_t s) {
  const std::uint32_t hours = s / 3600, minutes = (s / 60) % 60, seconds = s % 60;
  if (s >= 3600) return std::to_string(hours) + ":" + two_digits(minutes) + ":" + two_digits(seconds);
  return std::to_string(s / 60) + ":" + two_digits(seconds);
}

// One part means seconds, two minutes and seconds, three hours, minutes and seconds: "1:02:05" is
// 3600 + 120 + 5 = 3725. Parts aren't held below 60, so "90:00" gives 5400. An empty part or a
// fourth one fails.
std::optional<std::uint32_t> parse_duration_text(std::string_view text) {
  text = base::trim(text);
  std::vector<std::uint32_t> parts;
  for (std::size_t start = 0;;) {
    const std::size_t colon = text.find(':', start);
    const auto part = parse_part(text.substr(start, colon == std::string_view::npos ? text.npos : colon - start));
    if (!part) return std::nullopt;
    parts.push_back(*part);
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  switch (parts.size()) {
    case 1: return parts[0];
    case 2: return parts[0] * 60u + parts[1];
    case 3: return parts[0] * 3600u + parts[1] * 60u + parts[2];
    default: return std::nullopt;
  }
}

// Works in two passes: the first collapses white space and repeated commas, the second trims
// separators from both ends. " Foo ,, Bar - " first becomes "Foo, Bar -" and then "Foo, Bar".
std::string tidy_title(std::string_view text) {
  std::string joined;
  bool pending_space = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    const char32_t c = base::next_scalar(text, pos);
    if (base::is_white_space(c)) {
      // A space is only owed here and written before the next character, so leading and trailing
      // white space leave nothing behind.
      pending_space = !joined.empty();
      continue;
    }
    // A comma follows its word directly, and a comma a cut left beside
    // another one goes.
    if (c == ',' && !joined.empty() && joined.back() == ',') {
      pending_space = false;
      continue;
    }
    if (pending_space && c != ',') joined.push_back(' ');
    pending_space = false;
    joined.append(text.substr(at, pos - at));
  }
  // 0x2013 is the en dash. It takes several bytes in UTF-8, which is why trimming runs over
  // decoded characters and not bytes.
  auto trimmable = [](char32_t c) { return base::is_white_space(c) || c == ',' || c == '-' || c == 0x2013; };
  std::u32string chars;
  for (std::size_t pos = 0; pos < joined.size();) chars.push_back(base::next_scalar(joined, pos));
  std::size_t b = 0, e = chars.size();
  while (b < e && trimmable(chars[b])) ++b;
  while (e > b && trimmable(chars[e - 1])) --e;
  std::string out;
  for (std::size_t i = b; i < e; ++i) base::append_utf8(out, chars[i]);
  return out;
}

// Makes one file name ending in ".pdf" from free text: "AC/DC: Live.pdf" becomes "AC_DC_
// Live.pdf". Text with nothing left gives "Score.pdf".
std::string pdf_file_name(std::string_view text) {
  std::string replaced;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = base::next_scalar(text, pos);
    const bool control = c < 32 || (c >= 127 && c <= 159);
    if (control || std::u32string_view(U"\"*/:<>?\\|").find(c) != std::u32string_view::npos) replaced.push_back('_');
    else base::append_utf8(replaced, c);
  }
  std::string_view s = base::trim(replaced);
  while (!s.empty() && s.front() == '.') s.remove_prefix(1);
  s = base::trim(s);
  if (s.size() >= 4 && (s.ends_with(".pdf") || s.ends_with(".PDF"))) s = base::trim(s.substr(0, s.size() - 4));
  std::string out = s.empty() ? std::string("Score") : std::string(s);
  return out + ".pdf";
}

std::string title_from_file_stem(const std::filesystem::path& path) {
  std::string stem = stem_text(path);
  // Underscores become spaces before tidying, so a run of them collapses too: "Clair_de__Lune"
  // gives "Clair de Lune".
  std::replace(stem.begin(), stem.end(), '_', ' ');
  return tidy_title(stem);
}

ScoreRecord new_score_record(std::string_view id, const std::filesystem::path& file_path,
                             std::string_view sha256_hash) {
  ScoreRecord r;
  r.id = std::string(id);
  r.file_path = file_path;
  r.sha256_hash = std::string(sha256_hash);
  r.title = title_from_file_stem(file_path);
  r.library_ids = {std::string(kDefaultLibraryId)};
  r.confidence = MetadataConfidence::Uncertain;
  return r;
}

// Returns the id of the root that already covers this exact folder, or appends a new one. The
// manifest changes only in the second case.
std::string ensure_watched_root(UserLibraryManifest& manifest, const std::filesystem::path& folder) {
  for (const auto& root : manifest.watched_roots)
    if (same_path(root.root_path, folder)) return root.id;
  // The id comes from the path's hash, so the same folder text gives the same base id each time.
  const std::string base_id = "root_" + sha256_bytes_hex(base::utf8_lossy(folder.native())).substr(0, 12);
  std::string candidate = base_id;
  auto taken = [&](const std::string& id) {
    return std::any_of(manifest.watched_roots.begin(), manifest.watched_roots.end(),
                       [&](const WatchedDirectoryRoot& r) { return r.id == id; });
  };
  // On a clash the suffixes start at "_2". The list of roots is finite, so a free id is reached.
  for (int n = 2; taken(candidate); ++n) candidate = base_id + "_" + std::to_string(n);
  WatchedDirectoryRoot root;
  root.id = candidate;
  root.root_path = folder;
  const std::string last = path_file_name_text(folder);
  root.display_name = last.empty() ? base::utf8_lossy(folder.native()) : last;
  root.is_recursive = true;
  root.auto_tag_from_subfolders = true;
  manifest.watched_roots.push_back(std::move(root));
  return candidate;
}

// A key is common only if each entry has it: an empty list, an unset entry or one difference gives
// nullopt.
std::optional<std::string> common_key_signature(std::span<const std::optional<std::string>> keys) {
  if (keys.empty() || !keys.front()) return std::nullopt;
  for (const auto& k : keys)
    if (!k || *k != *keys.front()) return std::nullopt;
  return keys.front();
}

std::uint64_t unix_now() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  // A clock set before 1970 gives 0, where a plain cast would wrap to a huge number.
  return s > 0 ? static_cast<std::uint64_t>(s) : 0;
}

// Each path needs a folder above its last part: "a/x.pdf" with "a/b/y.pdf" is true, but adding a
// bare "z.pdf" makes it false.
bool paths_share_top_folder(std::span<const std::filesystem::path> paths) {
  if (paths.empty()) return false;
  std::optional<std::string> top;
  for (const auto& p : paths) {
    const auto parts = path_component_texts(p);
    if (parts.size() < 2) return false;
    if (!top) top = parts.front();
    else if (*top != parts.front()) return false;
  }
  return true;
}

// Compares text only, without touching the disk, so links and ".." are not resolved. Empty
// components are skipped because a trailing slash produces one, which makes "/a/b/" equal to
// "/a/b".
bool same_path(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (a.has_root_directory() != b.has_root_directory()) return false;
  auto ia = a.begin(), ib = b.begin();
  auto skip_empty = [](auto& it, const auto& end) {
    while (it != end && it->native().empty()) ++it;
  };
  for (;;) {
    skip_empty(ia, a.end());
    skip_empty(ib, b.end());
    if (ia == a.end() || ib == b.end()) return ia == a.end() && ib == b.end();
    if (ia->native() != ib->native()) return false;
    ++ia;
    ++ib;
  }
}

std::filesystem::path with_extension(const std::filesystem::path& path, std::string_view extension) {
  std::filesystem::path out = path;
  out.replace_extension(std::string(extension));
  return out;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (low(a[i]) != low(b[i])) return false;
  }
  return true;
}

// Keeps whole characters within the byte limit: "Aé" cut to 2 bytes gives "A", as "é" would end at
// byte 3. Spaces and dots left at the end are dropped as well.
std::string utf8_prefix(std::string_view text, std::size_t bytes) {
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t next = pos;
    base::next_scalar(text, next);
    if (next > bytes) break;
    end = pos = next;
  }
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '.')) --end;
  return std::string(text.substr(0, end));
}

// Tries a remembered file with the same hash first, then walks numbered names until one is free or
// holds the same content. The result says whether an existing file was reused. On reuse and on the
// failures handled here, the temporary file is given to drop, so the caller must not count on it
// after the call.
Result<PlacedFile, std::string> FreeNamePlacer::place(const std::filesystem::path& temporary,
                                                      const std::filesystem::path& folder, std::string_view stem,
                                                      std::string_view extension, std::string_view sha256_hex,
                                                      base::PlacementJournal* journal) {
  const std::string ext = extension.empty() ? std::string() : "." + std::string(extension);
  std::string key = folder.native();
  // A zero byte can't occur in a POSIX path, so it separates the folder from the stem without
  // ambiguity.
  key.append(1, '\0').append(stem).append(1, '\0').append(ext);
  Taken& taken = stems_[key];
  const std::string hash(sha256_hex);
  // The temporary file removed unplaced, once the journal says so.
  auto drop = [&] {
    if (!journal || journal->abandoned(temporary)) ::unlink(temporary.c_str());
  };
  auto gone = [&](std::string text) {
    drop();
    return tl::unexpected(std::move(text));
  };
  if (const auto same = taken.by_hash.find(hash); same != taken.by_hash.end()) {
    struct stat st {};
    // The remembered file may have changed or gone since, so its type and hash are checked again
    // before reuse.
    if (::lstat(same->second.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      if (auto there = sha256_file_hex(same->second); there && *there == hash) {
        drop();
        return PlacedFile{same->second, true};
      }
  }
  for (std::uint64_t n = taken.next;; ++n) {
    const std::string suffix = (n == 1 ? std::string() : " (" + std::to_string(n) + ")") + ext;
    std::string name = std::string(stem) + suffix;
    if (name.size() > NAME_MAX) {
      // The suffix must survive whole, so the stem gives way. With a NAME_MAX of 255, " (2).pdf"
      // takes 8 bytes and leaves 247 for the stem.
      if (suffix.size() >= NAME_MAX) return gone(base::utf8_lossy(folder.native()) + ": no free name is left");
      name = utf8_prefix(stem, NAME_MAX - suffix.size()) + suffix;
    }
    const std::filesystem::path candidate = folder / name;
    struct stat st {};
    if (::lstat(candidate.c_str(), &st) != 0) {
      // Only ENOENT proves the name is free; another error says nothing about what is there.
      if (errno != ENOENT)
        return gone(base::utf8_lossy(candidate.native()) + ": could not be examined (" + std::strerror(errno) +
                    "), so nothing was put there");
      // The journal hears of the move before it happens, so no file is renamed without a note of
      // it.
      if (journal)
        if (auto noted = journal->placing(temporary, candidate); !noted) return gone(std::move(noted).error());
      const int failed = base::rename_without_replacing(temporary, candidate);
      if (failed == EEXIST) continue;  // taken meanwhile: the next name
      if (failed != 0) return gone(base::utf8_lossy(candidate.native()) + ": " + std::strerror(failed));
      taken.next = n + 1;
      taken.by_hash.insert_or_assign(hash, candidate);
      return PlacedFile{candidate, false};
    }
    taken.next = n + 1;
    if (S_ISREG(st.st_mode))
      if (auto there = sha256_file_hex(candidate)) {
        // The counter has moved past this name, so its hash must be remembered, or a later file
        // with the same content would be placed as a second copy.
        taken.by_hash.emplace(*there, candidate);
        if (*there == hash) {
          drop();
          return PlacedFile{candidate, true};
        }
      }
  }
}

// Deletes the files still listed, so leaving a batch early takes its copies away again.
ImportedFiles::~ImportedFiles() {
  for (const auto& f : files_) ::unlink(f.c_str());
}

Result<std::filesystem::path, std::string> place_under_free_name(const std::filesystem::path& temporary,
                                                                 const std::filesystem::path& folder,
                                                                 std::string_view stem, std::string_view extension,
                                                                 std::string_view sha256_hex) {
  auto placed = FreeNamePlacer().place(temporary, folder, stem, extension, sha256_hex);
  if (!placed) return tl::unexpected(std::move(placed).error());
  return std::move(placed->path);
}

}  // namespace tolvarine::core::library
