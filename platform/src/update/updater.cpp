/*
 * Asks the release feed for a newer version, downloads the installer and hands it to the desktop.
 * run_update_check and run_update_install report their progress as events through UpdateLinks, and
 * a failure becomes an event too. A downloaded package is compared with the feed's SHA-256, and
 * its path is then kept in pending_installer under pending_lock. launch_pending_installer takes
 * that path out and starts the installer, so it has something to do only after an install run has
 * succeeded.
 */
#include "tolvarine/platform/update/updater.hpp"

#include <fcntl.h>
#include <openssl/evp.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/core/account/service.hpp"
#include "tolvarine/platform/desktop/open_with.hpp"
#include "tolvarine/platform/http/curl_transport.hpp"
#include "tolvarine/platform/links/service.hpp"

namespace tolvarine::platform {

namespace {

// Guards pending_installer, which is written at the end of a download and emptied by
// take_pending_installer.
std::mutex pending_lock;

// A transport or status error comes back unchanged; a body that arrives is left to
// read_release_manifest to accept or refuse.
Result<core::ReleaseManifest, std::string> fetch_manifest(const std::string& feed_url) {
  auto body = check_for_update(feed_url);
  if (!body) return tl::unexpected(body.error());
  return core::read_release_manifest(*body);
}

std::optional<std::filesystem::path> pending_installer;

std::vector<core::HttpHeader> feed_headers() {
  return {{"X-Zelk-Platform", std::string(kUpdatePlatform)}, {"X-Zelk-Version", std::string(kClientVersion)}};
}

// Counts in units of 1048576 bytes: 1572864 gives "1.5".
std::string megabytes(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1048576.0);
  return text;
}

std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text) {
  std::vector<std::uint8_t> out((text.size() / 4) * 3 + 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
  if (n < 0 || text.size() % 4 != 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as decoded zero bytes, so they are cut off here. The 88
  // characters of a 64-byte signature decode to 66 bytes, and the two '=' signs bring that back to
  // 64.
  std::size_t pad = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  out.resize(static_cast<std::size_t>(n) - pad);
  return out;
}

// Takes lowercase digits only, so callers pass the text through lower first.
bool is_sha256_hex(std::string_view text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Changes just A to F. Other capitals stay and are then refused by is_sha256_hex.
std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c + 32);
  return text;
}

// The SHA-256 of a file as it lies on the disk.
Result<std::string, std::string> file_sha256(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return tl::unexpected("could not read " + path.filename().string());
  base::Sha256 hash;
  std::vector<char> buffer(65536);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last read usually comes up short and ends the loop, yet its bytes still count: 70000
    // bytes are hashed as 65536 and then 4464.
    hash.update({reinterpret_cast<const std::uint8_t*>(buffer.data()), static_cast<std::size_t>(in.gcount())});
  }
  return base::sha256_hex(hash.finish());
}

// What one installer download needs. The version is used for the file name and stays empty when
// the address comes from an update already known.
struct Download {
  std::string url;
  std::optional<std::string> version;
  std::optional<std::string> sha256;
  std::optional<std::string> signature;
};

Result<void, std::string> download_installer(const Download& d, const UpdateJob& job, const UpdateLinks& links) {
  if (!d.sha256 || !is_sha256_hex(lower(*d.sha256)))
    return tl::unexpected(std::string("the update feed gives no SHA-256 for the package"));
  // Lowercase from here on, because the signature check and the final comparison both work on this
  // exact text.
  const std::string expected = lower(*d.sha256);
  // The signature covers the 64 hex characters of the digest, not the bytes of the package, so it
  // can be checked before anything is fetched.
  if (d.signature && !signature_matches(expected, *d.signature, job.signing_keys))
    return tl::unexpected(std::string("the package's signature does not match the program's release keys"));
  auto kind = core::installer_kind(d.url);
  std::string folder_pattern = (job.temp_folder / "tolvarine-update-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters in place, so the pattern must be a
  // writable string. The new folder belongs to this user alone.
  if (!::mkdtemp(folder_pattern.data())) return tl::unexpected(std::string("could not make a folder for the download"));
  const std::filesystem::path path = std::filesystem::path(folder_pattern) / core::installer_file_name(d.version, kind);
  // O_NOFOLLOW refuses a symbolic link at this name, and O_CLOEXEC keeps the descriptor out of
  // programs started meanwhile.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return tl::unexpected("could not create " + path.filename().string());

  core::HttpRequest request;
  request.url = d.url;
  request.headers = feed_headers();
  request.connect_timeout = std::chrono::seconds(10);
  request.timeout = std::chrono::seconds(1800);
  std::optional<std::uint64_t> length;
  int status = 0;
  std::uint64_t received = 0;
  // Starts below zero so that the first piece is reported even at 0 percent.
  int last_percent = -1;
  std::string write_error;
  auto streamed = stream_request(
      request, {[&](int s, std::optional<std::uint64_t> l) {
                  status = s;
                  length = l;
                },
                [&](std::span<const char> piece) {
                  // Keeps the body of an error answer out of the package file.
                  if (!core::is_success_status(status)) return false;
                  for (std::size_t done = 0; done < piece.size();) {
                    // write may take fewer bytes than asked, so the loop goes on from where it
                    // stopped.
                    ssize_t n = ::write(fd, piece.data() + done, piece.size() - done);
                    if (n < 0) {
                      write_error = "could not write the download";
                      return false;
                    }
                    done += static_cast<std::size_t>(n);
                  }
                  received += piece.size();
                  int percent = 0;
                  // The download fills the bar to 90 at most: half of the announced length gives
                  // 45. Without a length it stays at 0.
                  if (length && *length > 0)
                    percent = static_cast<int>(std::floor(
                        std::min(90.0f, static_cast<float>(received) / static_cast<float>(*length) * 90.0f)));
                  // Reports only when the whole percent rises, so many small pieces do not flood
                  // the channel with events.
                  if (percent > last_percent) {
                    last_percent = percent;
                    links.report(update_event::Progress{"Downloading update... " + megabytes(received) + " MB",
                                                        static_cast<float>(percent)});
                  }
                  return true;
                }});
  // The result is kept instead of acted on, so that the descriptor is closed before any failure
  // path deletes the folder.
  bool synced = ::fsync(fd) == 0;
  ::close(fd);
  // Removes the folder made by mkdtemp together with the partial file. The removal's own error is
  // dropped in favour of the text that explains the failure.
  auto fail = [&](std::string text) -> Result<void, std::string> {
    std::error_code ec;
    std::filesystem::remove_all(path.parent_path(), ec);
    return tl::unexpected(std::move(text));
  };
  if (!streamed) return fail(streamed.error());
  if (!core::is_success_status(*streamed))
    return fail("download server returned HTTP status " + core::status_with_reason(*streamed));
  if (!write_error.empty()) return fail(write_error);
  if (!synced) return fail("could not flush the download to the disk");
  if (received == 0) return fail("the downloaded package is empty");
  // Reads the file back instead of hashing the pieces as they came, so a fault in writing shows up
  // as well.
  auto digest = file_sha256(path);
  if (!digest) return fail(digest.error());
  if (*digest != expected) return fail("the package does not match the SHA-256 the update feed gives");
  // Reached only after the digest has matched. A path still waiting from an earlier download is
  // replaced.
  std::lock_guard lock(pending_lock);
  pending_installer = path;
  return {};
}

}  // namespace

void UpdateLinks::report(UpdateEvent event) const {
  // The event is sent before the repaint, so that a window woken by it can already find the event.
  sender.send(std::move(event));
  if (repaint) repaint();
}

std::string update_check_url(const EnvLookup& env) {
  // The order matters: the first variable that is set wins, and the production address is used
  // when neither is.
  for (std::string_view name : {"CRDT_UPDATE_CHECK_URL", "CRDT_UPDATE_MANIFEST_URL"})
    if (auto value = env(name)) return *value;
  return "https://" + std::string(kProductionHost) + "/api/client/version?os=" + std::string(kUpdatePlatform);
}

std::string downloads_page() {
  return "https://" + std::string(kProductionHost) + "/downloads/client-" + std::string(kUpdatePlatform);
}

Result<std::string, std::string> check_for_update(const std::string& feed_url) {
  core::HttpRequest request;
  request.url = feed_url;
  request.headers = feed_headers();
  // Much shorter limits than the 1800 seconds for a package, since this answer is only a small
  // manifest.
  request.connect_timeout = std::chrono::seconds(5);
  request.timeout = std::chrono::seconds(10);
  auto answer = CurlTransport().send(request);
  if (!answer) return tl::unexpected(answer.error());
  if (!core::is_success_status(answer->status))
    return tl::unexpected("Update server returned HTTP status " + core::status_with_reason(answer->status));
  return std::move(answer->body);
}

void run_update_check(UpdateLinks links, std::string current_version, std::string feed_url) {
  links.report(update_event::Checking{});
  auto manifest = fetch_manifest(feed_url);
  if (!manifest) return links.report(update_event::CheckUnavailable{});
  // Sent even when a newer release exists. In that case UpdateAvailable follows directly and
  // replaces the up-to-date state.
  links.report(update_event::LatestVersion{manifest->version});
  if (!core::is_newer_version(current_version, manifest->version)) return;
  // Prefers download_url, then url, then the downloads page. run_update_install judges the chosen
  // address again before using it.
  std::string url = manifest->download_url ? *manifest->download_url
                    : manifest->url        ? *manifest->url
                                           : downloads_page();
  std::string message = manifest->message
                            ? *manifest->message
                            : "A new update (v" + manifest->version + ") is required to join collaborative rooms.";
  links.report(update_event::UpdateAvailable{manifest->version, std::move(url), std::move(message), manifest->sha256,
                                             manifest->signature});
}

const SigningKeys& release_signing_keys() {
  // The release key's public half goes here before the feed signs packages;
  // until then a signed package cannot be verified and is refused.
  static const SigningKeys keys;
  return keys;
}

// One key that verifies is enough, and with no keys the answer is false. A key that OpenSSL cannot
// load is skipped.
bool signature_matches(std::string_view sha256_hex, std::string_view signature_base64, const SigningKeys& keys) {
  auto signature = base64_decode(signature_base64);
  if (!signature || signature->size() != 64) return false;
  for (const auto& key : keys) {
    EVP_PKEY* pkey = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size());
    if (!pkey) continue;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // Ed25519 does its own hashing, so the digest argument must be null and the message goes in
    // with a single call.
    bool ok = ctx && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, pkey) == 1 &&
              EVP_DigestVerify(ctx, signature->data(), signature->size(),
                               reinterpret_cast<const unsigned char*>(sha256_hex.data()), sha256_hex.size()) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(pkey);
    if (ok) return true;
  }
  return false;
}

// Reports exactly one final event, Failed or ReadyToInstall, after the progress events.
void run_update_install(UpdateLinks links, UpdateJob job) {
  links.report(update_event::Progress{"Connecting to update server...", 0});
  Download d;
  // A known update saves a second request to the feed. If the feed has to be asked and fails, the
  // downloads page stands in without a SHA-256, and download_installer would refuse it for that
  // reason.
  if (job.known && !job.known->download_url.empty()) {
    d = {job.known->download_url, std::nullopt, job.known->sha256, job.known->signature};
  } else {
    auto manifest = fetch_manifest(job.feed_url);
    if (manifest)
      d = {manifest->download_url ? *manifest->download_url
           : manifest->url        ? *manifest->url
                                  : downloads_page(),
           manifest->version, manifest->sha256, manifest->signature};
    else d.url = downloads_page();
  }
  // The address and the kind of installer are checked before any request for the package goes out.
  if (!core::is_approved_download_url(d.url, job.test_session))
    return links.report(
        update_event::Failed{"Update refused: " + d.url + " is not an approved HTTPS download location."});
  if (core::installer_kind(d.url) == core::InstallerKind::Unusable)
    return links.report(
        update_event::Failed{"Update failed: " + d.url + " is not an installer this platform can use."});
  auto done = download_installer(d, job, links);
  if (!done) return links.report(update_event::Failed{"Update failed: " + done.error()});
  links.report(update_event::ReadyToInstall{});
}

std::optional<std::filesystem::path> take_pending_installer() {
  std::lock_guard lock(pending_lock);
  auto path = std::move(pending_installer);
  // A moved-from optional still holds a value, an emptied path. Without the reset the next call
  // would return that instead of nothing.
  pending_installer.reset();
  return path;
}

std::vector<std::string> installer_arguments(const std::filesystem::path& package) {
  return {"xdg-open", package.string()};
}

Result<bool, std::string> launch_pending_installer(const ProgramRunner& run) {
  // Taken before the start, so a second call returns false even if this start fails. False means
  // nothing was waiting, an error means the start failed.
  auto package = take_pending_installer();
  if (!package) return false;
  auto started = (run ? run : ProgramRunner(&run_program))(installer_arguments(*package));
  if (!started) return tl::unexpected("could not start the package installer: " + started.error());
  return true;
}

}  // namespace tolvarine::platform
