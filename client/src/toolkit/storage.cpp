// The toolkit's state file: ImGui's own window settings plus a section of
// the application's widget memory, "[Tolvarine][Memory]" with key=value lines.
#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <filesystem>

#include "tolvarine/base/files.hpp"
#include "tolvarine/client/toolkit/app.hpp"

namespace tolvarine::client::toolkit {
namespace fs = std::filesystem;
namespace {

constexpr const char* kSection = "Tolvarine";
// 16 * 1,048,576 = 16,777,216 bytes, the limit given to the file read.
constexpr std::uint64_t kMaxStateFileSize = 16u << 20;

// ImGui passes the name in the second brackets. Returning null makes it skip the lines of that
// section; otherwise the result, the Context, comes back to read_line as its entry.
void* read_open(ImGuiContext*, ImGuiSettingsHandler* handler, const char* name) {
  return std::strcmp(name, "Memory") == 0 ? handler->UserData : nullptr;
}

// Splits at the first '=': "a=b=c" gives key "a" and value "b=c". Lines without '=' or with an
// empty key are dropped.
void read_line(ImGuiContext*, ImGuiSettingsHandler*, void* entry, const char* line) {
  auto* context = static_cast<Context*>(entry);
  std::string_view text(line);
  auto eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) return;
  context->memory().set_persisted(std::string(text.substr(0, eq)), std::string(text.substr(eq + 1)));
}

void write_all(ImGuiContext*, ImGuiSettingsHandler* handler, ImGuiTextBuffer* out) {
  auto* context = static_cast<Context*>(handler->UserData);
  if (!context->write_memory_on_save) return;
  out->appendf("[%s][Memory]\n", kSection);
  // Entries that would not read back the same are left out: an '=' in the key would move the
  // split, and a newline would break the line in two. An '=' in a value does no harm.
  for (const auto& [key, value] : context->memory().persisted_all())
    if (key.find_first_of("=\n") == std::string::npos && value.find('\n') == std::string::npos)
      out->appendf("%s=%s\n", key.c_str(), value.c_str());
  out->append("\n");
}

void install_handler(Context& context) {
  context.make_current();
  ImGuiContext& g = *context.imgui();
  ImGuiID hash = ImHashStr(kSection);
  // Both load and save come through here; a second handler would write the section twice.
  if (ImGui::FindSettingsHandler(kSection) != nullptr) return;
  ImGuiSettingsHandler handler;
  handler.TypeName = kSection;
  handler.TypeHash = hash;
  handler.ReadOpenFn = read_open;
  handler.ReadLineFn = read_line;
  handler.WriteAllFn = write_all;
  // ImGui keeps this bare pointer, so the Context must stay at its address for as long as the
  // handler may be called.
  handler.UserData = &context;
  g.SettingsHandlers.push_back(handler);
}

}  // namespace

// The handler goes in before the text is parsed, as ImGui passes over sections of a type it has no
// handler for. With an empty path nothing is read, but the handler is still installed.
void Storage::load(Context& context) const {
  install_handler(context);
  if (file_.empty()) return;
  // A missing or unreadable file leaves the defaults; it is replaced at the
  // next save, as it holds only window places and widget memory.
  auto text = base::read_regular_file(file_, kMaxStateFileSize);
  if (!text) return;
  context.make_current();
  ImGui::LoadIniSettingsFromMemory(reinterpret_cast<const char*>(text->data()), text->size());
}

Result<void, std::string> Storage::save(Context& context, bool with_widget_memory) const {
  install_handler(context);
  if (file_.empty()) return {};
  // Set before the settings are gathered, because write_all reads it during that call. When false,
  // the saved text has no widget memory section at all.
  context.write_memory_on_save = with_widget_memory;
  context.make_current();
  std::size_t size = 0;
  // The text belongs to ImGui and lasts only until it next gathers or clears its settings, so it
  // is written out at once.
  const char* data = ImGui::SaveIniSettingsToMemory(&size);
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  if (auto saved = base::save_file(file_, std::string_view(data, size)); !saved) return tl::unexpected(saved.error());
  return {};
}

}  // namespace tolvarine::client::toolkit
