// The session credential stores: the choice from the environment, the JSON
// form, and save, load and clear on each store (the secret store against a
// real Secret Service, see with_keyring.sh).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

#include "tolvarine/platform/credentials/credential_manager.hpp"
#include "tolvarine/platform/credentials/file_store.hpp"
#include "tolvarine/platform/credentials/store.hpp"

using namespace tolvarine::platform;
namespace fs = std::filesystem;

namespace {

// The returned closure owns the map, so it outlives the caller's temporary. A name absent from the
// map gives nullopt while a name set to "" gives an empty string; the cases below depend on that
// difference between unset and empty.
EnvLookup env_of(std::map<std::string, std::string> values) {
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    auto it = values.find(std::string(name));
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

// The process id and the running test's name make the folder its own, so test processes running
// side by side do not meet. Build it inside a test body: current_test_info() is null outside a
// running test.
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("tolvarine-credentials-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process that died early may have left a folder under the same id; its files would make the
    // first load find a session.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

// A file that cannot be opened reads as an empty string, so a comparison fails instead of
// throwing.
std::string text_of(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The quotes inside the token make the JSON writer escape and the reader undo it on each round
// trip.
const StoredCredential kAlice{"tok-\"alice\"-1", "alice@example.org"};

}  // namespace

TEST(Credentials, StoreChosenFromTheEnvironment) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string_view backend;
    std::string file;  // the file store's path, relative to HOME's config folder unless absolute
  };
  // The backend's name is trimmed but its case counts: "  keyring \t" picks the secret store,
  // while "Memory" matches nothing and falls back to the file. The profile is trimmed too, and
  // blanks alone mean no profile. The folder variable is taken with its blanks, giving "
  // /srv/creds /session.json", and an empty one gives way to XDG_CONFIG_HOME.
  const Case cases[] = {
      {{}, "file", "/home/u/.config/quillomet/session.json"},
      {{{"ZELK_CREDENTIAL_STORE", "memory"}}, "memory", ""},
      {{{"ZELK_CREDENTIAL_STORE", "  keyring \t"}}, "windows-credential-manager", ""},
      {{{"ZELK_CREDENTIAL_STORE", "keychain"}}, "windows-credential-manager", ""},
      {{{"ZELK_CREDENTIAL_STORE", "Memory"}}, "file", "/home/u/.config/quillomet/session.json"},
      {{{"ZELK_CREDENTIAL_STORE", "file"}, {"ZELK_PROFILE", " cello "}},
       "file",
       "/home/u/.config/quillomet/session_cello.json"},
      {{{"ZELK_PROFILE", "   "}}, "file", "/home/u/.config/quillomet/session.json"},
      {{{"ZELK_CREDENTIAL_DIR", " /srv/creds "}}, "file", " /srv/creds /session.json"},
      {{{"ZELK_CREDENTIAL_DIR", ""}, {"XDG_CONFIG_HOME", "/xdg"}}, "file", "/xdg/quillomet/session.json"},
  };
  for (const auto& c : cases) {
    auto env = c.env;
    env.emplace("HOME", "/home/u");
    auto store = credential_store_from_env(env_of(env));
    ASSERT_TRUE(store);
    EXPECT_EQ(store->backend_name(), c.backend) << c.file;
    EXPECT_FALSE(store->cached());
    // Only a file store has a path to compare; for the other backends the row's file is empty and
    // the cast gives null.
    if (auto* file = dynamic_cast<FileCredentialStore*>(store.get())) {
      EXPECT_EQ(file->path(), fs::path(c.file));
    }
  }
  // Without HOME or any folder variable the file lies in the current directory.
  auto bare = credential_store_from_env(env_of({}));
  // The cast to a reference throws std::bad_cast if another backend was chosen, so the test fails
  // here too.
  EXPECT_EQ(dynamic_cast<FileCredentialStore&>(*bare).path(), fs::path(".") / "session.json");
}

TEST(Credentials, ProfileNamesTheFileAndTheSecretStoreAccount) {
  struct Case {
    // nullopt leaves the variable unset, "" sets it to nothing; both must end as the plain
    // "session".
    std::optional<std::string> profile_env;
    std::string account;
  };
  // Only the outer blanks go: " a b " becomes "a b" and the account "session_a b".
  const Case cases[] = {{std::nullopt, "session"},  {"", "session"},          {" \t", "session"},
                        {"viola", "session_viola"}, {" a b ", "session_a b"}, {"x/../y", "session_x/../y"}};
  for (const auto& c : cases) {
    std::map<std::string, std::string> env;
    if (c.profile_env) env["ZELK_PROFILE"] = *c.profile_env;
    auto profile = credential_profile(env_of(env));
    EXPECT_EQ(session_name(profile), c.account);
    EXPECT_EQ(CredentialManagerStore(profile).account(), c.account);
    EXPECT_EQ(CredentialManagerStore(profile).service(), kCredentialService);
    // One name serves both backends: "viola" is the account session_viola in the secret store and
    // /d/session_viola.json on disk.
    EXPECT_EQ(FileCredentialStore("/d", profile).path(), fs::path("/d") / (c.account + ".json"));
  }
}

TEST(Credentials, JsonForms) {
  // Pins the exact text: token before email, no blanks, quotes escaped. The file store's test
  // compares the file with this same function, so only this line would notice a changed format.
  EXPECT_EQ(stored_credential_text(kAlice), R"({"token":"tok-\"alice\"-1","email":"alice@example.org"})");
  struct Case {
    const char* text;
    std::optional<StoredCredential> read;
    const char* error = "";  // a piece of the error's message
  };
  const StoredCredential te{"t", "e"};
  // A list is read by position, token first, and needs exactly two elements. Unknown fields are
  // skipped however deep they nest, but a repeated known field is an error and not a case of the
  // last one winning. Where the error piece is "", find returns 0 for whatever message came, so
  // those rows check the refusal alone.
  const Case cases[] = {
      {R"({"token":"t","email":"e"})", te},
      {R"( {"email":"e","token":"t"} )", te},
      {R"({"token":"t","extra":{"deep":[1,2]},"email":"e"})", te},
      {R"(["t","e"])", te},
      {R"({"token":"t"})", std::nullopt, "missing field `email`"},
      {R"({"token":"t","email":"e","token":"u"})", std::nullopt, "duplicate field `token`"},
      {R"(["t"])", std::nullopt, "struct StoredCredential with 2 elements"},
      {R"(["t","e","x"])", std::nullopt, ""},
      {R"({"token":"t","email":"e"} x)", std::nullopt, "trailing characters"},
      {R"({"token":1,"email":"e"})", std::nullopt, "invalid type"},
      {"", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    auto read = parse_stored_credential(c.text);
    if (c.read) {
      ASSERT_TRUE(read) << c.text << ": " << read.error().text();
      EXPECT_EQ(*read, *c.read) << c.text;
    } else {
      ASSERT_FALSE(read) << c.text;
      EXPECT_NE(read.error().message.find(c.error), std::string::npos) << c.text << ": " << read.error().message;
    }
  }
}

TEST(Credentials, FileStoreSavesLoadsAndClears) {
  TempDir dir;
  // None of these three folders exists yet, so the save has to make them all, and their modes can
  // be checked below.
  const fs::path folder = dir.path / "made" / "by" / "save";
  FileCredentialStore store(folder, std::string("cello"));
  EXPECT_EQ(store.load(), std::nullopt);
  EXPECT_TRUE(store.clear()) << "clearing what is not there succeeds";

  ASSERT_TRUE(store.save(kAlice));
  EXPECT_EQ(store.load(), kAlice);
  // A second object on the same path has to read the disk, so the first one's memory cannot be
  // what answers.
  EXPECT_EQ(FileCredentialStore(folder, std::string("cello")).load(), kAlice) << "nothing is cached";
  EXPECT_EQ(FileCredentialStore(folder, std::nullopt).load(), std::nullopt) << "another profile's file";
  EXPECT_EQ(text_of(store.path()), stored_credential_text(kAlice)) << "plain JSON in an owner-only file";

  // Owner-only: the file, and every folder the save made.
  struct stat st {};
  ASSERT_EQ(::stat(store.path().c_str(), &st), 0);
  // st_mode also holds the file type; the mask leaves the permission bits.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_uid, ::geteuid());
  // Walks up through save, by and made, and stops before the folder TempDir made, whose mode
  // follows the umask.
  for (const auto& f : {folder, folder.parent_path(), folder.parent_path().parent_path()}) {
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << f;
  }
  // A session file others could read is made owner-only by the next save.
  fs::permissions(store.path(), fs::perms::all);
  const StoredCredential bob{"tok-bob", "bob@example.org"};
  // Writing into an existing file keeps its mode, so the 0777 set above would outlive a save that
  // merely reopened it.
  ASSERT_TRUE(store.save(bob));
  EXPECT_EQ(store.load(), bob);
  EXPECT_EQ(fs::status(store.path()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // No partly written neighbour with a copy of the token may stay behind.
  EXPECT_FALSE(fs::exists(fs::path(store.path().string() + ".part")));

  ASSERT_TRUE(store.clear());
  EXPECT_FALSE(fs::exists(store.path()));
  EXPECT_EQ(store.load(), std::nullopt);
  EXPECT_TRUE(store.clear());
}

TEST(Credentials, FileStoreReadsWhatItCanAndNothingElse) {
  TempDir dir;
  FileCredentialStore store(dir.path, std::nullopt);
  struct Case {
    const char* content;
    bool loads;
  };
  // Loading gives no reason: a missing field, text that is not JSON and an empty file all come
  // back as no session, just like a missing file.
  const Case cases[] = {
      {R"({"email":"alice@example.org","token":"tok"})", true},
      {R"({"token":"tok","email":"alice@example.org","expires":null})", true},
      {R"(["tok","alice@example.org"])", true},
      {R"({"token":"tok"})", false},
      {"not json", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before load opens the file.
    std::ofstream(store.path(), std::ios::trunc) << c.content;
    EXPECT_EQ(store.load().has_value(), c.loads) << c.content;
  }
  // A folder where the file should be, and a folder that cannot be made.
  fs::remove(store.path());
  // This folder is empty, and std::filesystem::remove would delete it, so a clear resting on that
  // call alone would succeed where an error is expected.
  fs::create_directory(store.path());
  EXPECT_EQ(store.load(), std::nullopt);
  EXPECT_FALSE(store.save(kAlice));
  EXPECT_FALSE(store.clear());
  std::ofstream(dir.path / "plain") << "x";
  // A regular file as the parent stops folder creation whatever the permissions, so this fails for
  // root as well.
  FileCredentialStore blocked(dir.path / "plain" / "sub", std::nullopt);
  auto saved = blocked.save(kAlice);
  ASSERT_FALSE(saved);
  // The saved token starts with "tok-", so even its beginning in the message would be found.
  EXPECT_EQ(saved.error().find("tok-"), std::string::npos) << "an error never carries the token";
}

TEST(Credentials, MemoryStoreCopiesShareOneSlotAcrossThreads) {
  MemoryCredentialStore store;
  EXPECT_EQ(store.backend_name(), "memory");
  EXPECT_EQ(store.load(), std::nullopt);
  EXPECT_TRUE(store.clear());
  // Copied while the slot is still empty: the later save shows up in the first store only if both
  // refer to one slot, not to equal contents.
  MemoryCredentialStore copy = store;
  std::thread writer([copy]() mutable { ASSERT_TRUE(copy.save(kAlice)); });
  // The join orders the writer's save before the load below.
  writer.join();
  EXPECT_EQ(store.load(), kAlice);
  ASSERT_TRUE(copy.clear());
  EXPECT_EQ(store.load(), std::nullopt);
  EXPECT_EQ(MemoryCredentialStore().load(), std::nullopt) << "a new store starts empty";
}

// The UI thread and an account worker may save into one file store at the
// same moment: every save succeeds and the file holds one of them whole.
TEST(Credentials, FileStoreTakesSavesFromTwoThreads) {
  TempDir dir;
  // Both threads use this one object, captured by reference, so the saves meet inside it as well
  // as on the disk.
  FileCredentialStore store(dir.path, std::nullopt);
  const StoredCredential bob{"tok-bob-2", "bob@example.org"};
  auto saves = [&store](const StoredCredential& credential) {
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(store.save(credential)) << i;
  };
  std::thread other(saves, bob);
  saves(kAlice);
  other.join();
  // Either thread may have saved last, so both credentials are accepted. Their texts differ in
  // length, so the tail of a longer one left behind a shorter one would fail to parse.
  const auto kept = store.load();
  ASSERT_TRUE(kept);
  EXPECT_TRUE(*kept == kAlice || *kept == bob);
}

// Runs only under with_keyring.sh (TOLVARINE_SECRET_SERVICE=1), on a
// keyring of its own: never on the keyring of whoever runs the tests.
TEST(SecretService, SavesLoadsAndClearsOneItemPerProfile) {
  if (std::getenv("TOLVARINE_SECRET_SERVICE") == nullptr) GTEST_SKIP() << "runs under with_keyring.sh";
  // Clearing an absent entry succeeds, so a failure here means that the service cannot be reached,
  // and the test stops before it blames a store.
  CredentialManagerStore probe(std::string("tolvarine-probe"));
  auto reachable = probe.clear();
  ASSERT_TRUE(reachable) << "no Secret Service: " << reachable.error();

  CredentialManagerStore plain(std::nullopt);
  // The two stores differ only in the account, "session" against "session_viola", which is what
  // keeps their items apart below.
  CredentialManagerStore viola(std::string("viola"));
  EXPECT_EQ(plain.backend_name(), "windows-credential-manager");
  ASSERT_TRUE(plain.clear()) << "clearing an entry that does not exist succeeds";
  ASSERT_TRUE(viola.clear());
  EXPECT_EQ(plain.load(), std::nullopt);

  ASSERT_TRUE(plain.save(kAlice));
  const StoredCredential bob{"tok-bob", "bob@example.org"};
  ASSERT_TRUE(viola.save(bob));
  EXPECT_EQ(plain.load(), kAlice);
  // A new object has to fetch the item from the service.
  EXPECT_EQ(CredentialManagerStore(std::string("viola")).load(), bob);
  ASSERT_TRUE(plain.save(bob)) << "a second save replaces the secret";
  EXPECT_EQ(plain.load(), bob);

  ASSERT_TRUE(plain.clear());
  EXPECT_EQ(plain.load(), std::nullopt);
  EXPECT_EQ(viola.load(), bob) << "another profile's item stays";
  ASSERT_TRUE(viola.clear());
  EXPECT_TRUE(viola.clear());
  // With a secret store on the session bus the session never goes to a file.
  EXPECT_TRUE(secret_store_reachable());
  EXPECT_EQ(credential_store_from_env(process_environment())->backend_name(), "windows-credential-manager");
}
