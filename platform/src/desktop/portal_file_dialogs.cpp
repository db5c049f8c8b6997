// The desktop's own file chooser through the XDG desktop portal: a call to
// the portal's FileChooser hands back a request, and the chosen file comes in
// that request's Response signal. The program waits for it as it waits for
// zenity, on a main context of its own, and stops waiting when the portal
// leaves the bus.
#include <gio/gio.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "tolvarine/platform/desktop/file_dialogs.hpp"

namespace tolvarine::platform {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kChooser = "org.freedesktop.portal.FileChooser";

struct ErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;
struct VariantUnref {
  void operator()(GVariant* v) const { g_variant_unref(v); }
};
using VariantPtr = std::unique_ptr<GVariant, VariantUnref>;

// Where the portal sends the answer to a request made with `token`: the
// sender's unique name without its colon, dots as underscores.
std::string request_path(GDBusConnection* bus, const std::string& token) {
  std::string sender = g_dbus_connection_get_unique_name(bus);
  if (!sender.empty() && sender[0] == ':') sender.erase(0, 1);
  for (char& c : sender)
    if (c == '.') c = '_';
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

GVariant* filters_of(const FileFilter& filter) {
  GVariantBuilder patterns;
  g_variant_builder_init(&patterns, G_VARIANT_TYPE("a(us)"));
  for (const auto& e : filter.extensions) g_variant_builder_add(&patterns, "(us)", 0u, ("*." + e).c_str());
  GVariantBuilder filters;
  g_variant_builder_init(&filters, G_VARIANT_TYPE("a(sa(us))"));
  g_variant_builder_add(&filters, "(sa(us))", filter.name.c_str(), &patterns);
  return g_variant_builder_end(&filters);
}

struct Waiting {
  bool done = false;
  bool portal_gone = false;
  guint32 response = 2;
  VariantPtr results;
};

void on_response(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                 gpointer data) {
  auto& w = *static_cast<Waiting*>(data);
  GVariant* results = nullptr;
  g_variant_get(parameters, "(u@a{sv})", &w.response, &results);
  w.results.reset(results);
  w.done = true;
}

void on_portal_gone(GDBusConnection*, const gchar*, gpointer data) {
  auto& w = *static_cast<Waiting*>(data);
  w.portal_gone = true;
  w.done = true;
}

// The first file address of an answer as a local path.
DialogAnswer chosen_path(GVariant* results) {
  const gchar** uris = nullptr;
  if (!results || !g_variant_lookup(results, "uris", "^a&s", &uris) || !uris || !uris[0]) {
    g_free(uris);
    return std::optional<std::filesystem::path>{};
  }
  GFile* file = g_file_new_for_uri(uris[0]);
  char* local = g_file_get_path(file);
  g_object_unref(file);
  g_free(uris);
  if (!local) return tl::unexpected(std::string("The chosen file is not on this computer"));
  std::filesystem::path path(local);
  g_free(local);
  return std::optional<std::filesystem::path>{std::move(path)};
}

class PortalFileDialogs : public FileDialogs {
 public:
  explicit PortalFileDialogs(GDBusConnection* bus) : bus_(bus) {}
  ~PortalFileDialogs() override { g_object_unref(bus_); }
  PortalFileDialogs(const PortalFileDialogs&) = delete;
  PortalFileDialogs& operator=(const PortalFileDialogs&) = delete;

  DialogAnswer open_file(std::string_view title, const FileFilter& filter) override {
    return ask("OpenFile", title, {}, filter);
  }
  DialogAnswer open_folder(std::string_view title) override { return ask("OpenFile", title, {}, {}, true); }
  DialogAnswer save_file(std::string_view title, std::string_view default_name, const FileFilter& filter) override {
    return ask("SaveFile", title, default_name, filter, false);
  }

 private:
  DialogAnswer ask(const char* method, std::string_view title, std::string_view default_name, const FileFilter& filter,
                   bool directory = false) {
    static std::atomic<unsigned> requests{0};
    const std::string token = "tolvarine" + std::to_string(::getpid()) + "_" + std::to_string(++requests);
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    Waiting waiting;
    // The answer is listened for before the request is made, so that a
    // quick answer is not missed.
    std::string path = request_path(bus_, token);
    guint subscription = g_dbus_connection_signal_subscribe(bus_, kPortal, "org.freedesktop.portal.Request", "Response",
                                                            path.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                            on_response, &waiting, nullptr);
    const guint watch = g_bus_watch_name_on_connection(bus_, kPortal, G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
                                                       on_portal_gone, &waiting, nullptr);

    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));
    if (directory) g_variant_builder_add(&options, "{sv}", "directory", g_variant_new_boolean(TRUE));
    if (!filter.extensions.empty()) g_variant_builder_add(&options, "{sv}", "filters", filters_of(filter));
    if (!start_folder.empty())
      g_variant_builder_add(&options, "{sv}", "current_folder", g_variant_new_bytestring(start_folder.c_str()));
    if (!default_name.empty())
      g_variant_builder_add(&options, "{sv}", "current_name", g_variant_new_string(std::string(default_name).c_str()));

    const std::string title_text(title);
    GError* raw_error = nullptr;
    VariantPtr handle(g_dbus_connection_call_sync(
        bus_, kPortal, kPortalPath, kChooser, method, g_variant_new("(ssa{sv})", "", title_text.c_str(), &options),
        G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &raw_error));
    ErrorPtr error(raw_error);
    if (handle) {
      // A portal older than the request tokens answers on a path of its own.
      const char* answered_on = nullptr;
      g_variant_get(handle.get(), "(&o)", &answered_on);
      if (path != answered_on) {
        g_dbus_connection_signal_unsubscribe(bus_, subscription);
        path = answered_on;
        subscription = g_dbus_connection_signal_subscribe(bus_, kPortal, "org.freedesktop.portal.Request", "Response",
                                                          path.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE, on_response,
                                                          &waiting, nullptr);
      }
      while (!waiting.done) g_main_context_iteration(context, TRUE);
    }
    g_bus_unwatch_name(watch);
    g_dbus_connection_signal_unsubscribe(bus_, subscription);
    // Callbacks already queued for the context run before it goes.
    while (g_main_context_iteration(context, FALSE)) {
    }
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);

    if (!handle) return tl::unexpected(std::string("The desktop's file chooser failed: ") + error->message);
    if (waiting.portal_gone && waiting.response == 2)
      return tl::unexpected(std::string("The desktop's file chooser went away without an answer"));
    if (waiting.response == 1) return std::optional<std::filesystem::path>{};  // cancelled
    if (waiting.response != 0) return tl::unexpected(std::string("The desktop's file chooser ended without an answer"));
    return chosen_path(waiting.results.get());
  }

  GDBusConnection* bus_;
};

}  // namespace

std::unique_ptr<FileDialogs> portal_file_dialogs(const EnvLookup& env) {
  // Only a session that has a bus: asking GIO for one otherwise may start
  // a bus of its own for the X display.
  const auto address = env("DBUS_SESSION_BUS_ADDRESS");
  if (!address || address->empty()) return nullptr;
  GError* raw_error = nullptr;
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      address->c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &raw_error);
  ErrorPtr error(raw_error);
  if (!bus) return nullptr;
  // The portal answers for its chooser's version, starting if it must.
  VariantPtr version(g_dbus_connection_call_sync(bus, kPortal, kPortalPath, "org.freedesktop.DBus.Properties", "Get",
                                                 g_variant_new("(ss)", kChooser, "version"), G_VARIANT_TYPE("(v)"),
                                                 G_DBUS_CALL_FLAGS_NONE, 3000, nullptr, nullptr));
  if (!version) {
    g_object_unref(bus);
    return nullptr;
  }
  return std::make_unique<PortalFileDialogs>(bus);
}

}  // namespace tolvarine::platform
