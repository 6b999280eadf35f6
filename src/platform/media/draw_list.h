#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/maths.h"
#include "platform/media/texture.h"

namespace zumi {

/// What one frame shows, back to front, as quadrilaterals in world space.
class DrawList {
 public:
  struct Vertex {
    float x, y;
    float u, v;           ///< From the texture's top left.
    std::uint32_t color;  ///< Premultiplied red, green, blue and alpha, in that order in memory.
  };

  /// A run of quadrilaterals, four vertices each, that share a texture and a clip.
  struct Batch {
    TexturePtr texture;
    int textureVersion = 0;
    Rect clip;
    int vertexCount = 0;

    bool operator==(const Batch&) const = default;
  };

  /// Empties the list and opens the clip to the whole screen. `pixelScale` is output pixels per world unit.
  void Reset(float pixelScale);
  float PixelScale() const { return _pixelScale; }

  /// What is added from now on shows only inside `world`.
  void SetClip(const Rect& world);

  /// Stretches the `uv` part of the texture (y up) over `local`, tinted. With no texture it is a flat colour.
  void AddQuad(const TexturePtr& texture, const Affine& toWorld, const Rect& local, const Rect& uv, Color color);
  /// The same with round corners, `radius` in local units, and a smooth edge.
  void AddRoundedQuad(const TexturePtr& texture, const Affine& toWorld, const Rect& local, const Rect& uv, Color color,
                      float radius);

  const std::vector<Vertex>& Vertices() const { return _vertices; }
  const std::vector<Batch>& Batches() const { return _batches; }

  /// True only if both would look the same.
  bool operator==(const DrawList& other) const;

 private:
  bool Shows(const Affine& toWorld, const Rect& local, Color color) const;
  void Append(const TexturePtr& texture, const Vertex (&corners)[4]);

  float _pixelScale = 1;
  Rect _clip;
  std::vector<Vertex> _vertices;
  std::vector<Batch> _batches;
};

}  // namespace zumi
