// The PDF export with audio QR codes in headless frames against the local
// test service: signed in, the export asks the service for the notes'
// links and prints a code beside each note that reads back (with zbarimg)
// as the link itself; signed out, the dialog offers the export without
// codes; a refused request still writes the export and says why.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "exports/export_fixture.hpp"
#include "frame/frame_rig.hpp"
#include "service/test_service.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/audio_qr.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/exports/annotated_pdf/audio_question.hpp"
#include "tolvarine/client/exports/annotated_pdf/options_dialog.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::client::account {
namespace {

namespace fs = std::filesystem;
using platform::testing::TestService;

// The code in the right margin of a page rendered at `scale`, read by
// zbarimg; "<no zbarimg>" when it is not installed.
std::string decode_margin(const render::RgbaImage& image, std::uint32_t x0) {
  // A missing tool gets a text of its own, so that the caller can tell it from a picture in which
  // no code was found, which gives an empty text.
  if (std::system("command -v zbarimg >/dev/null 2>&1") != 0) return "<no zbarimg>";
  // The counter together with the process id keeps the pictures apart, both between calls and
  // between test processes running at once.
  static int count = 0;
  const fs::path path = fs::temp_directory_path() /
                        ("tolvarine-qr-export-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".pgm");
  {
    // The stream lives in a block of its own: its end closes the file, so the whole picture is on
    // disk before zbarimg opens it.
    std::ofstream out(path, std::ios::binary);
    // The subtraction is unsigned, so x0 must not exceed the image's width. An image 3930 wide
    // with x0 at 3570 leaves a strip of 360 columns.
    const std::uint32_t width = image.width - x0;
    out << "P5\n" << width << " " << image.height << "\n255\n";
    // Writes one grey byte per pixel, taken from the second of its four channels; in a black and
    // white code the colour channels are equal. In an image 10 wide, the pixel at x 2, y 1 is read
    // from byte (10 + 2) * 4 + 1 = 49.
    for (std::uint32_t y = 0; y < image.height; ++y)
      for (std::uint32_t x = x0; x < image.width; ++x)
        out.put(static_cast<char>(image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 1]));
  }
  std::string text;
  if (FILE* pipe = ::popen(("zbarimg --quiet --raw " + path.string() + " 2>/dev/null").c_str(), "r")) {
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    ::pclose(pipe);
  }
  if (std::getenv("TOLVARINE_KEEP_QR_PICTURE") == nullptr) fs::remove(path);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // The line ends zbarimg prints after its output are gone here, so the text can be compared with
  // the link directly.
  return text;
}

// One service serves the whole suite and is reset before each test, while the rig, the folder and
// the queue of dialog answers belong to a single test.
class AudioQrExport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new TestService(); }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override {
    service_->reset();
    dir_ = fs::temp_directory_path() / ("tolvarine-qr-export-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    rig_ = std::make_unique<frame::FrameRig>(base::Rect{0, 0, 1200, 900});
    auto& s = rig_->state();
    s.document.pdf_bytes = exports::fixture_bytes("ly_song.pdf");
    s.document.path = dir_ / "Evening Song.pdf";
    // The rig and the fixture share this object, so an answer a test pushes later is the one the
    // app's save dialog receives.
    app::record_of<chrome::MenuRecord>(s).file_dialogs = dialogs_;
    s.history.path = dir_ / "settings.json";
    account::ui_state(s).transport = service_->shared_transport();
    account::ui_state(s).base_url = [] { return service_->base_url(); };
    auto& qr = account::audio_qr_record(s);
    // The codes' requests have a transport and address of their own beside the account's, so both
    // records have to be pointed at the test service.
    qr.transport = service_->shared_transport();
    qr.base_override = service_->base_url();
    core::AudioData note;
    note.id = "audio-1";
    note.page_index = 0;
    note.pos = {0.5f, 0.3f};
    note.wav_bytes = {'R', 'I', 'F', 'F'};
    s.document.markup.audios[note.id] = note;
    // The note was put into the plain markup above; this writes it into the markup document as
    // well, so that the two agree.
    core::write_markup_doc(s.document.markup, *s.document.markup_doc);
  }
  void TearDown() override {
    // The order matters: background jobs finish while the rig and its state still exist, and the
    // folder goes last because the exports are written into it.
    account::wait_for_audio_qr_jobs();
    account::wait_for_jobs(rig_->state());
    rig_.reset();
    fs::remove_all(dir_);
  }
  // Signs in as a returning user would: the token waits in the credential store, a frame finds it,
  // the job asks the service, and another frame takes the answer. A failed ASSERT here leaves this
  // helper but not the calling test.
  void sign_in() {
    const std::string token = service_->add_user("singer@example.test", "long enough", "singer");
    auto store = std::make_unique<platform::MemoryCredentialStore>();
    ASSERT_TRUE(store->save({token, "singer@example.test"}));
    rig_->state().credentials = std::move(store);
    rig_->frame();
    account::wait_for_jobs(rig_->state());
    rig_->frame();
    ASSERT_TRUE(account::signed_in(rig_->state()));
  }
  void choose_export_to_pdf() {
    // Runs the row's action without painting the menu. A missing row does nothing here, and the
    // tests notice it when they look for the dialog.
    for (auto& entry : chrome::file_menu_entries(rig_->state()))
      if (entry.label == "Export to PDF") entry.action(rig_->state(), rig_->runner.context());
    rig_->frame();
    rig_->frame();
  }
  void click_text(const std::string& text) {
    rig_->frame();
    const auto at = rig_->text_at(text);
    ASSERT_TRUE(at) << text;
    rig_->click(frame::nudge(*at));
  }
  std::string status() { return rig_->state().document.status_text.value_or(""); }
  exports::ExportAudioQuestion& audio() { return app::record_of<exports::PdfExportRecord>(rig_->state()).audio; }
  // The code in the margin the export added to the first page.
  std::string read_code(const fs::path& exported_file) {
    // The texts in angle brackets returned below can never equal a link, so a failed step shows up
    // in the caller's comparison along with its reason.
    auto context = render::Context::create();
    auto original = context->open_bytes(*rig_->state().document.pdf_bytes);
    auto exported = context->open_file(exported_file);
    if (!original || !exported) return "<does not open>";
    const auto before = *original->page_size(0);
    const auto after = *exported->page_size(0);
    EXPECT_GT(after.width, before.width) << "the page grew by its margin";
    constexpr float kScale = 6;
    auto picture = exported->render_page(0, static_cast<std::uint32_t>(after.width * kScale),
                                         static_cast<std::uint32_t>(after.height * kScale));
    if (!picture) return "<does not render>";
    // The margin is added on the right, so it begins where the original page ended: a page 595
    // points wide puts its first column at 595 * 6 = 3570.
    std::string decoded = decode_margin(*picture, static_cast<std::uint32_t>(before.width * kScale));
    if (decoded == "<no zbarimg>") ADD_FAILURE() << "zbarimg (zbar-tools, a listed package) is not installed";
    return decoded;
  }
  // Frames until the request answered and the export was written.
  void settle() {
    // Waiting finishes the request on its worker; the frames after it let the app take the answer
    // and write the file.
    account::wait_for_audio_qr_jobs();
    rig_->frame();
    rig_->frame();
  }

  static TestService* service_;
  fs::path dir_;
  std::shared_ptr<platform::QueuedFileDialogs> dialogs_ = std::make_shared<platform::QueuedFileDialogs>();
  std::unique_ptr<frame::FrameRig> rig_;
};
TestService* AudioQrExport::service_ = nullptr;

// The service's own link ends in the first 12 hex digits of the SHA-256 of the note's id. The test
// works this out itself, so it checks the printed code against the note and not merely against the
// reply.
TEST_F(AudioQrExport, SignedInTheExportPrintsACodeThatReadsAsTheLink) {
  sign_in();
  const fs::path out = dir_ / "With codes.pdf";
  // Queued before the export starts, since the save dialog takes its answer from this queue and no
  // user is there to give one.
  dialogs_->save_answers.push_back(out);
  choose_export_to_pdf();
  ASSERT_TRUE(app::record_of<exports::PdfExportRecord>(rig_->state()).dialog);
  EXPECT_EQ(audio().audio_qr, 1);
  EXPECT_TRUE(rig_->text_at("AUDIO"));
  EXPECT_TRUE(rig_->text_at("Include audio QR codes in the margins"));
  click_text("Export");
  // Read before settle, while the answer has not been taken by a frame; afterwards the result
  // replaces this text.
  EXPECT_EQ(status(), "Preparing audio QR codes\u2026");
  settle();
  EXPECT_EQ(status(), "Exported with 1 audio QR code.");
  ASSERT_TRUE(fs::is_regular_file(out));

  // The link the service gave is read back from the page.
  EXPECT_EQ(read_code(out), service_->base_url() + "/a/" + base::sha256_bytes_hex("audio-1").substr(0, 12));

  // A link in mixed case is printed as it stands, not upper-cased.
  const std::string link = "https://tolvarine.app/a/Mixed-Case_Link9?t=xY";
  // Replaces the service's reply for this path. The audio_id has to be that of the fixture's note,
  // which is how the link finds its place on the page.
  service_->script("POST", "/api/export/qr-tokens", 200,
                   R"({"tokens":[{"audio_id":"audio-1","url":")" + link + R"("}]})");
  const fs::path mixed = dir_ / "Mixed.pdf";
  dialogs_->save_answers.push_back(mixed);
  account::export_with_audio_qr(rig_->state(), rig_->runner.context());
  settle();
  EXPECT_EQ(status(), "Exported with 1 audio QR code.");
  EXPECT_EQ(read_code(mixed), link);
}

TEST_F(AudioQrExport, SignedOutTheExportGoesWithoutCodes) {
  rig_->frame();
  const fs::path out = dir_ / "Without codes.pdf";
  dialogs_->save_answers.push_back(out);
  choose_export_to_pdf();
  ASSERT_TRUE(app::record_of<exports::PdfExportRecord>(rig_->state()).dialog);
  // Signed out, the question stands at 2 instead of the 1 seen when signed in, and the section
  // with the switch is not painted.
  EXPECT_EQ(audio().audio_qr, 2);
  EXPECT_FALSE(audio().audio_qr_on);
  EXPECT_FALSE(rig_->text_at("AUDIO"));
  click_text("Export without QR codes");
  // Checked without settle: with no links to ask for, the file is written as the button is
  // pressed.
  EXPECT_TRUE(fs::is_regular_file(out));
  EXPECT_EQ(status(), "Exported PDF to " + out.string());

  // Straight to the command while signed out: written without codes, and said why.
  const fs::path direct = dir_ / "Direct.pdf";
  dialogs_->save_answers.push_back(direct);
  account::export_with_audio_qr(rig_->state(), rig_->runner.context());
  EXPECT_TRUE(fs::is_regular_file(direct));
  EXPECT_EQ(status(), "Exported without audio QR codes: you are signed out");
}

TEST_F(AudioQrExport, ARefusedRequestStillWritesTheExportAndSaysWhy) {
  sign_in();
  const struct {
    int status;
    const char* body;
    const char* shown;
  } cases[] = {
      {404, "{}", "Exported without audio QR codes: this server is out of date and cannot make audio QR codes yet"},
      {403, R"({"message":"Audio QR codes need a plan."})",
       "Exported without audio QR codes: Audio QR codes need a plan."},
  };
  // A 404 gets the app's own sentence about an old server, while the 403 passes on the message
  // from the reply's body. The file name carries the status, as in "Refused 404.pdf", so each case
  // looks for its own export.
  for (const auto& c : cases) {
    service_->script("POST", "/api/export/qr-tokens", c.status, c.body);
    const fs::path out = dir_ / ("Refused " + std::to_string(c.status) + ".pdf");
    dialogs_->save_answers.push_back(out);
    account::export_with_audio_qr(rig_->state(), rig_->runner.context());
    // A second export while the first waits is refused.
    account::export_with_audio_qr(rig_->state(), rig_->runner.context());
    // The refused second call has replaced the first one's progress text. The first export goes on
    // regardless, and settle brings its result into the status.
    EXPECT_EQ(status(), "Still preparing the last export.");
    settle();
    EXPECT_EQ(status(), c.shown);
    EXPECT_TRUE(fs::is_regular_file(out)) << c.status;
  }
}

}  // namespace
}  // namespace tolvarine::client::account
