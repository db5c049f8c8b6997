/*
 * Paints the marks of one page by running a sorted list of layers over a shared PaintPass, which
 * carries the read transaction, the view and the strokes that some layers leave for later ones.
 * The middle layers are costly and seldom change, so their drawing is recorded and replayed while
 * a hash of what they read stays the same. Layers before and after that range run in every frame.
 * The visibility rules for authors, timeline, scope and recency live here too, and serve callers
 * outside a pass as well.
 */
#include "tolvarine/client/paint/page_markup.hpp"

#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/client/paint/metric_ruler.hpp"
#include "tolvarine/client/registry/page_marks.hpp"
#include "tolvarine/client/registry/registry.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/paint/layers.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/core/markup/doc/pick_rules.hpp"

namespace tolvarine::client::paint {
namespace {

// Scales one sRGB channel by alpha in linear light: decode, multiply, encode again. The constants
// are the usual sRGB ones times 255, such as 269.025 for 1.055. For c = 255 and alpha 128/255 the
// linear value is 0.502, which encodes to 188 and not to 128.
std::uint8_t channel_to_linear_and_back(std::uint8_t c, float alpha) {
  const double linear = c <= 10 ? c / 3294.6 : std::pow((c + 14.025) / 269.025, 2.4);
  const double v = linear * alpha;
  if (v <= 0) return 0;
  if (v <= 0.0031308) return static_cast<std::uint8_t>(std::lround(v * 3294.6));
  if (v <= 1) return static_cast<std::uint8_t>(std::lround(std::pow(v, 1 / 2.4) * 269.025 - 14.025));
  return 255;
}

// The blocked-users form of an author: trimmed, one leading at sign gone,
// trimmed again, lower case.
std::uint64_t seconds_now() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// The kit's own layers; the features add theirs at their order numbers
// (registry::add_page_layer).
constexpr PageLayer kKitLayers[] = {
    {1, "covers over hidden printed fingerings", paint_fingering_covers},
    {3, "bar fixer dots", nullptr},
    {5, "highlighter slot", keep_highlighter_slot},
    {6, "ink strokes", ink_strokes},
    {7, "text boxes", kind_layer<core::RecordKind::Text, core::TextData, paint_text_box>},
    {8, "barres", kind_layer<core::RecordKind::Barre, core::BarreData, paint_barre>},
    {9, "selection marks of voice highlights",
     kind_layer<core::RecordKind::VoiceHighlight, core::VoiceHighlightData, voice_highlight>},
    {10, "ligados", kind_layer<core::RecordKind::Ligado, core::LigadoData, paint_ligado>},
    {11, "metric rulers", kind_layer<core::RecordKind::MetricRuler, core::MetricRulerData, paint_metric_ruler>},
    {12, "violin guides", kind_layer<core::RecordKind::ViolinGuide, core::ViolinGuideData, paint_violin_guide>},
    {13, "piano guides", kind_layer<core::RecordKind::PianoGuide, core::PianoGuideData, paint_piano_guide>},
    {14, "hairpin guides", kind_layer<core::RecordKind::HairpinGuide, core::HairpinGuideData, paint_hairpin_guide>},
    {15, "chord stamps", kind_layer<core::RecordKind::ChordStamp, core::ChordStampData, paint_chord_stamp>},
    {16, "staff bars", kind_layer<core::RecordKind::StaffBar, core::StaffBarData, paint_staff_bar>},
    {17, "violin fingerboards",
     kind_layer<core::RecordKind::ViolinFingerboard, core::ViolinFingerboardData, paint_violin_fingerboard>},
    {18, "piano keyboards", kind_layer<core::RecordKind::PianoKeyboard, core::PianoKeyboardData, paint_piano_keyboard>},
    {19, "violin harmonics",
     kind_layer<core::RecordKind::ViolinHarmonic, core::ViolinHarmonicData, paint_violin_harmonic>},
    {20, "right-hand fingering stamps", kind_layer<core::RecordKind::ZelkStamp, core::ZelkStampData, paint_zelk_stamp>},
    {21, "left-hand fingering stamps", kind_layer<core::RecordKind::LhStamp, core::LhStampData, paint_lh_stamp>},
    {22, "string number stamps", kind_layer<core::RecordKind::StringStamp, core::StringStampData, paint_string_stamp>},
    {23, "accidental stamps",
     kind_layer<core::RecordKind::AccidentalStamp, core::AccidentalStampData, paint_accidental_stamp>},
    {24, "notation stamps", kind_layer<core::RecordKind::NotationStamp, core::NotationStampData, paint_notation_stamp>},
    {25, "violin stamps", kind_layer<core::RecordKind::ViolinStamp, core::ViolinStampData, violin_stamp_record>},
    {26, "piano stamps", kind_layer<core::RecordKind::PianoStamp, core::PianoStampData, piano_stamp_record>},
    {27, "piano marks", kind_layer<core::RecordKind::PianoMark, core::PianoMarkData, paint_piano_mark>},
    {28, "fretboard diagrams",
     kind_layer<core::RecordKind::FretboardDiagram, core::FretboardDiagramData, fretboard_record>},
    {30, "voice notes", paint_voice_notes},
    {31, "live ink and the highlighter layer", live_ink_and_highlighter},
    {32, "tool drag previews", tool_previews},
    {33, "masking tape", paint_masking_tapes},
};

// The rows whose drawing is kept between frames: every record kind from the
// ink strokes to the fretboards. They read the document, the view and the
// app state that `kept_marks_key` hashes; the rows after them animate or
// follow the pointer and are painted every frame.
constexpr std::uint8_t kFirstKeptRow = 6, kLastKeptRow = 28;

// Chains FNV-1a over each added value, the hash so far being the start for the next, so the order
// of the calls is part of the key.
class KeyHash {
 public:
  // Hashes the raw bytes of the value. Add a struct field by field, as padding bytes would make
  // equal values differ. A std::string has to be wrapped in a string_view by the caller, because
  // the two overloads below would both accept it.
  template <class T>
  requires std::is_trivially_copyable_v<T> KeyHash& add(const T& value) {
    hash_ = base::fnv1a_64({reinterpret_cast<const std::uint8_t*>(&value), sizeof(T)}, hash_);
    return *this;
  }
  // The length goes in first, so that "ab" followed by "c" differs from "a" followed by "bc".
  KeyHash& add(std::string_view text) {
    add(text.size());
    hash_ = base::fnv1a_64(base::byte_span(text), hash_);
    return *this;
  }
  // The flag keeps a missing text apart from an empty one.
  KeyHash& add(const std::optional<std::string>& text) {
    add(text.has_value());
    return text ? add(std::string_view(*text)) : *this;
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = base::kFnv1a64Basis;
};

// Has to cover whatever the kept rows read. When one of them starts to read further state, add
// that state here, or an old painting will be replayed after the state changed.
std::uint64_t kept_marks_key(const PaintPass& pass, const crdt::Transaction& txn) {
  const app::AppState& app = pass.app;
  KeyHash key;
  // A document opened in the place of another may reuse its address and
  // its count of changes, never its clients' clocks.
  key.add(static_cast<const void*>(&txn.doc())).add(txn.change_count());
  const crdt::StateVector clocks = txn.state_vector();
  for (const auto& [client, clock] : clocks.entries()) key.add(client).add(clock);
  // The page's place and the clip are not hashed: a page that only moved is
  // added again moved (see `paint_page_markup`).
  key.add(pass.input.page_rect.width()).add(pass.input.page_rect.height());
  key.add(pass.input.zoom).add(pass.input.page_index).add(pass.rotation);
  key.add(pass.context.input().pixels_per_point).add(pass.context.font_atlas_signature());
  key.add(app::record_of<records::ToolState>(app).active_tool);
  // The else branch still adds a marker, so that clearing the selection changes what is hashed.
  // The same pattern is used for the other optional parts below.
  if (const auto& s = app::record_of<records::ToolState>(app).selection)
    key.add(s->variant).add(std::string_view(s->id)).add(s->notch);
  else key.add(-1);
  if (const auto& live = app::record_of<records::ToolState>(app).live_stroke) key.add(std::string_view(live->id));
  else key.add(-1);
  // A staff drag hides the bar it moves.
  const auto& staff = app::record_of<records::ToolState>(app).staff;
  key.add(staff.drag.active).add(staff.drag.page).add(staff.drag.target).add(staff.preview.has_value());
  // The staff tool's handles, its picked note and the note that sounds.
  key.add(staff.current_staff);
  if (const auto& note = staff.note_selection) key.add(std::string_view(note->bar_id)).add(note->event_index);
  else key.add(-1);
  const registry::SoundingView sounding = registry::sounding_view(pass.app);
  if (const auto played = sounding.staff_event_sounding()) key.add(std::string_view(played->first)).add(played->second);
  else key.add(-1);
  key.add(sounding.staff_id).add(ui::effective_app_theme(pass.context));
  const records::PaintState& paint = app::record_of<records::PaintState>(app);
  key.add(paint.editing_text_id).add(paint.rhythm_editor_ruler_id);
  // The stored chord box its editor is open on is left out.
  const auto& fretboard = app::record_of<records::OverlayState>(app).fretboard_editor;
  key.add(fretboard ? fretboard->opened_id : std::nullopt);
  key.add(paint.voice_show.on).add(paint.voice_show.voice).add(paint.highlighter_plain_shapes);
  key.add(paint.view_scope).add(paint.view_recency);
  // With a recency filter marks drop out as time passes, so the clock joins the key, which then
  // changes once a second. For AllTime it is left out, since it would force a new painting every
  // second for nothing.
  if (paint.view_recency != core::RecencyFilter::AllTime) key.add(pass.now_secs);
  const registry::TimelineView timeline = registry::timeline_view(app);
  // Whether a position exists is added apart from its value, as a position of 0 and none at all
  // would otherwise hash alike.
  key.add(timeline.open).add(timeline.position.has_value()).add(timeline.position.value_or(0));
  const auto& config = app.history.config;
  key.add(std::string_view(config.username));
  for (const auto& blocked : config.blocked_users) key.add(std::string_view(blocked));
  for (const auto& id : app.document.markup.private_comments) key.add(std::string_view(id));
  return key.value();
}

// Works on its own copy. The cached strokes stay where they were recorded, because each replay
// measures its move from the recorded origin again.
std::vector<records::HighlightStroke> moved_strokes(std::vector<records::HighlightStroke> strokes, base::Point d) {
  for (auto& stroke : strokes)
    for (auto& p : stroke.points) p = {p.x + d.x, p.y + d.y};
  return strokes;
}

// The tolerance absorbs float rounding from moving the kept clip before it is compared.
bool near(base::Rect a, base::Rect b) {
  return std::fabs(a.left - b.left) < 1e-3f && std::fabs(a.top - b.top) < 1e-3f &&
         std::fabs(a.right - b.right) < 1e-3f && std::fabs(a.bottom - b.bottom) < 1e-3f;
}

// Adds the kept painting of the page's record rows again, with what those
// rows hand on, moved when the page has moved on the screen. The painting
// was recorded under the page's own clip, not cut by the board, so that
// nothing the board hid then is missing when it comes into view. Only a
// move by whole points is taken: texts are placed on whole points, and
// would land apart from a fresh painting after any other move. False when
// the kept painting cannot be used.
bool replay_kept_marks(PaintPass& pass, const records::PageMarksCache& kept, base::Point origin) {
  // Measured from the recording and not from the last frame. A page recorded at (100, 50) and now
  // at (100, 20) moves by (0, -30) and is replayed; at (100, 20.5) it is refused and painted
  // afresh.
  const base::Point d{origin.x - kept.origin.x, origin.y - kept.origin.y};
  if (d.x != std::round(d.x) || d.y != std::round(d.y) || !near(toolkit::moved(kept.clip, d), pass.input.clip_rect))
    return false;
  // The recording holds the page's full clip, so today's visible part is passed along to cut it.
  pass.context.replay_moved(*kept.recording, {d, pass.clip}, pass.layer);
  pass.highlighter_strokes = moved_strokes(kept.highlighter_strokes, d);
  pass.voice_highlight_strokes = moved_strokes(kept.voice_highlight_strokes, d);
  // The ruler row that would write the anchor is skipped on a replay. Without this the rhythm
  // editor would stay at the page's former place.
  if (kept.rhythm_anchor)
    pass.context.memory().data<base::Rect>(kRhythmEditorAnchorKey) = toolkit::moved(*kept.rhythm_anchor, d);
  return true;
}

}  // namespace

// Turns a colour with straight alpha into a premultiplied one. Fully transparent becomes all zero
// and opaque passes unchanged; between them white at alpha 128 becomes {188, 188, 188, 128}.
toolkit::Color paint_color(core::Color color) {
  const std::uint8_t a = color[3];
  if (a == 0) return {0, 0, 0, 0};
  if (a == 255) return {color[0], color[1], color[2], 255};
  const float f = a / 255.0f;
  return {channel_to_linear_and_back(color[0], f), channel_to_linear_and_back(color[1], f),
          channel_to_linear_and_back(color[2], f), a};
}

// After an odd number of quarter turns the page's height lies across the screen. A page of 600 by
// 800 turned once and shown 1200 wide has zoom 1200 / 800 = 1.5. A zero size or a NaN falls back
// to 1, so callers may divide by the result.
float page_zoom(base::Rect page_rect, std::pair<float, float> size, std::uint8_t quarter_turns) {
  const float width = quarter_turns % 2 == 1 ? size.second : size.first;
  const float zoom = page_rect.width() / width;
  return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0f;
}

// Hidden comments are ruled out first, whatever the view filter says. The caller gives the time,
// so that a whole pass can judge its marks by one clock.
bool markup_is_visible_at(const app::AppState& app, std::string_view id, std::string_view author,
                          std::uint64_t now_secs) {
  const auto& config = app.history.config;
  const auto& private_ids = app.document.markup.private_comments;
  if (core::comment_hidden(config.username, config.blocked_users, private_ids, id, author)) return false;
  core::MarkupViewFilter filter;
  const registry::TimelineView timeline = registry::timeline_view(app);
  // An open timeline without a position does not filter; the 0 set as its time is then not in
  // force.
  filter.timeline_active = timeline.open && timeline.position.has_value();
  filter.timeline_ms = timeline.position.value_or(0);
  filter.scope = app::record_of<records::PaintState>(app).view_scope;
  filter.recency = app::record_of<records::PaintState>(app).view_recency;
  return core::markup_passes_view_filter(filter, id, author, config.username, now_secs);
}

// Reads the clock at each call. Within a pass use PaintPass::visible, which keeps to the pass's
// own time.
bool markup_is_visible(const app::AppState& app, std::string_view id, std::string_view author) {
  return markup_is_visible_at(app, id, author, seconds_now());
}

// Keeps references to the app state, the context, the output and the input, so a pass must not
// outlive them. The clock is read once here, for both the cache key and the visibility of marks.
PaintPass::PaintPass(app::AppState& a, toolkit::Context& c, CanvasOutput& o, const PagePaintInput& i, ImDrawList* l)
    : app(a),
      tools(app::record_of<records::ToolState>(a)),
      paint_state(app::record_of<records::PaintState>(a)),
      document(a.document),
      settings(a.history.config),
      context(c),
      output(o),
      input(i),
      layer(l),
      rotation(core::view_rotation()),
      now_secs(seconds_now()) {}

std::vector<base::Point> PaintPass::screen(const std::vector<base::Point>& view) const {
  std::vector<base::Point> out;
  out.reserve(view.size());
  for (auto p : view) out.push_back(screen(p));
  return out;
}

// The id alone is not enough: the body and the ends of a ruler share one id and differ in the
// variant. An empty list of variants gives false.
bool PaintPass::selected(std::string_view id, std::initializer_list<core::MarkupVariant> variants) const {
  const auto& selection = app::record_of<records::ToolState>(app).selection;
  if (!selection || selection->id != id) return false;
  for (auto v : variants)
    if (selection->variant == v) return true;
  return false;
}

bool PaintPass::visible(std::string_view id, std::string_view author) const {
  return markup_is_visible_at(app, id, author, now_secs);
}

void PaintPass::add(toolkit::Shape shape) { context.paint(std::move(shape), layer); }

// A ring without fill, of the same size at any zoom.
void PaintPass::handle(base::Point at) {
  add({toolkit::CircleShape{at, kHandleRadius, {}, {kHandleWidth, kSelectionColor}}});
}

// Built at the first call and kept for the life of the program, so features must register their
// rows before any page is painted. The sort is stable: at equal order numbers a kit row comes
// before a feature's row.
std::span<const PageLayer> page_layers() {
  static const std::vector<PageLayer> layers = [] {
    std::vector<PageLayer> out(std::begin(kKitLayers), std::end(kKitLayers));
    for (const registry::PageLayerRow& row : registry::page_layer_rows())
      out.push_back({row.order, row.name, row.paint});
    std::stable_sort(out.begin(), out.end(), [](const PageLayer& a, const PageLayer& b) { return a.order < b.order; });
    return out;
  }();
  return layers;
}

// Sets up clip and pass, opens the read, then walks the layers. At the first kept row it either
// replays the cached painting or starts a recording, and at the last one it closes the recording
// and updates the cache.
void paint_page_markup(app::AppState& app, toolkit::Context& context, CanvasOutput& canvas_output,
                       const PagePaintInput& input) {
  // ImGui works on one current context, so this comes before the draw list is asked for.
  context.make_current();
  ImDrawList* layer = ImGui::GetWindowDrawList();
  const auto& clip = input.clip_rect;
  // The last argument cuts the page's clip with the window's. The result is read back from the top
  // of the stack below: a page clip of 0 to 800 in a window of 0 to 500 leaves 0 to 500 as the
  // visible part.
  layer->PushClipRect(ImVec2(clip.left, clip.top), ImVec2(clip.right, clip.bottom), true);
  PaintPass pass(app, context, canvas_output, input, layer);
  const ImVec4 shown = layer->_ClipRectStack.back();
  pass.clip = {shown.x, shown.y, shown.z, shown.w};

  std::optional<crdt::ReadTransaction> txn;
  std::optional<toolkit::RecordingStart> recording;
  std::uint64_t key = 0;
  bool replayed = false;
  // A document that cannot be read now (a write is open on this thread)
  // shows no marks for this frame; the next frame tries again.
  if (app.document.markup_doc)
    if (auto read = app.document.markup_doc->try_read()) txn.emplace(std::move(*read));
  // The flag makes the message appear once instead of in every frame that fails.
  if (app.document.markup_doc && !txn && !app::record_of<records::PaintState>(app).read_failure_logged) {
    std::fprintf(stderr, "tolvarine: the marks could not be read for painting; skipped this frame\n");
    app::record_of<records::PaintState>(app).read_failure_logged = true;
  }
  // Stays null when there is no document or it could not be read. Layers run all the same, so each
  // one that reads marks has to check it.
  pass.txn = txn ? &*txn : nullptr;
  const base::Point origin{input.page_rect.left, input.page_rect.top};
  for (const auto& row : page_layers()) {
    if (row.order == kFirstKeptRow && txn) {
      key = kept_marks_key(pass, *txn);
      // Creates an empty entry the first time a page is painted; having no recording, it leads to
      // a fresh painting.
      records::PageMarksCache& kept = app::record_of<records::PaintState>(app).page_marks[input.page_index];
      if (kept.recording && kept.key == key) replayed = replay_kept_marks(pass, kept, origin);
      if (!replayed) {
        // Pushed without cutting by the outer clip, so the recording also holds what the board
        // hides now and can be replayed after a scroll.
        layer->PushClipRect(ImVec2(clip.left, clip.top), ImVec2(clip.right, clip.bottom), false);
        recording = context.start_recording(layer);
        // Ensures that an anchor stored with the recording was set by one of the recorded rows.
        pass.rhythm_anchor.reset();
      }
    }
    // Goes by order number, so a feature's row within this range is skipped on a replay too and
    // may read only state that the key covers.
    if (replayed && row.order >= kFirstKeptRow && row.order <= kLastKeptRow) continue;
    if (row.order == 5) {
      // Raised by the functions that write or remove score patches. It is taken down here as it is
      // passed on, so one change reports the canvas as changed once.
      if (app::record_of<records::PaintState>(app).score_patches_changed) {
        app::record_of<records::PaintState>(app).score_patches_changed = false;
        canvas_output.changed = true;
      }
      if (row.paint) row.paint(pass);
      continue;
    }
    if (row.paint) row.paint(pass);
    if (row.order == kLastKeptRow && recording) {
      // The painting is kept once the page was painted twice in a row with
      // the same key: a page that changes in every frame would only copy it.
      auto& marks = app::record_of<records::PaintState>(app).page_marks;
      // Compared before the entry is overwritten below. A first frame with a new key stores only
      // the key, the second stores the recording, and the third can replay it.
      const bool settled = marks.count(input.page_index) > 0 && marks[input.page_index].key == key;
      std::shared_ptr<toolkit::DrawRecording> drawn;
      // The recording is finished before the clips are cut in the next step; the other way round
      // it would keep only what was visible in this frame.
      if (settled) drawn = std::make_shared<toolkit::DrawRecording>(context.finish_recording(*recording));
      // Brings the drawing of this frame back within the visible part, which the wider clip pushed
      // for the recording had let it leave.
      context.cut_clips_since(*recording, pass.clip);
      layer->PopClipRect();
      if (drawn && drawn->replayable())
        marks[input.page_index] = {key,
                                   origin,
                                   clip,
                                   std::move(drawn),
                                   pass.rhythm_anchor,
                                   pass.highlighter_strokes,
                                   pass.voice_highlight_strokes};
      else {
        // Drops a recording that no longer fits but remembers the key, so that the next frame can
        // tell whether the page has settled.
        marks[input.page_index] = records::PageMarksCache{};
        marks[input.page_index].key = key;
      }
    }
  }
  // The pass points into the transaction, so the pointer is cleared before the transaction ends.
  pass.txn = nullptr;
  txn.reset();
  layer->PopClipRect();
}

}  // namespace tolvarine::client::paint
