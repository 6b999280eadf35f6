#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/maths.h"
#include "platform/media/texture.h"

namespace zumi {

class Sprite;
class SpriteAtlas;
using SpritePtr = std::shared_ptr<const Sprite>;
using AtlasPtr = std::shared_ptr<const SpriteAtlas>;

/// A picture with a size in canvas units, a pivot and nine-slice borders.
class Sprite {
 public:
  /// A baked sprite, shared with whoever else uses it; null if there is none.
  static SpritePtr Load(const std::string& path);
  /// The whole texture at one unit a pixel; null for a null texture.
  static SpritePtr FromTexture(TexturePtr texture, std::string name = {}, Vec2 pivot = {0.5f, 0.5f});

  /// The last segment of the path.
  const std::string& Name() const { return _name; }
  /// Empty for a sprite that was not loaded from the resources.
  const std::string& Path() const { return _path; }
  Vec2 Size() const { return _size; }
  /// As a fraction of the size, from the bottom left.
  Vec2 Pivot() const { return _pivot; }
  const Edges& Border() const { return _border; }
  const TexturePtr& GetTexture() const { return _texture; }
  /// The part of the texture that it shows, from the bottom left.
  Rect Uv() const { return {0, 0, 1, 1}; }

 private:
  std::string _name;
  std::string _path;
  Vec2 _size{};
  Vec2 _pivot{0.5f, 0.5f};
  Edges _border;
  TexturePtr _texture;
};

/// A folder of sprites. Each is loaded when it is asked for, and freed when no one uses it.
class SpriteAtlas {
 public:
  /// Null for a folder without sprites.
  static AtlasPtr Load(const std::string& path);

  const std::string& Path() const { return _path; }
  /// Null if the folder has no sprite of that name.
  SpritePtr GetSprite(const std::string& name) const { return Sprite::Load(_path + "/" + name); }
  /// The names of its sprites, sorted.
  const std::vector<std::string>& Names() const { return _names; }

 private:
  std::string _path;
  std::vector<std::string> _names;
};

}  // namespace zumi
