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
    return reinterpret_cast<TextureId>(static_cast<std::uintptr_t>(++last_));
  }
  void update(TextureId, const Image&) override {}
  void destroy(TextureId) override {}
  bool keeps_pixels() const override { return true; }

 private:
  std::uintptr_t last_ = 0;
};

bool loadable(const Image& image) {
  return image.width > 0 && image.height > 0 && image.width <= kMaxTextureSide && image.height <= kMaxTextureSide;
}

}  // namespace

std::unique_ptr<TextureBackend> headless_texture_backend() { return std::make_unique<HeadlessBackend>(); }

Image Image::solid(std::uint32_t width, std::uint32_t height, Color c) {
  Image image{width, height, {}};
  image.rgba.reserve(std::size_t{width} * height * 4);
  for (std::size_t i = 0; i < std::size_t{width} * height; ++i)
    image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
  return image;
}

void fit_rgba(std::vector<std::uint8_t>& rgba, std::uint32_t width, std::uint32_t height) {
  rgba.resize(std::size_t{width} * height * 4, 0);
}

Texture TextureStore::load(std::string name, Image image, TextureFilter filter) {
  if (shut_ || !loadable(image)) return {};
  fit_rgba(image.rgba, image.width, image.height);
  auto id = backend_->create(image, filter);
  if (!id || *id == nullptr) return {};
  TextureInfo info{std::move(name), image.width, image.height, filter, {}};
  if (backend_->keeps_pixels()) info.rgba = std::move(image.rgba);
  live_[*id] = std::move(info);
  return Texture(shared_from_this(), *id, live_[*id].width, live_[*id].height);
}

const TextureInfo* TextureStore::find(TextureId id) const {
  auto it = live_.find(id);
  return it == live_.end() ? nullptr : &it->second;
}

bool TextureStore::update(TextureId id, Image image) {
  auto it = live_.find(id);
  if (shut_ || it == live_.end() || !loadable(image)) return false;
  fit_rgba(image.rgba, image.width, image.height);
  backend_->update(id, image);
  it->second.width = image.width;
  it->second.height = image.height;
  if (backend_->keeps_pixels()) it->second.rgba = std::move(image.rgba);
  return true;
}

void TextureStore::release(TextureId id) {
  if (live_.erase(id) && !shut_) backend_->destroy(id);
}

void TextureStore::shut_down() {
  shut_ = true;
  live_.clear();
}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    reset();
    store_ = std::move(other.store_);
    id_ = std::exchange(other.id_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

bool Texture::update(Image image) {
  if (!store_) return false;
  const auto w = image.width, h = image.height;
  if (!store_->update(id_, std::move(image))) return false;
  width_ = w;
  height_ = h;
  return true;
}

void Texture::reset() {
  if (store_ && id_) store_->release(id_);
  store_.reset();
  id_ = nullptr;
  width_ = height_ = 0;
}

}  // namespace tolvarine::client::toolkit
