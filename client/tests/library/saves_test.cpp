// The library's own saves (a forScore setlist, a score's forScore index)
// when no file chooser can be shown: the path is typed in the program and
// the file is written once it is given, as with every other save.
#include <unistd.h>

#include <filesystem>

#include "library/library_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/frame/opening_prompts.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/core/library/worker/actions.hpp"
#include "tolvarine/platform/desktop/file_dialogs.hpp"

namespace tolvarine::client::library {
namespace {

namespace la = core::library::library_action;

// Stands in for the desktop's file dialogs and answers each request with an error instead of a
// path. The save error has its own text, so the status check below can tell it from the "none" of
// the other two calls.
struct NoSaveChooser : platform::FileDialogs {
  platform::DialogAnswer open_file(std::string_view, const platform::FileFilter&) override {
    return tl::unexpected(std::string("none"));
  }
  platform::DialogAnswer save_file(std::string_view, std::string_view, const platform::FileFilter&) override {
    return tl::unexpected(std::string("No file dialog could be shown (zenity: No such file or directory)"));
  }
  platform::DialogAnswer open_folder(std::string_view) override { return tl::unexpected(std::string("none")); }
};

TEST(LibrarySaves, WithoutAChooserThePathIsTypedInTheProgram) {
  LibraryRig rig;
  // Set before the first frame and before any export, so both saves below meet the failing
  // chooser.
  app::record_of<chrome::MenuRecord>(rig.state()).file_dialogs = std::make_shared<NoSaveChooser>();
  rig.frame();
  ASSERT_TRUE(app::record_of<library::LibraryState>(rig.state()).controller);
  const std::string score = rig.library().manifest.scores.front().id;
  client::library::perform(rig.state(), rig.runner.context(), la::CreateSetlist{"Gig"});
  const std::string setlist = rig.library().manifest.setlists.front().id;
  client::library::perform(rig.state(), rig.runner.context(), la::AddToSetlist{setlist, score});
  // The typed names leave out the extension and the save has to add it: "setlist" must end up on
  // disk as "setlist.4ss", "index" as "index.csv".
  const struct {
    const char* what;
    core::library::LibraryAction action;
    std::string offered, typed, written;
  } cases[] = {
      {"a setlist", la::ExportSetlist{setlist}, "Gig.4ss", "setlist", "setlist.4ss"},
      {"a score's index", la::ExportScoreIndex{score}, "index.csv", "index", "index.csv"},
  };
  auto& d = rig.state().document;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    client::library::perform(rig.state(), rig.runner.context(), c.action);
    // Fatal, because the lines after it dereference the prompt.
    ASSERT_TRUE(d.save_path_prompt.has_value());
    // Compares the end alone, so the folder offered in front of the name is left open.
    EXPECT_TRUE(d.save_path_prompt->typed_path.ends_with(c.offered)) << d.save_path_prompt->typed_path;
    EXPECT_EQ(rig.status(), "No file dialog could be shown (zenity: No such file or directory)");
    // Replaces the whole offered path, which keeps the written file inside the rig's folder.
    d.save_path_prompt->typed_path = (rig.dir / c.typed).string();
    rig.frame();
    EXPECT_TRUE(client::frame::opening_prompt_open(rig.state())) << "the prompt holds the keys";
    // Enter goes down in one frame and up in the next, so the second case does not start with the
    // key held.
    rig.frame({frame::press(toolkit::Key::Enter)});
    rig.frame({toolkit::KeyEvent{toolkit::Key::Enter, false, false, {}}});
    EXPECT_FALSE(d.save_path_prompt.has_value());
    const fs::path written = rig.dir / c.written;
    // This overload of file_size throws when the file does not exist, so a missing file fails the
    // test as an empty one does.
    EXPECT_GT(fs::file_size(written), 0u);
    EXPECT_EQ(rig.status(), "Saved " + written.string());
  }
}

}  // namespace
}  // namespace tolvarine::client::library
