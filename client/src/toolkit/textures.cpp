/*
 * Ties each texture a backend makes to a handle. The store checks an image, has the backend create
 * the texture and records it in live_ under the returned id; the Texture it gives back shares
 * ownership of the store and releases the id on reset. Failure is an empty Texture or false. The
 * plain load and update pad or cut the pixels to size first, while the kept variants leave the
 * caller's image alone and refuse a wrong size. After shut_down, the backend is no longer called.
 */
#include "tolvarine/client/toolkit/textures.hpp"

#include <imgui.h>

#include <cstdint>
#include <type_traits>
#include <utility>

namespace tolvarine::client::toolkit {

static_assert(std::is_same_v<TextureId, ImTextureID>, "the toolkit's texture id is ImGui's");

namespace {

class HeadlessBackend final : public TextureBackend {
 public:
  std::optional<TextureId> create(const Image&, TextureFilter) override {
    // Counting starts at 1, since add takes a null id for a failure.
    return reinterpret_cast<TextureId>(static_cast<std::uintptr_t>(++last_));
  }
  void update(TextureId, const Image&) override {}
  void destroy(TextureId) override {}
  bool keeps_pixels() const override { return true; }

 private:
  std::uintptr_t last_ = 0;
};

bool loadable(const Image& image) {
  return image.width > 0 && image.height > 0 && image.width <= kMaxTextureSide && image.height <= kMaxTextureSide &&
         (image.channels == 3 || image.channels == 4);
}

// Widened before multiplying, so the product is not computed in 32 bits.
bool fits(const Image& image) { return image.rgba.size() == std::size_t{image.width} * image.height * image.channels; }

}  // namespace

std::unique_ptr<TextureBackend> headless_texture_backend() { return std::make_unique<HeadlessBackend>(); }

Image Image::solid(std::uint32_t width, std::uint32_t height, Color c) {
  Image image{width, height, {}};
  image.rgba.reserve(std::size_t{width} * height * 4);
  for (std::size_t i = 0; i < std::size_t{width} * height; ++i)
    image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
  return image;
}

// For 2x2 pixels of 4 channels the buffer becomes 16 bytes: 12 given bytes gain four zeros, 20
// lose the last four.
void fit_rgba(std::vector<std::uint8_t>& rgba, std::uint32_t width, std::uint32_t height, std::uint8_t channels) {
  rgba.resize(std::size_t{width} * height * channels, 0);
}

Texture TextureStore::load(std::string name, Image image, TextureFilter filter) {
  if (shut_ || !loadable(image)) return {};
  fit_rgba(image.rgba, image.width, image.height, image.channels);
  Texture texture = add(std::move(name), image, filter);
  // The pixels move only now, because add has to read them for the backend; it leaves the record's
  // copy empty.
  if (texture && backend_->keeps_pixels()) live_[texture.id()].rgba = std::move(image.rgba);
  return texture;
}

Texture TextureStore::load_kept(std::string name, const Image& image, TextureFilter filter) {
  if (shut_ || !loadable(image) || !fits(image)) return {};
  Texture texture = add(std::move(name), image, filter);
  if (texture && backend_->keeps_pixels()) live_[texture.id()].rgba = image.rgba;
  return texture;
}

Texture TextureStore::add(std::string name, const Image& image, TextureFilter filter) {
  auto id = backend_->create(image, filter);
  if (!id || *id == nullptr) return {};
  live_[*id] = TextureInfo{std::move(name), image.width, image.height, filter, image.channels, {}};
  return Texture(shared_from_this(), *id, image.width, image.height, image.channels);
}

// The pointer leads into live_, so it must not be kept past a release of that id or shut_down.
const TextureInfo* TextureStore::find(TextureId id) const {
  auto it = live_.find(id);
  return it == live_.end() ? nullptr : &it->second;
}

bool TextureStore::update(TextureId id, const Image& image) {
  auto it = live_.find(id);
  if (shut_ || it == live_.end() || !loadable(image) || !fits(image)) return false;
  // The id, name and filter stay as they were; size and channels may change.
  backend_->update(id, image);
  it->second.width = image.width;
  it->second.height = image.height;
  it->second.channels = image.channels;
  if (backend_->keeps_pixels()) it->second.rgba = image.rgba;
  return true;
}

void TextureStore::rename(TextureId id, std::string name) {
  if (auto it = live_.find(id); it != live_.end()) it->second.name = std::move(name);
}

void TextureStore::release(TextureId id) {
  // A second release of an id finds no entry and does nothing.
  if (live_.erase(id) && !shut_) backend_->destroy(id);
}

// Handles may outlive this: their later releases find live_ empty. Textures still live are not
// destroyed one by one.
void TextureStore::shut_down() {
  shut_ = true;
  live_.clear();
}

Texture& Texture::operator=(Texture&& other) noexcept {
  // Without this check, self-assignment would release the texture it should keep.
  if (this != &other) {
    reset();
    store_ = std::move(other.store_);
    id_ = std::exchange(other.id_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    channels_ = std::exchange(other.channels_, 4);
  }
  return *this;
}

bool Texture::update(Image image) {
  if (!loadable(image)) return false;
  fit_rgba(image.rgba, image.width, image.height, image.channels);
  return update_kept(image);
}

bool Texture::update_kept(const Image& image) {
  // The handle's own size changes only once the store has accepted the image.
  if (!store_ || !store_->update(id_, image)) return false;
  width_ = image.width;
  height_ = image.height;
  channels_ = image.channels;
  return true;
}

void Texture::rename(std::string name) {
  if (store_) store_->rename(id_, std::move(name));
}

void Texture::reset() {
  // Release comes before dropping store_, which may be the last reference to the store.
  if (store_ && id_) store_->release(id_);
  store_.reset();
  id_ = nullptr;
  width_ = height_ = 0;
  channels_ = 4;
}

}  // namespace tolvarine::client::toolkit
