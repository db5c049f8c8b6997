// The native window: GLFW with an OpenGL 3.3 core context, ImGui's OpenGL 3
// renderer, and our own translation of GLFW's callbacks into raw events.
#include <GLFW/glfw3.h>
// After GLFW's <GL/gl.h>: the enums of OpenGL 3.3 (one-channel textures and
// their swizzle).
#include <GL/glext.h>
#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>
#include <malloc.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/toolkit/pointers.hpp"
#include "tolvarine/client/toolkit/settle.hpp"
#include "tolvarine/client/toolkit/touch.hpp"
#include "tolvarine/client/toolkit/window_place.hpp"
// Last: the X headers' macros stay out of the others.
#include "toolkit/xinput.hpp"

// GLFW's X11 handles, declared as glfw3native.h does (that header wants the
// RandR headers besides).
extern "C" {
Display* glfwGetX11Display(void);
Window glfwGetX11Window(GLFWwindow* window);
// A GLXWindow, an X id.
XID glfwGetGLXWindow(GLFWwindow* window);
}

namespace tolvarine::client::toolkit {
namespace {

struct WindowState {
  GLFWwindow* window = nullptr;
  RawInput pending;
  // Where the window's last pointer event put the pointer. A button's event
  // is taken there: the server's pointer (what GLFW's cursor position asks
  // for) is where the pointer is when the program reads its events, past
  // the moves still queued after the press on a loaded machine.
  std::optional<base::Point> pointer;
  bool fullscreen = false;
  bool any_event = false;
  // The window system lost the window's pixels (exposed): the next frame
  // is drawn even when it draws what was shown.
  bool damaged = false;
};

// Full screen on the primary monitor, and back to the size and place the
// window had before.
void set_window_fullscreen(GLFWwindow* window, bool on) {
  static int saved[4] = {100, 100, 800, 600};
  if (on) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return;
    glfwGetWindowPos(window, &saved[0], &saved[1]);
    glfwGetWindowSize(window, &saved[2], &saved[3]);
    glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
  } else {
    glfwSetWindowMonitor(window, nullptr, saved[0], saved[1], saved[2], saved[3], 0);
  }
}

std::optional<Key> key_of(int k) {
  if (k >= GLFW_KEY_A && k <= GLFW_KEY_Z) return static_cast<Key>(static_cast<int>(Key::A) + (k - GLFW_KEY_A));
  if (k >= GLFW_KEY_0 && k <= GLFW_KEY_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - GLFW_KEY_0));
  if (k >= GLFW_KEY_F1 && k <= GLFW_KEY_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - GLFW_KEY_F1));
  switch (k) {
    case GLFW_KEY_TAB: return Key::Tab;
    case GLFW_KEY_LEFT: return Key::Left;
    case GLFW_KEY_RIGHT: return Key::Right;
    case GLFW_KEY_UP: return Key::Up;
    case GLFW_KEY_DOWN: return Key::Down;
    case GLFW_KEY_PAGE_UP: return Key::PageUp;
    case GLFW_KEY_PAGE_DOWN: return Key::PageDown;
    case GLFW_KEY_HOME: return Key::Home;
    case GLFW_KEY_END: return Key::End;
    case GLFW_KEY_INSERT: return Key::Insert;
    case GLFW_KEY_DELETE: return Key::Delete;
    case GLFW_KEY_BACKSPACE: return Key::Backspace;
    case GLFW_KEY_SPACE: return Key::Space;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: return Key::Enter;
    case GLFW_KEY_ESCAPE: return Key::Escape;
    case GLFW_KEY_MINUS: return Key::Minus;
    case GLFW_KEY_EQUAL: return Key::Equals;
    case GLFW_KEY_COMMA: return Key::Comma;
    default: return std::nullopt;
  }
}

Modifiers modifiers_of(int mods) {
  Modifiers m;
  m.alt = (mods & GLFW_MOD_ALT) != 0;
  m.ctrl = (mods & GLFW_MOD_CONTROL) != 0;
  m.shift = (mods & GLFW_MOD_SHIFT) != 0;
  m.command = m.ctrl;
  return m;
}

// The modifiers held now, from GLFW's key table. On X a modifier key's own
// event carries the state from before it (Ctrl's press without Ctrl, its
// release with it) and a wheel's carries none; the table is brought up to
// date before each key callback, and lets every key go when the window
// loses the focus.
Modifiers modifiers_down(GLFWwindow* w) {
  const auto down = [w](int left, int right) {
    return glfwGetKey(w, left) == GLFW_PRESS || glfwGetKey(w, right) == GLFW_PRESS;
  };
  Modifiers m;
  m.alt = down(GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT);
  m.ctrl = down(GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL);
  m.shift = down(GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT);
  m.command = m.ctrl;
  return m;
}

WindowState& state_of(GLFWwindow* w) { return *static_cast<WindowState*>(glfwGetWindowUserPointer(w)); }

// The frame's held modifiers follow every event: a frame that takes only a
// wheel's turn still knows that Ctrl is held.
void note_modifiers(GLFWwindow* w) { state_of(w).pending.modifiers = modifiers_down(w); }

void push(GLFWwindow* w, RawEvent e) {
  note_modifiers(w);
  auto& s = state_of(w);
  s.pending.events.push_back(std::move(e));
  s.any_event = true;
}

void install_callbacks(GLFWwindow* window) {
  glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int mods) {
    if (auto k = key_of(key)) {
      push(w, KeyEvent{*k, action != GLFW_RELEASE, action == GLFW_REPEAT, modifiers_of(mods)});
    } else {
      note_modifiers(w);
      state_of(w).any_event = true;
    }
  });
  glfwSetCharCallback(window, [](GLFWwindow* w, unsigned int c) {
    std::string text;
    base::append_utf8(text, static_cast<char32_t>(c));
    push(w, TextEvent{std::move(text)});
  });
  glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
    const base::Point at{static_cast<float>(x), static_cast<float>(y)};
    state_of(w).pointer = at;
    push(w, PointerMoved{at});
  });
  glfwSetCursorEnterCallback(window, [](GLFWwindow* w, int entered) {
    if (!entered) push(w, PointerGone{});
  });
  glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int mods) {
    base::Point at;
    if (const auto& known = state_of(w).pointer) {
      at = *known;
    } else {
      double x = 0, y = 0;
      glfwGetCursorPos(w, &x, &y);
      at = {static_cast<float>(x), static_cast<float>(y)};
    }
    PointerButton b = button == GLFW_MOUSE_BUTTON_RIGHT    ? PointerButton::Secondary
                      : button == GLFW_MOUSE_BUTTON_MIDDLE ? PointerButton::Middle
                                                           : PointerButton::Primary;
    push(w, PointerButtonEvent{at, b, action == GLFW_PRESS, modifiers_of(mods)});
  });
  glfwSetScrollCallback(window, [](GLFWwindow* w, double dx, double dy) {
    push(w, ScrollEvent{{static_cast<float>(dx * 50), static_cast<float>(dy * 50)}});
  });
  glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) { push(w, FocusEvent{focused != 0}); });
  glfwSetDropCallback(window, [](GLFWwindow* w, int count, const char** paths) {
    auto& s = state_of(w);
    for (int i = 0; i < count; ++i) {
      std::filesystem::path p(paths[i]);
      s.pending.dropped_files.push_back({p.string(), p.filename().string()});
    }
    s.any_event = true;
  });
  glfwSetWindowSizeCallback(window, [](GLFWwindow* w, int, int) { state_of(w).any_event = true; });
  glfwSetWindowRefreshCallback(window, [](GLFWwindow* w) {
    state_of(w).any_event = true;
    state_of(w).damaged = true;
  });
}

// Textures in OpenGL: the id is the texture name, as ImGui's OpenGL 3
// renderer reads it.
class GlTextureBackend final : public TextureBackend {
 public:
  // The textures made, changed and freed since the last call: a frame that
  // draws any of them shows other pixels with the same draw lists.
  std::vector<TextureId> take_changed() { return std::exchange(changed_, {}); }

  std::optional<TextureId> create(const Image& image, TextureFilter filter) override {
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) return std::nullopt;
    changed_.push_back(id_of(name));
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, name);
    const GLint f = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    upload(image);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return id_of(name);
  }
  void update(TextureId id, const Image& image) override {
    changed_.push_back(id);
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, gl_name(id));
    // Pixels of the texture's own size and channels go into its storage: a
    // page drawn again at its scale costs no fresh memory (nor its faults).
    GLint width = 0, height = 0, format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    if (static_cast<std::uint32_t>(width) == image.width && static_cast<std::uint32_t>(height) == image.height &&
        format == internal_format(image)) {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, pixel_format(image), GL_UNSIGNED_BYTE, image.rgba.data());
    } else {
      upload(image);
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  }
  void destroy(TextureId id) override {
    changed_.push_back(id);
    GLuint name = gl_name(id);
    glDeleteTextures(1, &name);
  }

 private:
  static GLuint gl_name(TextureId id) { return static_cast<GLuint>(reinterpret_cast<std::intptr_t>(id)); }
  // RGB pictures are opaque: the texture reads their alpha as one. Their
  // rows are packed, three bytes a pixel.
  static GLenum pixel_format(const Image& image) { return image.channels == 3 ? GL_RGB : GL_RGBA; }
  static GLint internal_format(const Image& image) { return image.channels == 3 ? GL_RGB8 : GL_RGBA8; }
  static void upload(const Image& image) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal_format(image), static_cast<GLsizei>(image.width),
                 static_cast<GLsizei>(image.height), 0, pixel_format(image), GL_UNSIGNED_BYTE, image.rgba.data());
  }
  static TextureId id_of(GLuint name) { return reinterpret_cast<TextureId>(static_cast<std::intptr_t>(name)); }
  std::vector<TextureId> changed_;
};

// The window system's pointers: ImGui's cursors as the standard ones GLFW
// has (the others fall back to the arrow), the toolkit's own shapes made
// from their pictures; changed only when the frame asks for another one.
class WindowPointers {
 public:
  explicit WindowPointers(GLFWwindow* window) : window_(window) {}
  ~WindowPointers() {
    for (GLFWcursor* c : standard_)
      if (c) glfwDestroyCursor(c);
    for (GLFWcursor* c : hands_)
      if (c) glfwDestroyCursor(c);
  }
  WindowPointers(const WindowPointers&) = delete;
  WindowPointers& operator=(const WindowPointers&) = delete;

  void show(std::optional<PointerShape> shape, ImGuiMouseCursor cursor) {
    const int key = shape ? ImGuiMouseCursor_COUNT + static_cast<int>(*shape) : cursor;
    if (key == shown_) return;
    shown_ = key;
    if (!shape && cursor == ImGuiMouseCursor_None) {
      glfwSetInputMode(window_, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
      return;
    }
    glfwSetInputMode(window_, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    glfwSetCursor(window_, shape ? hand(*shape) : standard(cursor));
  }

 private:
  GLFWcursor* standard(ImGuiMouseCursor cursor) {
    if (cursor < 0 || cursor >= ImGuiMouseCursor_COUNT) cursor = ImGuiMouseCursor_Arrow;
    GLFWcursor*& c = standard_[static_cast<std::size_t>(cursor)];
    if (!c) {
      int kind = GLFW_ARROW_CURSOR;
      switch (cursor) {
        case ImGuiMouseCursor_TextInput: kind = GLFW_IBEAM_CURSOR; break;
        case ImGuiMouseCursor_ResizeNS: kind = GLFW_VRESIZE_CURSOR; break;
        case ImGuiMouseCursor_ResizeEW: kind = GLFW_HRESIZE_CURSOR; break;
        case ImGuiMouseCursor_Hand: kind = GLFW_HAND_CURSOR; break;
        default: break;
      }
      c = glfwCreateStandardCursor(kind);
    }
    return c;
  }
  GLFWcursor* hand(PointerShape shape) {
    GLFWcursor*& c = hands_[static_cast<std::size_t>(shape)];
    if (!c) {
      PointerPicture picture = pointer_picture(shape);
      GLFWimage image{static_cast<int>(picture.image.width), static_cast<int>(picture.image.height),
                      picture.image.rgba.data()};
      c = glfwCreateCursor(&image, picture.hot_x, picture.hot_y);
      // A window system that refuses the picture shows the pointing hand.
      if (!c) c = glfwCreateStandardCursor(GLFW_HAND_CURSOR);
    }
    return c;
  }

  GLFWwindow* window_;
  std::array<GLFWcursor*, ImGuiMouseCursor_COUNT> standard_{};
  std::array<GLFWcursor*, kPointerShapes> hands_{};
  int shown_ = ImGuiMouseCursor_Arrow;
};

std::string last_glfw_error;

// Ends the window's wait from any thread, and from a signal handler: an
// eventfd polled beside the X connections. Only the thread of the window
// touches its X connection (a wake-up sent through it from another thread
// can be read off the socket before the wait looks), so the program's
// repaint requests come this way.
class Waker {
 public:
  Waker() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
  ~Waker() {
    if (fd_ >= 0) ::close(fd_);
  }
  Waker(const Waker&) = delete;
  Waker& operator=(const Waker&) = delete;
  int fd() const { return fd_; }
  void wake() const { wake(fd_); }
  // Async-signal-safe.
  static void wake(int fd) {
    const std::uint64_t one = 1;
    if (fd >= 0) (void)!::write(fd, &one, sizeof one);
  }
  void drain() const {
    std::uint64_t count = 0;
    if (fd_ >= 0) (void)!::read(fd_, &count, sizeof count);
  }

 private:
  int fd_;
};

// A polite end from the session (SIGTERM, SIGINT) closes the window the
// normal way, so that the final save runs.
volatile std::sig_atomic_t end_requested = 0;
volatile std::sig_atomic_t end_waker_fd = -1;
extern "C" void request_end(int) {
  end_requested = 1;
  Waker::wake(end_waker_fd);
}

// The longest wait; every wake-up comes sooner, this only bounds the cost of
// one that would be missed. A window idle until woken waits without a bound.
constexpr double kLongestWaitSeconds = 1.0;
constexpr double kUnbounded = -1;

// The shortest time between two frames: the display's refresh interval.
// Whatever asks for frames sooner (the updates of a busy room, each with its
// repaint) is gathered into the next one; swapping with the display's
// interval would wait as long where the display blocks, but a server that
// does not (a virtual display, a compositor that drops frames) would draw
// them all.
Clock::duration frame_interval(GLFWwindow* window) {
  GLFWmonitor* monitor = glfwGetWindowMonitor(window);
  if (!monitor) monitor = glfwGetPrimaryMonitor();
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / display_refresh_rate(monitor)));
}

// The touches and pinches of an X server that has them; none elsewhere
// (another window system, or a server without XInput 2.2).
std::unique_ptr<XInputSource> open_xinput(GLFWwindow* window) {
  Display* display = glfwGetX11Display();
  const Window native = display ? glfwGetX11Window(window) : 0;
  if (!display || native == 0) return nullptr;
  return XInputSource::open(DisplayString(display), native);
}

// One wait for whatever comes first: the window's events, the touch
// connection's, a wake-up or the time (none when `seconds` is negative).
// Elsewhere than on X, GLFW's own wait, which the program's repaint requests
// end through GLFW's empty event.
void wait_for_events(const Waker& waker, XInputSource* xinput, double seconds) {
  Display* display = glfwGetX11Display();
  if (!display) {
    if (seconds < 0) glfwWaitEvents();
    else glfwWaitEventsTimeout(seconds);
    return;
  }
  // Events already read off the sockets wait in Xlib's queues.
  if (XPending(display) > 0 || (xinput && xinput->pending())) return;
  pollfd fds[3] = {{waker.fd(), POLLIN, 0}, {ConnectionNumber(display), POLLIN, 0}, {-1, POLLIN, 0}};
  if (xinput) fds[2].fd = xinput->connection();
  (void)::poll(fds, xinput ? 3 : 2, seconds < 0 ? -1 : static_cast<int>(std::ceil(seconds * 1000)));
  waker.drain();
}

// Dear ImGui shows a window that appears (or is sized to its content) only
// from its second frame on: the frame that hid one asks for that frame.
bool windows_wait_for_a_frame() {
  for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (w->Active &&
        (w->HiddenFramesCanSkipItems > 0 || w->HiddenFramesCannotSkipItems > 0 || w->HiddenFramesForRenderOnly > 0))
      return true;
  return false;
}

// The renderer's frame with the atlas's texture. The first frame's texture
// is made by the renderer's first new frame, with its other objects (made
// here as well, one of the two would be left behind); a rebuilt atlas gets
// a new one. Once the texture holds the atlas's pixels, the atlas's own
// copies of them go; a rebuild makes them again.
// The atlas's glyphs, lines and cursors are all white and differ only in
// their coverage: its texture keeps that one channel, read as white with it
// as alpha, the same pixels from a quarter of the driver's memory (an atlas
// drawn in colour keeps the renderer's four channels).
void keep_only_the_atlas_coverage() {
  const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  if (atlas.TexPixelsUseColors || atlas.TexPixelsAlpha8 == nullptr || atlas.TexID == nullptr) return;
  GLint bound = 0, alignment = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(atlas.TexID)));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.TexWidth, atlas.TexHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.TexPixelsAlpha8);
  const GLint white_with_coverage[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white_with_coverage);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

// The renderer makes the atlas's texture from its four channels; an atlas
// of coverage alone gives it a texture of one white pixel to make instead
// (its texture object and filters are the renderer's), and the coverage is
// put in it after: the four channels of a large atlas are never made nor
// sent to the driver.
class OnePixelForTheRenderer {
 public:
  OnePixelForTheRenderer() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    if (atlas.TexPixelsUseColors || atlas.TexPixelsAlpha8 == nullptr || atlas.TexPixelsRGBA32 != nullptr) return;
    atlas_ = &atlas;
    width_ = std::exchange(atlas.TexWidth, 1);
    height_ = std::exchange(atlas.TexHeight, 1);
    atlas.TexPixelsRGBA32 = white_;
  }
  ~OnePixelForTheRenderer() {
    if (!atlas_) return;
    atlas_->TexWidth = width_;
    atlas_->TexHeight = height_;
    atlas_->TexPixelsRGBA32 = nullptr;
  }
  OnePixelForTheRenderer(const OnePixelForTheRenderer&) = delete;
  OnePixelForTheRenderer& operator=(const OnePixelForTheRenderer&) = delete;

 private:
  ImFontAtlas* atlas_ = nullptr;
  int width_ = 0, height_ = 0;
  unsigned int white_[1] = {0xFFFFFFFFu};
};

// Whether the atlas's texture was made or made again.
bool begin_renderer_frame(Context& context, bool& renderer_made) {
  const bool uploads = context.fonts_dirty || !renderer_made;
  {
    const OnePixelForTheRenderer one_pixel;
    if (context.fonts_dirty && renderer_made) {
      ImGui_ImplOpenGL3_DestroyFontsTexture();
      ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    context.fonts_dirty = false;
    ImGui_ImplOpenGL3_NewFrame();
  }
  renderer_made = true;
  if (uploads) {
    keep_only_the_atlas_coverage();
    ImGui::GetIO().Fonts->ClearTexData();
  }
  return uploads;
}

// Whether a command of the frame draws one of `textures`.
bool draws_any(const ImDrawData& draw, const std::vector<TextureId>& textures) {
  if (textures.empty()) return false;
  for (int l = 0; l < draw.CmdListsCount; ++l)
    for (const ImDrawCmd& cmd : draw.CmdLists[l]->CmdBuffer)
      if (!cmd.UserCallback && std::find(textures.begin(), textures.end(), cmd.TextureId) != textures.end())
        return true;
  return false;
}

// A rectangle of the framebuffer as OpenGL counts it, from the bottom.
struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
};

// The frame's commands clipped to `part` (whole points, at a whole number
// of pixels a point), and its pixels.
PixelBox clip_to_part(ImDrawData& draw, const base::Rect& part, int framebuffer_height) {
  for (int l = 0; l < draw.CmdListsCount; ++l)
    for (ImDrawCmd& cmd : draw.CmdLists[l]->CmdBuffer) {
      ImVec4& c = cmd.ClipRect;
      c = {std::max(c.x, part.left), std::max(c.y, part.top), std::min(c.z, part.right), std::min(c.w, part.bottom)};
    }
  const float sx = draw.FramebufferScale.x, sy = draw.FramebufferScale.y;
  const auto pixel = [](float v) { return static_cast<int>(std::lround(v)); };
  const int left = pixel((part.left - draw.DisplayPos.x) * sx), right = pixel((part.right - draw.DisplayPos.x) * sx);
  const int top = pixel((part.top - draw.DisplayPos.y) * sy), bottom = pixel((part.bottom - draw.DisplayPos.y) * sy);
  return {left, framebuffer_height - bottom, right - left, bottom - top};
}

// Puts a part of the drawn frame on the window, the rest left as it shows.
using PartCopy = std::function<void(const PixelBox&)>;

// Where each frame costs the whole window's pixels (a software rasteriser)
// and GLX can copy a part of the back buffer to the window, the copy; none
// elsewhere, where a whole frame costs little and is swapped as usual.
PartCopy part_copy(GLFWwindow* window) {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string_view renderer = name ? name : "";
  const bool software = renderer.find("llvmpipe") != std::string_view::npos ||
                        renderer.find("softpipe") != std::string_view::npos ||
                        renderer.find("swrast") != std::string_view::npos;
  Display* display = glfwGetX11Display();
  if (!software || display == nullptr || !glfwExtensionSupported("GLX_MESA_copy_sub_buffer")) return {};
  const XID drawable = glfwGetGLXWindow(window);
  using Copy = void (*)(Display*, XID, int, int, int, int);
  const auto copy = reinterpret_cast<Copy>(glfwGetProcAddress("glXCopySubBufferMESA"));
  if (drawable == 0 || copy == nullptr) return {};
  return
      [display, drawable, copy](const PixelBox& box) { copy(display, drawable, box.x, box.y, box.width, box.height); };
}

}  // namespace

int display_refresh_rate(GLFWmonitor* monitor) {
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  return mode && mode->refreshRate >= 30 && mode->refreshRate <= 360 ? mode->refreshRate : 60;
}

Result<void, std::string> run_native(const std::string& app_name, NativeOptions options, AppCreator creator) {
  glfwSetErrorCallback([](int, const char* description) { last_glfw_error = description ? description : ""; });
  if (!glfwInit()) return tl::unexpected("could not start the window system: " + last_glfw_error);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  std::string title = options.title.value_or(app_name);
  // The size and place of the last run, on the monitors there are now.
  const std::filesystem::path place_file = options.state_folder.empty()
                                               ? std::filesystem::path{}
                                               : options.state_folder / app_name / "window.txt";
  WindowPlace place{0, 0, static_cast<int>(options.inner_width), static_cast<int>(options.inner_height), false};
  std::optional<RestoredPlace> restored;
  if (auto kept = read_window_place(place_file)) {
    std::vector<base::Rect> monitors;
    int count = 0;
    GLFWmonitor** list = glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) {
      int x = 0, y = 0, w = 0, h = 0;
      glfwGetMonitorWorkarea(list[i], &x, &y, &w, &h);
      if (w > 0 && h > 0)
        monitors.push_back(
            {static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w), static_cast<float>(y + h)});
    }
    restored = restored_window_place(*kept, monitors);
    place = *kept;
    place.width = restored->width;
    place.height = restored->height;
  }
  if (restored && restored->position) glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  GLFWwindow* window = glfwCreateWindow(place.width, place.height, title.c_str(), nullptr, nullptr);
  glfwWindowHint(GLFW_VISIBLE, GLFW_TRUE);
  if (window == nullptr) return tl::unexpected("could not create the window: " + last_glfw_error);
  if (restored && restored->position) {
    glfwSetWindowPos(window, restored->position->first, restored->position->second);
    glfwShowWindow(window);
  }
  if (restored && restored->maximized) glfwMaximizeWindow(window);
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  if (options.icon && options.icon->width > 0) {
    GLFWimage image{options.icon->width, options.icon->height, options.icon->rgba.data()};
    glfwSetWindowIcon(window, 1, &image);
  }

  WindowState state;
  state.window = window;
  glfwSetWindowUserPointer(window, &state);
  install_callbacks(window);
  std::unique_ptr<XInputSource> xinput = open_xinput(window);
  std::vector<TouchInput> touches;  // for the next frame

  if (options.before_context) options.before_context();
  Context context;
  context.make_current();
  ImGui::GetIO().Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  ImGui::GetIO().BackendPlatformName = "tolvarine_glfw";
  if (options.idle_until_woken) ImGui::GetIO().ConfigInputTextCursorBlink = false;
  if (!ImGui_ImplOpenGL3_Init("#version 330")) {
    glfwDestroyWindow(window);
    return tl::unexpected(std::string("could not start the OpenGL renderer"));
  }
  auto gl_textures = std::make_unique<GlTextureBackend>();
  GlTextureBackend& textures = *gl_textures;
  context.set_texture_backend(std::move(gl_textures));
  // A repaint asked for from any thread ends the window's wait.
  auto waker = std::make_shared<Waker>();
  if (glfwGetX11Display()) context.repaint_signal()->set_waker([waker] { waker->wake(); });
  else context.repaint_signal()->set_waker([] { glfwPostEmptyEvent(); });
  context.set_clipboard_backend(
      [window] {
        const char* text = glfwGetClipboardString(window);
        return std::string(text ? text : "");
      },
      [window](const std::string& text) { glfwSetClipboardString(window, text.c_str()); });

  Storage storage(options.state_folder.empty() ? std::filesystem::path{}
                                               : options.state_folder / app_name / "imgui.ini");
  storage.load(context);
  CreationContext creation{context, storage, false};
  std::unique_ptr<App> app = creator(creation);

  end_waker_fd = waker->fd();
  std::signal(SIGTERM, request_end);
  std::signal(SIGINT, request_end);
  WindowPointers pointers(window);
  auto started = Clock::now();
  auto last_save = started;
  bool first = true;
  bool renderer_made = false;
  bool waited = false;
  const Clock::duration interval = frame_interval(window);
  Clock::time_point next_frame_at = started;
  // The window's events and the touch connection's, taken in.
  auto poll_input = [&] {
    glfwPollEvents();
    if (!xinput) return;
    const std::size_t before = touches.size();
    xinput->drain(touches);
    if (touches.size() != before) state.any_event = true;
  };
  FrameSettle settle;
  const PartCopy copy_part = part_copy(window);
  ShownFrame shown(static_cast<bool>(copy_part));
  for (;;) {
    if (glfwWindowShouldClose(window)) {
      // An end asked for by the session does not wait for an answer.
      if (end_requested || app->may_close(context)) break;
      glfwSetWindowShouldClose(window, GLFW_FALSE);
      state.any_event = true;
    }
    auto due = context.repaint_signal()->peek();
    if (!first && !state.any_event) {
      // The wait ends at the next due repaint at the latest.
      const auto now = Clock::now();
      if (!due || *due > now) {
        // The first wait follows the start's work: what that freed (the
        // font atlas's builder among it) goes back to the system.
        if (!waited) ::malloc_trim(0);
        waited = true;
        const double longest = options.idle_until_woken ? kUnbounded : kLongestWaitSeconds;
        const double until_due = due ? std::chrono::duration<double>(*due - now).count() : kUnbounded;
        wait_for_events(*waker, xinput.get(),
                        until_due < 0 ? longest
                        : longest < 0 ? until_due
                                      : std::min(until_due, longest));
      }
    }
    poll_input();
    if (end_requested) glfwSetWindowShouldClose(window, GLFW_TRUE);
    auto now = Clock::now();
    due = context.repaint_signal()->peek();
    bool run = first || state.any_event || (due && *due <= now);
    if (now - last_save >= app->auto_save_interval()) {
      app->save(storage);
      (void)storage.save(context, app->persist_widget_memory());
      last_save = now;
    }
    if (!run) continue;
    // Not before the display can show another frame: what comes meanwhile
    // (events, repaints asked for) is taken by that frame.
    if (!first && now < next_frame_at) {
      std::this_thread::sleep_until(next_frame_at);
      poll_input();
      now = Clock::now();
      due = context.repaint_signal()->peek();
    }
    next_frame_at = now + interval;
    first = false;
    // The events of this frame, from the window or held back by the last one.
    const bool had_events = state.any_event || context.holds_events();
    state.any_event = false;
    if (due && *due <= now) (void)context.repaint_signal()->take_due(now);

    int w = 0, h = 0, fw = 0, fh = 0;
    glfwGetWindowSize(window, &w, &h);
    glfwGetFramebufferSize(window, &fw, &fh);
    RawInput input = std::move(state.pending);
    state.pending = {};
    // Held until an event says otherwise.
    state.pending.modifiers = input.modifiers;
    input.screen = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    input.pixels_per_point = w > 0 ? static_cast<float>(fw) / static_cast<float>(w) : 1.0f;
    input.time = std::chrono::duration<double>(now - started).count();
    bool fullscreen = glfwGetWindowMonitor(window) != nullptr;
    input.fullscreen = fullscreen;
    // The place to keep is the last one of the window as a window.
    const bool maximized = glfwGetWindowAttrib(window, GLFW_MAXIMIZED) == GLFW_TRUE;
    if (!fullscreen) {
      place.maximized = maximized;
      if (!maximized && w >= kSmallestKeptWindow && h >= kSmallestKeptWindow) {
        glfwGetWindowPos(window, &place.x, &place.y);
        place.width = w;
        place.height = h;
      }
    }
    state.fullscreen = fullscreen;

    // The work left for between frames (the font atlas growing) runs before
    // the atlas's texture is made: a frame drawn with a new atlas over the
    // old texture shows its fills as black blocks.
    for (auto& task : context.take_between_frames()) task();
    const bool atlas_made = begin_renderer_frame(context, renderer_made);
    queue_touch_input(context, std::exchange(touches, {}));
    ImDrawData* draw = run_frame(context, *app, std::move(input));
    // What an event changed after it was drawn (a button's click closing
    // the window it sits in) and a window that appeared hidden are drawn by
    // the frame after, which no event would otherwise bring; so is a layout
    // that changed this frame, until it holds still (settle.hpp).
    std::vector<ListLook> lists = list_looks(*draw);
    const bool unsettled = settle.next_frame_wanted(draw_digest(*draw, lists), had_events);
    if (had_events || windows_wait_for_a_frame()) context.request_repaint();
    else if (unsettled) context.request_repaint_after(kSettleFrameDelay);
    if (const auto blink = caret_blink_wait()) context.request_repaint_after(*blink);
    pointers.show(frame_pointer_shape(context), ImGui::GetMouseCursor());
    const auto& commands = context.output().commands;
    if (commands.title) glfwSetWindowTitle(window, commands.title->c_str());
    if (commands.focus) glfwFocusWindow(window);
    if (commands.close) glfwSetWindowShouldClose(window, GLFW_TRUE);
    if (commands.fullscreen && *commands.fullscreen != fullscreen) set_window_fullscreen(window, *commands.fullscreen);

    auto clear = app->clear_color();
    if (std::exchange(state.damaged, false)) shown.lost();
    const bool textures_changed = atlas_made || draws_any(*draw, textures.take_changed());
    // A scale unlike across and down puts no part alone.
    const ImVec2 scale = draw->FramebufferScale;
    const FrameRedraw redraw = shown.redraw(
        {std::move(lists), fw, fh, scale.x == scale.y ? scale.x : 0.0f, clear, textures_changed});
    if (!redraw.draw) continue;
    glViewport(0, 0, fw, fh);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    if (redraw.part) {
      const PixelBox box = clip_to_part(*draw, *redraw.part, fh);
      glEnable(GL_SCISSOR_TEST);
      glScissor(box.x, box.y, box.width, box.height);
      glClear(GL_COLOR_BUFFER_BIT);
      glDisable(GL_SCISSOR_TEST);
      ImGui_ImplOpenGL3_RenderDrawData(draw);
      copy_part(box);
      continue;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(draw);
    glfwSwapBuffers(window);
  }

  end_waker_fd = -1;
  context.repaint_signal()->set_waker({});
  app->save(storage);
  (void)storage.save(context, app->persist_widget_memory());
  write_window_place(place_file, place);
  app->on_exit();
  app.reset();
  context.textures().shut_down();
  ImGui_ImplOpenGL3_Shutdown();
  glfwDestroyWindow(window);
  return {};
}

Result<Image, std::string> capture_frames(float width, float height, AppCreator creator, int frames,
                                          const std::function<bool()>& ready) {
  glfwSetErrorCallback([](int, const char* description) { last_glfw_error = description ? description : ""; });
  if (!glfwInit()) return tl::unexpected("could not start the window system: " + last_glfw_error);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  GLFWwindow* window = glfwCreateWindow(static_cast<int>(width), static_cast<int>(height), "capture", nullptr, nullptr);
  glfwDefaultWindowHints();
  if (window == nullptr) return tl::unexpected("could not create the window: " + last_glfw_error);
  glfwMakeContextCurrent(window);
  Image shot;
  {
    Context context;
    context.make_current();
    ImGui::GetIO().Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    if (!ImGui_ImplOpenGL3_Init("#version 330")) {
      glfwDestroyWindow(window);
      return tl::unexpected(std::string("could not start the OpenGL renderer"));
    }
    context.set_texture_backend(std::make_unique<GlTextureBackend>());
    Storage storage{std::filesystem::path{}};
    CreationContext creation{context, storage, false};
    std::unique_ptr<App> app = creator(creation);
    int fw = 0, fh = 0;
    bool renderer_made = false;
    const auto give_up = Clock::now() + std::chrono::minutes(1);
    for (int i = 0, left = std::max(frames, 1); left > 0; ++i) {
      glfwPollEvents();
      glfwGetFramebufferSize(window, &fw, &fh);
      RawInput input;
      input.screen = {0, 0, width, height};
      input.pixels_per_point = width > 0 ? static_cast<float>(fw) / width : 1.0f;
      input.time = (i + 1) / 60.0;
      for (auto& task : context.take_between_frames()) task();
      begin_renderer_frame(context, renderer_made);
      ImDrawData* draw = run_frame(context, *app, std::move(input));
      auto clear = app->clear_color();
      glViewport(0, 0, fw, fh);
      glClearColor(clear[0], clear[1], clear[2], clear[3]);
      glClear(GL_COLOR_BUFFER_BIT);
      ImGui_ImplOpenGL3_RenderDrawData(draw);
      // The frames counted are those from the one in which `ready` held.
      if (ready && !ready() && Clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        continue;
      }
      --left;
    }
    glFinish();
    shot.width = static_cast<std::uint32_t>(fw);
    shot.height = static_cast<std::uint32_t>(fh);
    std::vector<std::uint8_t> rows(std::size_t{shot.width} * shot.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, fw, fh, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL reads bottom row first.
    shot.rgba.resize(rows.size());
    const std::size_t stride = std::size_t{shot.width} * 4;
    for (std::size_t y = 0; y < shot.height; ++y)
      std::copy_n(rows.data() + (shot.height - 1 - y) * stride, stride, shot.rgba.data() + y * stride);
    app.reset();
    context.textures().shut_down();
    ImGui_ImplOpenGL3_Shutdown();
  }
  glfwDestroyWindow(window);
  return shot;
}

}  // namespace tolvarine::client::toolkit
