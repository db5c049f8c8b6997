// The update check and the installation job against the local test
// service's feed and package.

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <fstream>
#include <thread>

#include "service/test_service.hpp"
#include "tolvarine/base/base64.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/platform/update/updater.hpp"

namespace tolvarine::platform {
namespace {

using testing::TestService;

// A fresh Ed25519 key: its public half and a signer of texts.
struct TestKey {
  // Starts null because EVP_PKEY_keygen allocates the key itself when handed a null pointer. The
  // destructor frees it, so the struct owns the key.
  EVP_PKEY* key = nullptr;
  TestKey() {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(ctx);
    EVP_PKEY_keygen(ctx, &key);
    EVP_PKEY_CTX_free(ctx);
  }
  ~TestKey() { EVP_PKEY_free(key); }
  // The raw form of an Ed25519 public key is 32 bytes. `size` goes in as the room available and
  // comes back as the length written.
  std::vector<std::uint8_t> public_key() const {
    std::vector<std::uint8_t> out(32);
    std::size_t size = out.size();
    EVP_PKEY_get_raw_public_key(key, out.data(), &size);
    return out;
  }
  // Gives the 64-byte signature as base64 text, the form the tests put into an offer's signature.
  std::string sign(std::string_view text) const {
    std::vector<std::uint8_t> signature(64);
    std::size_t size = signature.size();
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // The digest argument stays null because Ed25519 does its own hashing and OpenSSL accepts no
    // separate digest for it. For the same reason the text is signed in one EVP_DigestSign call
    // instead of in pieces.
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key);
    EVP_DigestSign(ctx, signature.data(), &size, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    EVP_MD_CTX_free(ctx);
    return base::base64_encode(signature);
  }
};

// Gives each test a clean service, channel and folder. A test sets the feed with release(), runs a
// check or an install job with links_, then reads what the job sent through events() or
// last_failure().
class Updater : public ::testing::Test {
 protected:
  // One service is shared by the whole suite, so SetUp has to reset it before each test.
  static void SetUpTestSuite() { service_ = new TestService(); }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override {
    service_->reset();
    // A fresh channel for each test keeps unread events of an earlier one out of its results.
    auto [sender, receiver] = base::make_channel<UpdateEvent>();
    receiver_.emplace(std::move(receiver));
    // The callback captures this fixture, so a job using the links has to end before the test
    // does.
    links_.emplace(UpdateLinks{std::move(sender), [this] { ++repaints_; }});
    // Process id and test name keep runs going on at the same time out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("tolvarine-updater-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // The pending installer is held outside the fixture, so one left by an earlier test is taken
    // and dropped here.
    take_pending_installer();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // The feed names `version`; its package is `package` with these extra keys.
  void release(std::string_view version, std::string_view package, std::string extra = "") {
    // `extra` is pasted in unescaped and must start with its own comma. Version 0.1.86 with
    // package "pkg" and no extra gives {"version":"0.1.86","package_base64":"cGtn"}.
    service_->control("POST", "/_test/release",
                      R"({"version":")" + std::string(version) + R"(","package_base64":")" +
                          base::base64_encode(base::byte_span(package)) + "\"" + extra + "}");
  }
  std::string feed() { return service_->base_url() + "/api/client/version?os=linux"; }
  std::string package_url() { return service_->base_url() + "/downloads/Tolvarine_0.1.86.deb"; }
  // Empties the channel without waiting, so call it only after the job has returned or its thread
  // is joined. A second call sees only what was sent since the first.
  std::vector<UpdateEvent> events() {
    std::vector<UpdateEvent> out;
    while (auto e = receiver_->try_recv()) out.push_back(std::move(*e));
    return out;
  }
  // Without `known` the job has to get the offer from the feed; with it, the address, digest and
  // signature come from the caller.
  UpdateJob job(std::optional<update_event::UpdateAvailable> known = std::nullopt) {
    UpdateJob j;
    j.feed_url = feed();
    j.known = std::move(known);
    // Lets the loopback service count as a download host; RefusedDownloads turns it off to see the
    // same address refused.
    j.test_session = true;
    j.temp_folder = folder_;
    return j;
  }
  // Drains the channel as events() does. When nothing was sent or the last event is no failure, it
  // returns a placeholder, so the comparison in the test fails with a readable text.
  std::string last_failure() {
    auto got = events();
    const auto* failed = got.empty() ? nullptr : std::get_if<update_event::Failed>(&got.back());
    return failed ? failed->text : "<no failure>";
  }
  static TestService* service_;
  std::optional<base::Receiver<UpdateEvent>> receiver_;
  std::optional<UpdateLinks> links_;
  // Atomic because the repaint callback also runs on the threads some tests start.
  std::atomic<int> repaints_ = 0;
  std::filesystem::path folder_;
};
TestService* Updater::service_ = nullptr;

TEST_F(Updater, TheCheckOffersOnlyANewerVersion) {
  release("0.1.86", "pkg");
  // Joined at once, so all events are in the channel before they are read.
  std::thread([this] { run_update_check(*links_, "0.1.85", feed()); }).join();
  auto got = events();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<update_event::Checking>(got[0]));
  EXPECT_EQ(std::get<update_event::LatestVersion>(got[1]).version, "0.1.86");
  const auto& offer = std::get<update_event::UpdateAvailable>(got[2]);
  // release() was given neither an address nor a message, yet the offer carries both.
  EXPECT_EQ(offer.download_url, "https://tolvarine.app/downloads/client-linux");
  EXPECT_EQ(offer.message, "A new update (v0.1.86) is required to join collaborative rooms.");
  // One repaint for each of the three events.
  EXPECT_EQ(repaints_, 3);
  auto requests = service_->requests();
  const auto* headers = core::json_member(requests.back(), "headers");
  EXPECT_EQ(testing::text_of(*headers, "x-zelk-platform"), "linux");
  EXPECT_EQ(testing::text_of(*headers, "x-zelk-version"), "0.1.85");

  // An older, equal or unreadable version offers nothing (no downgrade, no
  // rooms refused).
  for (std::string_view version : {"0.1.85", "0.1.84", "1.0", "latest"}) {
    release(version, "pkg");
    run_update_check(*links_, "0.1.85", feed());
    got = events();
    // Two events mean Checking and LatestVersion without an offer. Even the unreadable "latest" is
    // still reported as the latest version.
    ASSERT_EQ(got.size(), 2u) << version;
    EXPECT_TRUE(std::holds_alternative<update_event::LatestVersion>(got[1]));
  }
  // A null download_url is passed over and the address is taken from "url".
  release("0.1.86", "pkg", R"(,"download_url":null,"url":"https://tolvarine.app/r/0.1.86","message":"Hi")");
  run_update_check(*links_, "0.1.85", feed());
  got = events();
  EXPECT_EQ(std::get<update_event::UpdateAvailable>(got.at(2)).download_url, "https://tolvarine.app/r/0.1.86");
  EXPECT_EQ(std::get<update_event::UpdateAvailable>(got.at(2)).message, "Hi");

  service_->script("GET", "/api/client/version", 503, "");
  run_update_check(*links_, "0.1.85", feed());
  got = events();
  EXPECT_TRUE(std::holds_alternative<update_event::CheckUnavailable>(got.at(1)));
  // A successful status is not enough: an answer without a version also counts as an unavailable
  // check.
  service_->script("GET", "/api/client/version", 200, "{\"url\":\"x\"}");
  run_update_check(*links_, "0.1.85", feed());
  EXPECT_TRUE(std::holds_alternative<update_event::CheckUnavailable>(events().at(1)));
}

TEST_F(Updater, TheDownloadIsCheckedBeforeAnythingOpensIt) {
  // 200000 bytes appear as "0.2 MB" in the last progress text.
  const std::string package(200000, 'p');
  const std::string digest = base::sha256_bytes_hex(package);
  release("0.1.86", package, R"(,"download_url":")" + package_url() + R"(","sha256":")" + digest + "\"");
  std::thread([this] { run_update_install(*links_, job()); }).join();
  auto got = events();
  ASSERT_TRUE(std::holds_alternative<update_event::ReadyToInstall>(got.back()))
      << std::get<update_event::Failed>(got.back()).text;
  EXPECT_EQ(std::get<update_event::Progress>(got[0]).text, "Connecting to update server...");
  // Bounds how often progress is sent. Without the connecting event and ReadyToInstall, 91 events
  // remain, as many as there are whole percents from 0 to 90.
  EXPECT_LE(got.size(), 93u);
  // The last event before ReadyToInstall: a finished download stands at 90 percent, not 100.
  EXPECT_EQ(std::get<update_event::Progress>(got[got.size() - 2]).percent, 90.0f);
  EXPECT_EQ(std::get<update_event::Progress>(got[got.size() - 2]).text, "Downloading update... 0.2 MB");

  std::vector<std::string> started;
  // The launcher passed in records the command instead of running it, so the test opens no
  // installer.
  auto launched = launch_pending_installer([&](const std::vector<std::string>& argv) -> Result<void, std::string> {
    started = argv;
    return {};
  });
  // The outer result says that launching did not fail, the inner value that an installer was
  // pending.
  ASSERT_TRUE(launched && *launched);
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0], "xdg-open");
  EXPECT_TRUE(started[1].ends_with("/Tolvarine_Setup_0.1.86.deb"));
  std::ifstream file(started[1], std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), package);
  // The first launch used up the pending installer, so this one gives false and must not call its
  // launcher.
  EXPECT_FALSE(*launch_pending_installer([](const std::vector<std::string>&) -> Result<void, std::string> {
    ADD_FAILURE() << "nothing is pending";
    return {};
  }));
}

TEST_F(Updater, RefusedDownloads) {
  const std::string package = "not what the feed announced";
  struct Case {
    std::string extra;
    std::string failure;
  };
  const std::string url = R"(,"download_url":")" + package_url() + "\"";
  // Each row fails for one reason. The last two give "aa" as the digest, but their texts name the
  // address or the file type, so those are checked before the digest.
  const Case cases[] = {
      {url + R"(,"sha256":")" + std::string(64, 'a') + "\"",
       "Update failed: the package does not match the SHA-256 the update feed gives"},
      {url, "Update failed: the update feed gives no SHA-256 for the package"},
      {R"(,"download_url":"https://elsewhere.test/t.deb","sha256":"aa")",
       "Update refused: https://elsewhere.test/t.deb is not an approved HTTPS download location."},
      {R"(,"download_url":")" + service_->base_url() + R"(/downloads/t.msi","sha256":"aa")",
       "Update failed: " + service_->base_url() + "/downloads/t.msi is not an installer this platform can use."},
  };
  for (const auto& c : cases) {
    release("0.1.86", package, c.extra);
    run_update_install(*links_, job());
    EXPECT_EQ(last_failure(), c.failure);
    // A refused download must leave no installer for a later launch.
    EXPECT_FALSE(take_pending_installer());
  }
  // Outside a test session the loopback service is no download host.
  release("0.1.86", package, url);
  auto ordinary = job();
  ordinary.test_session = false;
  run_update_install(*links_, ordinary);
  // This release gives no SHA-256 either, so the text also shows that the location is checked
  // first.
  EXPECT_EQ(last_failure(), "Update refused: " + package_url() + " is not an approved HTTPS download location.");

  // The digest is computed from the same package text, so a mismatch cannot be what stops this
  // job.
  release("0.1.86", "", url + R"(,"sha256":")" + base::sha256_bytes_hex("") + "\"");
  run_update_install(*links_, job());
  EXPECT_EQ(last_failure(), "Update failed: the downloaded package is empty");
  service_->script("GET", "/downloads/Tolvarine_0.1.86.deb", 404, "");
  // Address and digest are both right here, which leaves the 404 as the only reason to fail.
  release("0.1.86", package, url + R"(,"sha256":")" + base::sha256_bytes_hex(package) + "\"");
  run_update_install(*links_, job());
  EXPECT_EQ(last_failure(), "Update failed: download server returned HTTP status 404 Not Found");
  // Nothing of the refused downloads is left in the folder.
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(Updater, SignedPackages) {
  TestKey key;
  const std::string package = "signed package";
  const std::string digest = base::sha256_bytes_hex(package);
  // The signature covers the digest's hexadecimal text, not the package bytes.
  update_event::UpdateAvailable known{"0.1.86", package_url(), "", digest, key.sign(digest)};
  // The feed gets no digest or signature; the job succeeds on those in `known`.
  release("0.1.86", package);
  auto signed_job = job(known);
  signed_job.signing_keys = {key.public_key()};
  run_update_install(*links_, signed_job);
  EXPECT_TRUE(std::holds_alternative<update_event::ReadyToInstall>(events().back()));
  // Drops the installer the successful job left pending.
  take_pending_installer();

  TestKey other;
  // The signature itself is unchanged, but the only accepted key is now one that did not make it.
  signed_job.signing_keys = {other.public_key()};
  run_update_install(*links_, signed_job);
  EXPECT_EQ(last_failure(), "Update failed: the package's signature does not match the program's release keys");
  // The reverse case: the right key, but a signature over another package's digest. A signature
  // must not carry over from one package to another.
  known.signature = key.sign(base::sha256_bytes_hex("another package"));
  // job() took a copy of `known`, so the changed signature needs a new job, and the keys have to
  // be set on it again.
  signed_job = job(known);
  signed_job.signing_keys = {key.public_key()};
  run_update_install(*links_, signed_job);
  EXPECT_EQ(last_failure(), "Update failed: the package's signature does not match the program's release keys");
}

}  // namespace
}  // namespace tolvarine::platform
