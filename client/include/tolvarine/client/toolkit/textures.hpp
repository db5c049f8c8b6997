#pragma once
// Textures from RGBA or RGB bytes: made, updated and destroyed through the context's
// texture store, drawn by their `TextureId` in a mesh shape. The window's
// store uploads them to OpenGL; headless frames give each texture a made-up
// id and keep its pixels, so that tests see what was drawn with what.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/client/toolkit/shapes.hpp"

namespace tolvarine::client::toolkit {

// Unmultiplied RGBA, four bytes a pixel, rows top to bottom; or, with three
// channels, opaque RGB, its alpha read as one. Graphics drivers hold RGB as
// four bytes a pixel and convert it as it is given, on the frame's thread
// (a page at 300 dots an inch takes over three times as long as RGBA, see
// bench/program_bench.cpp): pictures that come often, such as pages, are
// best given as RGBA.
struct Image {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * channels bytes
  std::uint8_t channels = 4;       // 4 or 3
  // One pixel of one colour.
  static Image solid(std::uint32_t width, std::uint32_t height, Color color);
  friend bool operator==(const Image&, const Image&) = default;
};

// The longest side a texture may have; larger images are refused.
inline constexpr std::uint32_t kMaxTextureSide = 16384;

enum class TextureFilter : std::uint8_t { Linear, Nearest };

// Where texture pixels go: the GPU, or nowhere (headless).
class TextureBackend {
 public:
  virtual ~TextureBackend() = default;
  // A new texture of the image; none when the backend cannot make one.
  virtual std::optional<TextureId> create(const Image& image, TextureFilter filter) = 0;
  virtual void update(TextureId id, const Image& image) = 0;
  virtual void destroy(TextureId id) = 0;
  // Whether the store keeps a copy of each texture's pixels (for tests).
  virtual bool keeps_pixels() const { return false; }
};

// The ids the headless backend hands out: 1, 2, 3... as pointers.
std::unique_ptr<TextureBackend> headless_texture_backend();

struct TextureInfo {
  std::string name;
  std::uint32_t width = 0, height = 0;
  TextureFilter filter = TextureFilter::Linear;
  std::uint8_t channels = 4;
  std::vector<std::uint8_t> rgba;  // only when the backend keeps pixels
};

class Texture;

// The live textures of a context by id. Images whose byte count does not
// match their size are padded with zero bytes or cut to it; images of
// other than three or four channels are refused.
class TextureStore : public std::enable_shared_from_this<TextureStore> {
 public:
  explicit TextureStore(std::unique_ptr<TextureBackend> backend) : backend_(std::move(backend)) {}
  // An empty handle when the image is empty, larger than kMaxTextureSide on
  // a side, or the backend fails.
  Texture load(std::string name, Image image, TextureFilter filter = TextureFilter::Linear);
  // The same from pixels the caller keeps (a buffer drawn into again), whose
  // byte count matches their size; an empty handle when it does not.
  Texture load_kept(std::string name, const Image& image, TextureFilter filter = TextureFilter::Linear);
  const TextureInfo* find(TextureId id) const;
  std::size_t live_count() const { return live_.size(); }
  // The GPU is going away: textures still alive are forgotten, not freed.
  void shut_down();

 private:
  friend class Texture;
  bool update(TextureId id, const Image& image);
  void rename(TextureId id, std::string name);
  void release(TextureId id);
  // A texture of the fitted image (its pixels not kept).
  Texture add(std::string name, const Image& image, TextureFilter filter);
  std::unique_ptr<TextureBackend> backend_;
  std::map<TextureId, TextureInfo> live_;
  bool shut_ = false;
};

// One texture, freed when the handle goes; moves, never copies.
class Texture {
 public:
  Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  Texture(Texture&& other) noexcept { *this = std::move(other); }
  Texture& operator=(Texture&& other) noexcept;
  ~Texture() { reset(); }

  explicit operator bool() const { return id_ != nullptr; }
  TextureId id() const { return id_; }
  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }
  std::uint8_t channels() const { return channels_; }
  // Replaces the pixels (and the size and channels) of this texture; false
  // (and nothing changed) for an image the store would not load. A texture
  // given pixels of its own size and channels keeps its storage.
  bool update(Image image);
  // The same from pixels the caller keeps, whose byte count matches their
  // size (false, nothing changed, when it does not).
  bool update_kept(const Image& image);
  // Gives the texture another name (a spare one taken for another page).
  void rename(std::string name);
  void reset();

 private:
  friend class TextureStore;
  Texture(std::shared_ptr<TextureStore> store, TextureId id, std::uint32_t w, std::uint32_t h, std::uint8_t channels)
      : store_(std::move(store)), id_(id), width_(w), height_(h), channels_(channels) {}
  std::shared_ptr<TextureStore> store_;
  TextureId id_ = nullptr;
  std::uint32_t width_ = 0, height_ = 0;
  std::uint8_t channels_ = 4;
};

// Fits a buffer of `channels` bytes a pixel to exactly width × height ×
// channels bytes: zero bytes are added, or the rest is cut.
void fit_rgba(std::vector<std::uint8_t>& rgba, std::uint32_t width, std::uint32_t height, std::uint8_t channels = 4);

}  // namespace tolvarine::client::toolkit
