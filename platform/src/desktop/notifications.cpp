/*
 * Raises a desktop notification by calling Notify on the session bus through GIO.
 * raise_notification does the work and blocks its caller until the service answers, the call times
 * out or a step fails, and gives the failure back as text. notification_thread puts that wait on a
 * detached thread, where a failure can only be printed to stderr.
 */
#include "tolvarine/platform/desktop/notifications.hpp"

#include <gio/gio.h>

#include <cstdio>
#include <memory>
#include <thread>
#include <utility>

namespace tolvarine::platform {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kTimeoutMs = 5000;

struct ErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;
struct ObjectUnref {
  void operator()(void* o) const { g_object_unref(o); }
};

std::string reason(GError* raw, const char* fallback) {
  // Takes over raw, which may be null: a null error, or one without a message, gives the fallback
  // text.
  ErrorPtr e(raw);
  return e && e->message ? std::string(e->message) : std::string(fallback);
}

}  // namespace

Result<void, std::string> raise_notification(std::string_view title, std::string_view body,
                                             std::string_view bus_address) {
  GError* error = nullptr;
  GDBusConnection* raw = nullptr;
  if (bus_address.empty()) {
    raw = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  } else {
    const std::string address(bus_address);
    raw = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
  }
  if (!raw) return tl::unexpected(reason(error, "no session bus"));
  // Both ways of connecting hand over a reference of the caller's own, so a single unref fits
  // either.
  const std::unique_ptr<GDBusConnection, ObjectUnref> bus(raw);
  // A string_view need not end in a NUL, so each is copied into a string before c_str() goes to
  // GLib.
  const std::string app(kNotificationTitle), summary(title), text(body);
  // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
  GVariant* args = g_variant_new("(susssasa{sv}i)", app.c_str(), 0u, "", summary.c_str(), text.c_str(), nullptr,
                                 nullptr, -1);
  // The two nulls in args make an empty actions array and an empty hints dictionary. args is a
  // floating reference that this call takes over, which is why only reply is released.
  GVariant* reply = g_dbus_connection_call_sync(bus.get(), kService, kPath, kService, "Notify", args,
                                                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr,
                                                &error);
  if (!reply) return tl::unexpected(reason(error, "the notification service did not answer"));
  g_variant_unref(reply);
  return {};
}

void notification_thread(std::string text) {
  std::thread([text = std::move(text)] {
    if (auto raised = raise_notification(kNotificationTitle, text); !raised)
      std::fprintf(stderr, "Tolvarine could not raise a notification: %s\n", raised.error().c_str());
  }).detach();
}

}  // namespace tolvarine::platform
