// The forScore import window through its phases with collections written
// here: an index beside its PDF, a folder of PDFs and a score file that is
// not one; the options it hands to the import, and the answers of the
// worker that no window waits for.
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <fstream>

#include "library/library_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/library/forscore_wizard.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/animation.hpp"
#include "tolvarine/core/containers/zip.hpp"
#include "tolvarine/core/library/forscore/wizard_texts.hpp"
#include "tolvarine/core/library/library_file.hpp"
#include "tolvarine/platform/desktop/file_dialogs.hpp"

namespace tolvarine::client::library {
namespace {

namespace lib = client::library;
using Phase = lib::ForscoreImportPhase;

std::string pdf_bytes(int pages, const std::string& tag) {
  std::string out = "%PDF-1.4\n" + tag + "\n";
  for (int i = 0; i < pages; ++i) out += std::to_string(i + 1) + " 0 obj << /Type /Page >> endobj\n";
  return out;
}

struct WizardRig : LibraryRig {
  WizardRig() {
    frame();
    // An index naming movements of one PDF, and a row whose PDF is gone.
    fs::create_directories(dir / "Gig");
    std::ofstream(dir / "Gig/Concerto.pdf", std::ios::binary) << pdf_bytes(12, "concerto");
    std::ofstream(dir / "Gig/index.csv", std::ios::binary) << "Title;Composer;Tags;Page;Reference\r\n"
                                                              "Concerto;Vivaldi;;1;Concerto.pdf\r\n"
                                                              "Allegro;Vivaldi;;5;Concerto.pdf\r\n"
                                                              "Largo (Bach);Vivaldi;;9;Concerto.pdf\r\n"
                                                              "Missing;;;1;Gone.pdf\r\n";
    fs::create_directories(dir / "Loose");
    std::ofstream(dir / "Loose/Etude.pdf", std::ios::binary) << pdf_bytes(2, "etude");
    std::ofstream(dir / "Loose/Prelude.pdf", std::ios::binary) << pdf_bytes(3, "prelude");
    std::ofstream(dir / "broken.4sc", std::ios::binary) << "not a forScore file";
    auto zip = core::containers::ZipWriter::create(dir / "Bundle.zip").value();
    const std::string one = pdf_bytes(1, "bundled");
    EXPECT_TRUE(zip.add_bytes("Bundled.pdf", std::vector<std::uint8_t>(one.begin(), one.end()), true));
    EXPECT_TRUE(zip.finish());
    // More scores than the table shows at once.
    fs::create_directories(dir / "Many");
    for (int i = 0; i < 10; ++i)
      std::ofstream(dir / "Many" / ("Study " + std::to_string(i + 1) + ".pdf"), std::ios::binary)
          << pdf_bytes(1, "study " + std::to_string(i));
  }
  std::optional<lib::ForscoreImportWizard>& wizard() {
    return app::record_of<library::LibraryState>(state()).forscore_wizard;
  }
  bool reaches(Phase phase) {
    return frames_until([&] { return !wizard() || wizard()->phase == phase; }) && wizard() &&
           frames_until([&] { return !texts().empty(); });
  }
  // The texts the window painted (after its title, over the library screen's).
  std::vector<toolkit::TextShape> window_texts() {
    std::vector<toolkit::TextShape> out;
    bool in_window = false;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind)) {
        if (t->text == "FORSCORE 1-CLICK IMPORTER") out.clear(), in_window = true;
        if (in_window) out.push_back(*t);
      }
    return out;
  }
  std::vector<toolkit::TextShape> window_texts(const std::string& text) {
    std::vector<toolkit::TextShape> out;
    for (const auto& t : window_texts())
      if (t.text == text) out.push_back(t);
    return out;
  }
  // The collapsing arrows the window painted: filled triangles.
  std::vector<toolkit::PathShape> arrows() {
    std::vector<toolkit::PathShape> out;
    for (const auto& s : runner.context().shapes())
      if (const auto* p = std::get_if<toolkit::PathShape>(&s.shape.kind); p && p->closed && p->points.size() == 3)
        out.push_back(*p);
    return out;
  }
  static Point centre_of(const toolkit::PathShape& p) {
    float l = p.points[0].x, r = l, t = p.points[0].y, b = t;
    for (const Point& q : p.points) {
      l = std::min(l, q.x), r = std::max(r, q.x);
      t = std::min(t, q.y), b = std::max(b, q.y);
    }
    return {(l + r) / 2, (t + b) / 2};
  }
  // Down when its tip is the lowest point, right when it is the rightmost.
  static bool points_down(const toolkit::PathShape& p) {
    const Point tip = p.points[2];
    return std::all_of(p.points.begin(), p.points.end(), [&](const Point& q) { return q.y <= tip.y; }) &&
           tip.y > p.points[0].y;
  }
  static float right_of(const toolkit::TextShape& t) { return t.pos.x + ui::text_width(t.text, t.size); }
  // The smallest card painted around the point: the first rectangle of its
  // shapes (the fill).
  std::optional<Rect> card_around(Point p) {
    std::optional<Rect> best;
    for (const auto& s : runner.context().shapes())
      if (const auto* c = std::get_if<toolkit::CompositeShape>(&s.shape.kind); c && !c->shapes.empty())
        if (const auto* r = std::get_if<toolkit::RectShape>(&c->shapes.front().kind))
          if (r->rect.left <= p.x && p.x <= r->rect.right && r->rect.top <= p.y && p.y <= r->rect.bottom &&
              (!best || r->rect.right - r->rect.left < best->right - best->left))
            best = r->rect;
    return best;
  }
  // The window, or the one of its scrolling parts whose name holds `part`.
  static ImGuiWindow* window_part(const std::string& part = {}) {
    const std::string name(lib::kForscoreWizardId);
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
      const std::string_view n = w->Name;
      if (n.starts_with(name) && (part.empty() ? n == name : n.find(part) != std::string_view::npos)) return w;
    }
    return nullptr;
  }
  // Whether the window (or a part of it) drew a card under the key (its
  // hover memory).
  bool has_card(const std::string& key) {
    runner.context().make_current();
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (std::string_view(w->Name).starts_with(lib::kForscoreWizardId) &&
          ui::animated_value(runner.context(), w->GetID(key.c_str())))
        return true;
    return false;
  }
  // Clicks the last text of this label painted (the window's own, over
  // the library screen's), or `offset` from its corner.
  bool click_text(const std::string& text, Point offset = {2, 2}) {
    frame();
    std::optional<Point> p;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == text) p = t->pos;
    if (!p) return false;
    click({p->x + offset.x, p->y + offset.y});
    return true;
  }
};

TEST(ForscoreWizard, AnIndexGoesThroughReadingPreviewImportAndDone) {
  WizardRig rig;
  auto dialogs = std::make_shared<platform::QueuedFileDialogs>();
  app::record_of<chrome::MenuRecord>(rig.state()).file_dialogs = dialogs;
  lib::start_forscore_import(rig.state(), rig.dir / "Gig/index.csv");
  ASSERT_TRUE(rig.wizard());
  EXPECT_EQ(rig.wizard()->phase, Phase::Reading);
  EXPECT_EQ(rig.wizard()->imports_folder, cl::library_imports_dir(rig.dir, rig.library().manifest.user_key));

  ASSERT_TRUE(rig.reaches(Phase::Preview));
  rig.frame();
  EXPECT_EQ(rig.wizard()->collection_name, "Gig");
  EXPECT_EQ(rig.wizard()->expanded_rows, std::vector<bool>{true}) << "a single score starts open";
  const std::string all = rig.all_text();
  EXPECT_NE(all.find("Detected: forScore CSV Index \u00b7 1 KB \u00b7 Source: "), std::string::npos) << all;
  for (const char* t : {"1 Score", "12 Pages", "2 Bookmarks", "Concerto", "\u2013 Allegro", "\u2013 Largo", "Bach",
                        "the index lists Gone.pdf, which is not beside it", "\u201cGig\u201d with 2 pieces"})
    EXPECT_TRUE(rig.has_text(t)) << t << " in " << all;
  // The expand toggle folds the bookmarks away: its arrow pointed down and
  // now points right.
  auto arrows = rig.arrows();
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_TRUE(WizardRig::points_down(arrows[0]));
  rig.click(WizardRig::centre_of(arrows[0]));
  rig.frame();
  EXPECT_FALSE(rig.has_text("\u2013 Largo"));
  arrows = rig.arrows();
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_FALSE(WizardRig::points_down(arrows[0]));
  EXPECT_GT(arrows[0].points[2].x, arrows[0].points[0].x) << "it points right";

  // Tags typed, and another storage folder chosen.
  // The field right of its label (its hint is the toolkit's own text).
  ASSERT_TRUE(rig.click_text("Tags", {60, 6}));
  rig.frame({toolkit::TextEvent{"#live, swing"}});
  EXPECT_EQ(rig.wizard()->tags_text, "#live, swing");
  const fs::path store = rig.dir / "Stored";
  dialogs->folder_answers.push_back(store);
  ASSERT_TRUE(rig.click_text("Change\u2026"));
  EXPECT_EQ(lib::forscore_storage_folder(*rig.wizard()), store);

  ASSERT_TRUE(rig.click_text("1-Click Import (1 Score)"));
  ASSERT_TRUE(rig.reaches(Phase::Done)) << rig.wizard()->failure;
  rig.frame();
  const std::string summary = "Imported \u201cGig\u201d with 2 bookmarks & created a setlist!";
  EXPECT_TRUE(rig.has_text(summary)) << rig.all_text();
  EXPECT_EQ(rig.status(), summary) << "the status line says it too";
  // The summary stands in its banner, inside the card's margins.
  EXPECT_TRUE(rig.has_card("forscore_done_banner"));
  const auto line = rig.window_texts(summary);  // the window's, then the status line's
  ASSERT_FALSE(line.empty());
  const std::optional<Rect> banner = rig.card_around(line[0].pos);
  ASSERT_TRUE(banner);
  EXPECT_FLOAT_EQ(line[0].pos.x, banner->left + 16);
  EXPECT_FLOAT_EQ(line[0].pos.y, banner->top + 12);
  EXPECT_LE(rig.right_of(line[0]), banner->right - 16);
  ASSERT_TRUE(rig.wizard()->report && rig.wizard()->report->setlist_id);
  const std::string setlist = *rig.wizard()->report->setlist_id;

  const auto& m = rig.library().manifest;
  const auto score = std::find_if(m.scores.begin(), m.scores.end(),
                                  [&](const cl::ScoreRecord& s) { return s.file_path.parent_path() == store; });
  ASSERT_NE(score, m.scores.end()) << "the PDF went where the user chose";
  EXPECT_TRUE(fs::is_regular_file(score->file_path));
  for (const char* tag : {"live", "swing"})
    EXPECT_NE(std::find(score->tags.begin(), score->tags.end(), tag), score->tags.end()) << tag;

  ASSERT_TRUE(rig.click_text("\u266b View in Setlists"));
  EXPECT_FALSE(rig.wizard());
  EXPECT_TRUE(app::record_of<library::LibraryState>(rig.state()).screen_open);
  EXPECT_EQ(app::record_of<library::LibraryState>(rig.state()).screen.choices.mode, lib::LibraryMode::Setlists);
  EXPECT_EQ(app::record_of<library::LibraryState>(rig.state()).screen.selected_setlist, setlist);
}

// Ctrl+Shift+I asks for a forScore collection also on the home screen,
// with no score open, and opens the import window on it.
TEST(ForscoreWizard, CtrlShiftIOpensTheImportFromTheHomeScreen) {
  WizardRig rig;
  auto dialogs = std::make_shared<platform::QueuedFileDialogs>();
  app::record_of<chrome::MenuRecord>(rig.state()).file_dialogs = dialogs;
  rig.state().document.source = app::NoDocument{};
  rig.frame();
  rig.frame();
  ASSERT_FALSE(rig.wizard());
  dialogs->open_answers.push_back(rig.dir / "Gig/index.csv");
  const toolkit::Modifiers chord{.ctrl = true, .shift = true, .command = true};
  rig.frame({frame::press(toolkit::Key::I, chord)}, chord);
  ASSERT_TRUE(rig.wizard());
  EXPECT_EQ(rig.wizard()->source_path, rig.dir / "Gig/index.csv");
  EXPECT_TRUE(dialogs->open_answers.empty());
}

// The preview table in its card: each header cell stands over its
// column's cells (the title's over the disclosure triangle that starts a
// row, the titles of items and bookmarks 24 points in), and every type cell
// ends inside the card, left of the rows' scroll bar when the rows scroll.
TEST(ForscoreWizard, ThePreviewTableKeepsItsColumnsInItsCard) {
  struct Case {
    const char* source;
    std::vector<std::vector<std::string>> columns;  // the header, then cells
    bool scrolls;
  };
  const Case cases[] = {
      {"Gig/index.csv",
       {{"Title / Movement"},
        {"Page(s)", "1\u201312", "Page 5\u20138", "Page 9\u201312"},
        {"Composer / Artist", "Vivaldi", "Bach"},
        {"Type", "Master PDF Score", "Bookmark"}},
       false},
      {"Many", {{"Page(s)", "1"}, {"Type", "Master PDF Score"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    WizardRig rig;
    lib::start_forscore_import(rig.state(), rig.dir / c.source);
    ASSERT_TRUE(rig.reaches(Phase::Preview));
    rig.frame();
    EXPECT_TRUE(rig.has_card("forscore_preview_table"));
    const auto header = rig.window_texts("Title / Movement");
    ASSERT_EQ(header.size(), 1u);
    const std::optional<Rect> card = rig.card_around(header[0].pos);
    ASSERT_TRUE(card);
    EXPECT_FLOAT_EQ(header[0].pos.x, card->left + 16) << "inside the card's margin";
    const float inner_right = card->right - 16 - (c.scrolls ? ImGui::GetStyle().ScrollbarSize : 0);
    for (const auto& column : c.columns) {
      const auto head = rig.window_texts(column[0]);
      ASSERT_EQ(head.size(), 1u) << column[0];
      EXPECT_LE(rig.right_of(head[0]), inner_right) << column[0];
      for (std::size_t i = 1; i < column.size(); ++i) {
        const auto cells = rig.window_texts(column[i]);
        ASSERT_FALSE(cells.empty()) << column[i];
        for (const auto& cell : cells) {
          EXPECT_FLOAT_EQ(cell.pos.x, head[0].pos.x) << column[0] << " over " << column[i];
          EXPECT_LE(rig.right_of(cell), inner_right) << column[i];
          EXPECT_GT(cell.pos.y, head[0].pos.y) << column[i];
        }
      }
    }
    // The title's header stands over the expand toggle (12 points wide).
    for (const toolkit::PathShape& arrow : rig.arrows())
      EXPECT_FLOAT_EQ(WizardRig::centre_of(arrow).x, header[0].pos.x + 6);
    const std::string first_title = c.scrolls ? "Study 1" : "Concerto";
    for (const std::string& title : {first_title, std::string(c.scrolls ? "Study 1" : "\u2013 Largo")}) {
      const auto cells = rig.window_texts(title);
      ASSERT_EQ(cells.size(), 1u) << title;
      EXPECT_FLOAT_EQ(cells[0].pos.x, header[0].pos.x + 24) << title;
    }
  }
}

// The rows from a collection made here: the page texts of items and
// bookmarks, "Various" for an item whose bookmarks name composers, a
// composer split off a bookmark's title unless its own is set or the
// parentheses hold a catalogue number; strong cells for the header and the
// items, body text for bookmarks, the muted type at 11 points. Flags short
// of the items or past them count as collapsed.
TEST(ForscoreWizard, ThePreviewRowsOfItemsAndBookmarks) {
  cl::ForscoreImport made;
  made.name = "Made";
  cl::ForscoreScore suite;
  suite.metadata.title = "Suite";
  suite.bookmarks = {{"Gavotte (Bach)", std::nullopt, std::nullopt, 4, 4},
                     {"Minuet (Bach)", "Petzold", std::nullopt, 4, 9},
                     {"Sonata (K. 331)", std::nullopt, std::nullopt, 9, 3}};
  cl::ForscoreScore etude;
  etude.metadata.title = "Etude";
  etude.metadata.composer = "Czerny";
  etude.pdf_page_count = 1;
  etude.bookmarks = {{"Coda", std::nullopt, std::nullopt, 1, 1}};
  made.scores = {suite, etude};
  struct Row {
    std::string title, pages, composer, type;
    bool strong;
  };
  const std::vector<Row> suite_rows = {
      {"Suite", "", "Various", "Master PDF Score", true},
      {"\u2013 Gavotte", "Page 4", "Bach", "Bookmark", false},
      {"\u2013 Minuet", "Page 4\u20139", "Petzold", "Bookmark", false},
      {"\u2013 Sonata (K. 331)", "Page 9", "", "Bookmark", false},
  };
  const Row etude_row{"Etude", "1", "Czerny", "Master PDF Score", true};
  for (const auto& flags : {std::vector<bool>{true}, std::vector<bool>{true, false, true, true}}) {
    SCOPED_TRACE(flags.size());
    WizardRig rig;
    lib::ForscoreImportWizard w;
    w.source_path = rig.dir / "Made.4sc";
    lib::apply_forscore_preview(w, made);
    w.expanded_rows = flags;
    rig.wizard() = std::move(w);
    rig.frame();
    rig.frame();
    std::vector<Row> rows = suite_rows;
    rows.push_back(etude_row);
    const auto texts = rig.window_texts();
    const auto header = std::find_if(texts.begin(), texts.end(),
                                     [](const toolkit::TextShape& t) { return t.text == "Title / Movement"; });
    ASSERT_NE(header, texts.end());
    EXPECT_EQ(header->size, 12);
    EXPECT_EQ(header->color, ui::palette(rig.runner.context(), ui::PaletteRow::StrongText));
    // Each row's cells (an empty one paints nothing) follow one another
    // on one line, from its title on.
    for (const Row& row : rows) {
      auto cell = std::find_if(header, texts.end(), [&](const toolkit::TextShape& t) { return t.text == row.title; });
      ASSERT_NE(cell, texts.end()) << row.title;
      const float line = cell->pos.y;
      const std::string cells[4] = {row.title, row.pages, row.composer, row.type};
      const auto colour = ui::palette(rig.runner.context(),
                                      row.strong ? ui::PaletteRow::StrongText : ui::PaletteRow::BodyText);
      for (int i = 0; i < 4; ++i) {
        if (cells[i].empty()) continue;
        ASSERT_NE(cell, texts.end()) << row.title;
        EXPECT_EQ(cell->text, cells[i]) << row.title << " column " << i;
        EXPECT_EQ(cell->size, i == 3 ? 11 : 12) << row.title << " column " << i;
        EXPECT_EQ(cell->color, i == 3 ? ui::palette(rig.runner.context(), ui::PaletteRow::MutedText) : colour)
            << row.title << " column " << i;
        EXPECT_NEAR(cell->pos.y, line, i == 3 ? 1 : 0) << row.title << " column " << i;
        ++cell;
      }
    }
    EXPECT_FALSE(rig.has_text("\u2013 Coda")) << "the second item has no flag that opens it";
  }
}

// The expand toggles: a click flips the item's flag and a second click
// flips it back; Space and Enter flip the focused one, and Tab takes the
// focus on to the next; an item past the flags shows a toggle that changes
// nothing, and an item without bookmarks shows none.
TEST(ForscoreWizard, TheExpandTogglesByPointerAndKeyboard) {
  cl::ForscoreImport made;
  made.name = "Made";
  cl::ForscoreScore suite, etude, solo;
  suite.metadata.title = "Suite";
  suite.bookmarks = {{"Gavotte", std::nullopt, std::nullopt, 1, 2}};
  etude.metadata.title = "Etude";
  etude.bookmarks = {{"Coda", std::nullopt, std::nullopt, 1, 1}};
  solo.metadata.title = "Solo";
  made.scores = {suite, etude, solo};
  WizardRig rig;
  lib::ForscoreImportWizard w;
  w.source_path = rig.dir / "Made.4sc";
  lib::apply_forscore_preview(w, made);
  w.expanded_rows = {false, false, false};
  rig.wizard() = std::move(w);
  rig.frame();
  rig.frame();
  const auto flags = [&] { return rig.wizard()->expanded_rows; };
  auto arrows = rig.arrows();
  ASSERT_EQ(arrows.size(), 2u) << "the item without bookmarks has no toggle";
  const Point first = WizardRig::centre_of(arrows[0]);
  const auto tap = [&](toolkit::Key key) {
    rig.frame({frame::press(key)});
    rig.frame({toolkit::KeyEvent{key, false, false, {}}});
  };
  rig.click(first);
  EXPECT_EQ(flags(), (std::vector<bool>{true, false, false}));
  rig.frame();
  EXPECT_TRUE(rig.has_text("\u2013 Gavotte"));
  // Clicks land on the toggle where it is now; the rows below moved down.
  rig.click(first);
  EXPECT_EQ(flags(), (std::vector<bool>{false, false, false}));
  // The keyboard: the toggle clicked last has the focus.
  tap(toolkit::Key::Space);
  EXPECT_EQ(flags(), (std::vector<bool>{true, false, false}));
  tap(toolkit::Key::Enter);
  EXPECT_EQ(flags(), (std::vector<bool>{false, false, false}));
  tap(toolkit::Key::Tab);
  // The focus ring shows round the toggle Tab reached.
  const auto accent = ui::palette(rig.runner.context(), ui::PaletteRow::Accent);
  int rings = 0;
  for (const auto& shape : rig.runner.context().shapes())
    if (const auto* r = std::get_if<toolkit::RectShape>(&shape.shape.kind);
        r && r->stroke.color == accent && r->rect.width() == 12 && r->rect.height() == 18)
      ++rings;
  EXPECT_EQ(rings, 1);
  tap(toolkit::Key::Space);
  EXPECT_EQ(flags(), (std::vector<bool>{false, true, false})) << "Tab went on to the next toggle";
  // With fewer flags than items the last toggle changes nothing.
  rig.wizard()->expanded_rows = {false};
  rig.frame();
  arrows = rig.arrows();
  ASSERT_EQ(arrows.size(), 2u);
  rig.click(WizardRig::centre_of(arrows[1]));
  EXPECT_EQ(flags(), std::vector<bool>{false});
}

// The window keeps 660 by 580 points under its title bar in every phase;
// the preview body scrolls in at most 530 of them, with the import button
// below it, and grows no taller than its content.
TEST(ForscoreWizard, TheWindowKeepsItsSizeAndScrollsItsPreview) {
  WizardRig rig;
  lib::start_forscore_import(rig.state(), rig.dir / "Gig/index.csv");
  rig.frame();
  rig.runner.context().make_current();
  ImGuiWindow* content = WizardRig::window_part("forscore_content");
  ASSERT_TRUE(content);
  EXPECT_EQ(content->Size.x, 660);
  EXPECT_EQ(content->Size.y, 580) << "while reading";
  ASSERT_TRUE(rig.reaches(Phase::Preview));
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open);
    rig.wizard()->expanded_rows = {open};
    // Twenty warnings make the body taller than the window.
    rig.wizard()->preview->warnings.assign(open ? 20 : 0, "a warning");
    rig.frame();
    rig.frame();
    rig.runner.context().make_current();
    ImGuiWindow* window = WizardRig::window_part();
    content = WizardRig::window_part("forscore_content");
    ImGuiWindow* body = WizardRig::window_part("forscore_preview_body");
    ASSERT_TRUE(window && content && body);
    EXPECT_EQ(content->Size.x, 660);
    EXPECT_EQ(content->Size.y, 580);
    EXPECT_FLOAT_EQ(window->Size.x, 660 + 2 * 24);
    EXPECT_LE(body->Size.y, 530);
    if (open) EXPECT_EQ(body->Size.y, 530) << "the warnings make it scroll";
    else EXPECT_NEAR(body->Size.y, body->ContentSize.y, 1) << "no taller than its content";
    const auto button = rig.window_texts("1-Click Import (1 Score)");
    ASSERT_EQ(button.size(), 1u);
    EXPECT_GT(button[0].pos.y, body->Pos.y + body->Size.y);
    EXPECT_LT(button[0].pos.y, content->Pos.y + content->Size.y);
  }
}

TEST(ForscoreWizard, AFolderWithoutASetlistAndABlankName) {
  WizardRig rig;
  lib::start_forscore_import(rig.state(), rig.dir / "Loose");
  ASSERT_TRUE(rig.reaches(Phase::Preview));
  rig.frame();
  EXPECT_EQ(rig.wizard()->expanded_rows, (std::vector<bool>{false, false}));
  EXPECT_TRUE(rig.has_text("2 Scores"));
  EXPECT_FALSE(rig.all_text().find("Key: ") != std::string::npos);

  // A blank name leaves the import button without effect.
  rig.wizard()->collection_name = "   ";
  ASSERT_TRUE(rig.click_text("1-Click Import (2 Scores)"));
  EXPECT_EQ(rig.wizard()->phase, Phase::Preview);
  rig.wizard()->collection_name = "Studies";
  ASSERT_TRUE(rig.click_text("Create Setlist"));
  EXPECT_FALSE(rig.wizard()->create_setlist);
  EXPECT_TRUE(rig.has_text("Off: the scores go in the library only"));
  const std::size_t before = rig.library().manifest.setlists.size();
  ASSERT_TRUE(rig.click_text("1-Click Import (2 Scores)"));
  ASSERT_TRUE(rig.reaches(Phase::Done));
  rig.frame();
  EXPECT_TRUE(rig.has_text("Imported \u201cStudies\u201d!")) << rig.all_text();
  EXPECT_FALSE(rig.has_text("\u25b6 Play Setlist")) << "no setlist was made";
  EXPECT_EQ(rig.library().manifest.setlists.size(), before);
  EXPECT_TRUE(fs::is_regular_file(rig.wizard()->imports_folder / "Studies" / "Etude.pdf"));
  ASSERT_TRUE(rig.click_text("View in Library"));
  EXPECT_FALSE(rig.wizard());
  EXPECT_EQ(app::record_of<library::LibraryState>(rig.state()).screen.choices.mode, lib::LibraryMode::AllScores);
}

TEST(ForscoreWizard, CancelEscapeFailureAndStaleAnswers) {
  WizardRig rig;
  // A file that is no forScore file ends in its failure, with only "Close".
  lib::start_forscore_import(rig.state(), rig.dir / "broken.4sc");
  ASSERT_TRUE(rig.reaches(Phase::Failed));
  rig.frame();
  EXPECT_FALSE(rig.wizard()->failure.empty());
  EXPECT_NE(rig.wizard()->failure.find("broken.4sc"), std::string::npos) << rig.wizard()->failure;
  EXPECT_NE(rig.all_text().find("broken.4sc"), std::string::npos) << "shown: " << rig.all_text();
  ASSERT_TRUE(rig.click_text("Close"));
  EXPECT_FALSE(rig.wizard());

  // Escape and "Cancel" in the preview close the window and import nothing.
  const std::size_t scores = rig.library().manifest.scores.size();
  for (bool escape : {true, false}) {
    lib::start_forscore_import(rig.state(), rig.dir / "Loose");
    ASSERT_TRUE(rig.reaches(Phase::Preview));
    rig.frame();
    if (escape) rig.frame({frame::press(toolkit::Key::Escape)});
    else ASSERT_TRUE(rig.click_text("Cancel"));
    EXPECT_FALSE(rig.wizard()) << escape;
  }

  // A second file started before the first was read: only its preview
  // shows, and the first one's unpacked copy is removed.
  lib::start_forscore_import(rig.state(), rig.dir / "Bundle.zip");
  lib::start_forscore_import(rig.state(), rig.dir / "Loose");
  ASSERT_TRUE(rig.reaches(Phase::Preview));
  EXPECT_EQ(rig.wizard()->source_path, rig.dir / "Loose");
  ASSERT_TRUE(rig.frames_until([&] { return rig.library().worker->pending == 0; }));
  rig.frame();
  EXPECT_EQ(rig.wizard()->phase, Phase::Preview);
  EXPECT_EQ(rig.wizard()->collection_name, "Loose") << "the earlier reading was dropped";
  EXPECT_FALSE(fs::exists(cl::forscore_staging_dir(rig.library(), rig.dir / "Bundle.zip")));
  EXPECT_EQ(rig.library().manifest.scores.size(), scores);
}

TEST(ForscoreWizard, TheOptionsHandedToTheImport) {
  lib::ForscoreImportWizard w;
  w.imports_folder = "/music/imports";
  w.collection_name = "  Real Book ";
  w.tags_text = " #jazz,,#realbook; swing";
  w.folder = "Jazz";
  struct Case {
    const char* what;
    std::function<void(lib::ForscoreImportWizard&)> change;
    std::optional<std::string> folder;
    fs::path storage;
  };
  const Case cases[] = {
      {"a chosen folder", [](auto&) {}, "Jazz", "/music/imports/Real Book"},
      {"a new folder with a name",
       [](auto& x) {
         x.new_folder_mode = true;
         x.new_folder_name = " Standards ";
       },
       "Standards", "/music/imports/Real Book"},
      {"a new folder without a name", [](auto& x) { x.new_folder_mode = true; }, std::nullopt,
       "/music/imports/Real Book"},
      {"a storage folder chosen", [](auto& x) { x.storage_folder = fs::path("/elsewhere"); }, "Jazz", "/elsewhere"},
  };
  for (const auto& c : cases) {
    lib::ForscoreImportWizard x = w;
    c.change(x);
    const cl::ForscoreBridgeOptions o = lib::build_forscore_import_options(x);
    EXPECT_EQ(o.title, "Real Book") << c.what;
    EXPECT_EQ(o.setlist_name, "Real Book") << c.what;
    EXPECT_EQ(o.tags, (std::vector<std::string>{"jazz", "realbook", "swing"})) << c.what;
    EXPECT_EQ(o.folder, c.folder) << c.what;
    EXPECT_EQ(o.destination_folder, c.storage) << c.what;
    EXPECT_TRUE(o.create_setlist) << c.what;
  }
}

}  // namespace
}  // namespace tolvarine::client::library
