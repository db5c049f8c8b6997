#include "tolvarine/platform/credentials/file_store.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tolvarine/base/files.hpp"

namespace tolvarine::platform {
namespace fs = std::filesystem;
namespace {

// A session file is a few hundred bytes; anything far larger is not one.
constexpr std::uint64_t kMaxSessionFile = 1 << 20;

// Creates `folder` and the folders above it that are missing, each owner-only.
// Folders that exist keep their permissions.
Result<void> make_private_folders(const fs::path& folder) {
  if (folder.empty()) return {};
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return {};
  if (auto above = make_private_folders(folder.parent_path()); !above) return above;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return fail("cannot create " + folder.string() + ": " + std::strerror(errno));
  return {};
}

}  // namespace

FileCredentialStore::FileCredentialStore(const fs::path& folder, const std::optional<std::string>& profile)
    : path_(folder / (session_name(profile) + ".json")) {}

std::optional<StoredCredential> FileCredentialStore::load() {
  const std::lock_guard turn(turn_);
  // A session file planted by another user would sign this user into an
  // account that is not theirs.
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0 || st.st_uid != ::geteuid()) return std::nullopt;
  auto bytes = base::read_regular_file(path_, kMaxSessionFile);
  if (!bytes) return std::nullopt;
  auto credential = parse_stored_credential(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!credential) return std::nullopt;
  return *std::move(credential);
}

Result<void> FileCredentialStore::save(const StoredCredential& credential) {
  const std::lock_guard turn(turn_);
  if (auto made = make_private_folders(path_.parent_path()); !made) return made;
  return base::save_file(path_, stored_credential_text(credential), base::FileAccess::private_to_user);
}

Result<void> FileCredentialStore::clear() {
  const std::lock_guard turn(turn_);
  if (::unlink(path_.c_str()) == 0 || errno == ENOENT) return {};
  return fail("cannot remove " + path_.string() + ": " + std::strerror(errno));
}

}  // namespace tolvarine::platform
