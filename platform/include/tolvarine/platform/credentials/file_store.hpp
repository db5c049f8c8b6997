#pragma once
// The session file: "session.json" (or "session_<profile>.json") in the
// credential folder. Linux has no per-user data protection of a file's bytes,
// so the file itself is what protects the token: it is written owner-only
// (0600) through a temporary file and a rename, in folders made owner-only
// (0700) when the save creates them, and a session file that belongs to
// another user is never read. A plain JSON file is read as it is. The
// UI thread and an account worker may use one store at once: its calls
// take turns, so two saves never share the temporary file.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::platform {

class FileCredentialStore final : public CredentialStore {
 public:
  FileCredentialStore(const std::filesystem::path& folder, const std::optional<std::string>& profile);
  const std::filesystem::path& path() const { return path_; }
  std::optional<StoredCredential> load() override;
  Result<void> save(const StoredCredential& credential) override;
  Result<void> clear() override;
  std::string_view backend_name() const override { return "file"; }

 private:
  std::filesystem::path path_;
  std::mutex turn_;
};

}  // namespace tolvarine::platform
