/*
 * Builds sprites and atlases from resource paths, each kept in a function's own cache that holds
 * weak pointers, so a second request shares what is still in use. An atlas stores only names; its
 * sprites go through the sprite cache.
 */
#include "platform/media/sprite.h"

#include <fstream>

#include "platform/core/resources.h"
#include "platform/media/shared_cache.h"

namespace zumi {

SpritePtr Sprite::Load(const std::string& path) {
  static SharedCache<const Sprite> cache;
  return cache.Get(path, [&]() -> SpritePtr {
    TexturePtr texture = Texture::Load(path);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    // Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0: the whole path is the name.
    sprite->_name = path.substr(path.rfind('/') + 1);
    sprite->_path = path;
    // One unit a pixel, unless the measurements below replace it.
    sprite->_size = texture->Size();
    sprite->_texture = std::move(texture);

    // The baker leaves the measurements beside the picture.
    if (const auto file = Resources::Find(path, ".sprite")) {
      std::ifstream in(*file);
      Edges& border = sprite->_border;
      in >> sprite->_size.x >> sprite->_size.y >> sprite->_pivot.x >> sprite->_pivot.y;
      in >> border.left >> border.top >> border.right >> border.bottom;
      // One check is enough, because a stream that has failed once stays failed through the later
      // reads.
      if (!in) throw ContentError(file->string() + ": the sprite's measurements are damaged");
    }
    return sprite;
  });
}

SpritePtr Sprite::FromTexture(TexturePtr texture, std::string name, Vec2 pivot) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->_name = std::move(name);
  sprite->_size = texture->Size();
  sprite->_pivot = pivot;
  sprite->_texture = std::move(texture);
  return sprite;
}

AtlasPtr SpriteAtlas::Load(const std::string& path) {
  static SharedCache<const SpriteAtlas> cache;
  return cache.Get(path, [&]() -> AtlasPtr {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->_path = path;
    const std::string prefix = path + "/";
    for (const std::string& sprite : Resources::List(path, ".png")) {
      if (sprite.starts_with(prefix)) atlas->_names.push_back(sprite.substr(prefix.size()));
    }
    // The cache does not store null, so an empty folder is listed again at the next request.
    return atlas->_names.empty() ? nullptr : atlas;
  });
}

}  // namespace zumi
