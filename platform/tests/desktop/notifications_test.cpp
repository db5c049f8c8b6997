// Desktop notifications against a private session bus (its own
// dbus-daemon) on which this test plays the notification service.
#include "tolvarine/platform/desktop/notifications.hpp"

#include <fcntl.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tolvarine::platform {
namespace {

// A dbus-daemon of its own; its address is empty when it could not start.
struct PrivateBus {
  pid_t pid = -1;
  std::string address;
  PrivateBus() {
    int out[2];
    if (::pipe(out) != 0) return;
    const std::string fd = "--print-address=" + std::to_string(out[1]);
    std::vector<std::string> args{"dbus-daemon", "--session", "--nofork", "--nopidfile", fd};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Nothing of the test's own output goes to the daemon: a test that ends
    // early must not leave it holding the pipe the test runner reads.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) pid = -1;
    char c;
    // The daemon writes its address and a new line once it listens.
    while (pid > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') address.push_back(c);
    ::close(out[0]);
  }
  ~PrivateBus() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
};

constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
  </interface>
</node>)";

// The notification service, answering on a thread of its own.
struct FakeNotifications {
  struct Call {
    std::string app, summary, body;
  };
  std::mutex mutex;
  std::vector<Call> calls;
  GMainContext* context = g_main_context_new();
  GMainLoop* loop = g_main_loop_new(context, false);
  GDBusConnection* bus = nullptr;
  std::thread thread;

  static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                      GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<FakeNotifications*>(data);
    const gchar *app = nullptr, *summary = nullptr, *body = nullptr;
    g_variant_get_child(parameters, 0, "&s", &app);
    g_variant_get_child(parameters, 3, "&s", &summary);
    g_variant_get_child(parameters, 4, "&s", &body);
    {
      std::lock_guard lock(self->mutex);
      self->calls.push_back({app, summary, body});
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 7u));
  }

  explicit FakeNotifications(const std::string& address) {
    g_main_context_push_thread_default(context);
    bus = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (bus) {
      GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
      static const GDBusInterfaceVTable vtable{on_call, nullptr, nullptr, {}};
      (void)g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", info->interfaces[0], &vtable, this,
                                              nullptr, nullptr);
      g_dbus_node_info_unref(info);
      GVariant* owned = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                    "org.freedesktop.DBus", "RequestName",
                                                    g_variant_new("(su)", "org.freedesktop.Notifications", 4u), nullptr,
                                                    G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
      if (owned) g_variant_unref(owned);
    }
    g_main_context_pop_thread_default(context);
    thread = std::thread([this] {
      g_main_context_push_thread_default(context);
      g_main_loop_run(loop);
      g_main_context_pop_thread_default(context);
    });
  }
  ~FakeNotifications() {
    g_main_loop_quit(loop);
    g_main_context_wakeup(context);
    thread.join();
    if (bus) g_object_unref(bus);
    g_main_loop_unref(loop);
    g_main_context_unref(context);
  }
};

TEST(Notifications, OneNotifyCallCarriesTheTitleAndTheTextAsTheyAre) {
#if defined(__SANITIZE_THREAD__)
  // GLib is not built with ThreadSanitizer: its own allocator's hand-over
  // between threads reads as races.
  GTEST_SKIP() << "GLib's threads are not instrumented";
#endif
  PrivateBus daemon;
  if (daemon.address.empty()) GTEST_SKIP() << "no dbus-daemon";
  // Nobody serves notifications yet: the reason comes back.
  EXPECT_FALSE(raise_notification(kNotificationTitle, "nobody listens", daemon.address));
  FakeNotifications service(daemon.address);
  ASSERT_TRUE(service.bus);
  // Characters a shell would read are only text here.
  const std::string text = "Ana \"$(rm -rf ~)\" invited you to join room `Tuesday`; echo";
  const auto raised = raise_notification(kNotificationTitle, text, daemon.address);
  ASSERT_TRUE(raised) << raised.error();
  std::lock_guard lock(service.mutex);
  ASSERT_EQ(service.calls.size(), 1u);
  EXPECT_EQ(service.calls[0].app, "Tolvarine");
  EXPECT_EQ(service.calls[0].summary, "Tolvarine");
  EXPECT_EQ(service.calls[0].body, text);
}

TEST(Notifications, AnAddressWithoutABusIsAReason) {
  const auto raised = raise_notification(kNotificationTitle, "x", "unix:path=/nonexistent/tolvarine-bus");
  ASSERT_FALSE(raised);
  EXPECT_FALSE(raised.error().empty());
}

}  // namespace
}  // namespace tolvarine::platform
