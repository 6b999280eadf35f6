/*
 * Draws a DrawList through SDL's OpenGL renderer, into a given window, a hidden one or a texture
 * that is read back. Placement fits the device's screen into the output, and its scale and corner
 * then turn world points into pixels, with y flipped, for drawing, clipping and pointer positions
 * alike. Batches are drawn in list order, each taking its share of one common run of vertices. A
 * texture is uploaded when a batch first needs it or its version has changed, and the copy is
 * dropped at the first draw after the original has expired.
 */
#include "platform/media/renderer.h"

#include <bit>
#include <map>
#include <stdexcept>

#include <SDL.h>
#include <SDL_opengl.h>

#include "platform/core/log.h"
#include "platform/device/screen.h"
#include "platform/media/library_leaks.h"

namespace zumi {
namespace {

constexpr SDL_Color kLetterbox = {58, 38, 52, 255};

// Slightly favours the larger of two mipmap levels, which keeps outlines crisp.
constexpr float kMipmapBias = -0.3f;
// With that bias, only the picture itself is read up to about this many of its pixels for one of the output.
constexpr float kShrinkWithoutMipmaps = 1.7f;

using GpuTexture = std::unique_ptr<SDL_Texture, decltype([](SDL_Texture* texture) { SDL_DestroyTexture(texture); })>;

[[noreturn]] void Fail(std::string_view what) {
  throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

template <class Function>
Function GlFunction(const char* name) {
  return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

/// Where the device's screen lies in the output, in pixels from the top left.
struct Placement {
  Vec2 bottomLeft;
  float scale;

  // Fits the whole screen in and centres it. A 16x9 screen in 1600x1000 pixels gets scale min(100,
  // 111.1) = 100 and a margin of (0, 50), so bottomLeft is (0, 950). An output of zero size counts
  // as one pixel, which keeps the scale above zero for WorldPoint to divide by.
  static Placement Within(Vec2i output) {
    const Vec2 screen = Screen::Size(), room = glm::max(output, 1);
    const float scale = std::min(room.x / screen.x, room.y / screen.y);
    const Vec2 margin = glm::floor((room - glm::round(screen * scale)) / 2.f);
    return {{margin.x, room.y - margin.y}, scale};
  }

  // Rounds the edges and not the size, so that rectangles that touch in the world still touch in
  // pixels. At scale 1.5 from pixel 0, the spans 0 to 1 and 1 to 2 become 0 to 2 and 2 to 3, with
  // no gap or overlap.
  SDL_Rect PixelsOf(const Rect& world) const {
    const int left = std::lround(bottomLeft.x + world.x * scale), bottom = std::lround(bottomLeft.y - world.y * scale);
    const int right = std::lround(bottomLeft.x + (world.x + world.width) * scale);
    const int top = std::lround(bottomLeft.y - (world.y + world.height) * scale);
    return {left, top, right - left, bottom - top};
  }
};

/// A window that no one sees, there to give the renderer an OpenGL context.
class HiddenWindow {
 public:
  explicit HiddenWindow(Vec2i size) {
    const IgnoreLibraryLeaks inDriver;
    if (SDL_VideoInit("offscreen") != 0) Fail("Cannot draw without a display");
    _window = SDL_CreateWindow("", 0, 0, size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!_window) Fail("Cannot draw without a display: OpenGL is not available");
  }
  HiddenWindow(const HiddenWindow&) = delete;
  ~HiddenWindow() {
    SDL_DestroyWindow(_window);
    SDL_VideoQuit();
  }

  SDL_Window* Get() const { return _window; }

 private:
  SDL_Window* _window;
};

class GlRenderer final : public Renderer {
 public:
  explicit GlRenderer(SDL_Window* window, std::unique_ptr<HiddenWindow> owned = nullptr) : _owned(std::move(owned)) {
    // SDL reads the driver and batching hints when it creates the renderer, so they have to come
    // first. Batching is asked for by name because SDL turns it off by default once a driver is
    // chosen.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const IgnoreLibraryLeaks inDriver;
    // Only a window that someone sees waits for the display's refresh.
    _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (_owned ? 0 : SDL_RENDERER_PRESENTVSYNC));
    if (!_renderer) Fail("Cannot draw: OpenGL is not available");
    _generateMipmap = GlFunction<PFNGLGENERATEMIPMAPPROC>("glGenerateMipmap");
    _setTextureParameter = GlFunction<decltype(&glTexParameterf)>("glTexParameterf");
  }

  ~GlRenderer() override {
    // Destroying the renderer frees its textures too, so the uploads must let go of theirs first
    // or they would be destroyed twice.
    _uploads.clear();
    SDL_DestroyRenderer(_renderer);
  }

  void Present(const DrawList& list) override {
    Draw(list, Placement::Within(OutputSize()));
    SDL_RenderPresent(_renderer);
    // No display takes a hidden window's frames, so the driver would queue them up, pictures and all.
    if (_owned) GlFunction<decltype(&glFinish)>("glFinish")();
  }

  float PixelScale() const override { return Placement::Within(OutputSize()).scale; }

  // Undoes the mapping in DrawBatch. In the 1600x1000 output of a 16x9 screen, the fraction (0.5,
  // 0.5) is pixel (800, 500), which is (800, -450) from the bottom left corner and so the world
  // point (8, 4.5).
  Vec2 WorldPoint(Vec2 windowFraction) const override {
    const Placement placement = Placement::Within(OutputSize());
    return (windowFraction * Vec2(OutputSize()) - placement.bottomLeft) * Vec2(1, -1) / placement.scale;
  }

  TexturePtr Capture(const DrawList& list) override {
    const Vec2i size = Screen::Size();
    const GpuTexture target(
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y));
    if (!target || SDL_SetRenderTarget(_renderer, target.get()) != 0) Fail("Cannot capture the screen");
    Draw(list, Placement::Within(size));
    Pixels pixels = Pixels::Filled(size, Color::Clear());
    const bool wasRead =
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), size.x * 4) == 0;
    // Pixels are read from the current target, so this follows the read. It comes before the
    // failure is thrown, or later frames would still aim at a texture that is gone.
    SDL_SetRenderTarget(_renderer, nullptr);
    if (!wasRead) Fail("Cannot capture the screen");
    return Texture::FromPixels(std::move(pixels));
  }

 private:
  struct Upload {
    GpuTexture gpu;
    Vec2i size{};
    int version = -1;
    bool hasMipmaps = false;
  };

  // In pixels, which on a dense display can be more than the window's own units. It stays zero if
  // SDL cannot tell.
  Vec2i OutputSize() const {
    Vec2i size{};
    SDL_GetRendererOutputSize(_renderer, &size.x, &size.y);
    return size;
  }

  void Draw(const DrawList& list, const Placement& placement) {
    const IgnoreLibraryLeaks inDriver;
    std::erase_if(_uploads, [](const auto& upload) { return upload.first.expired(); });
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
    SDL_RenderClear(_renderer);
    // This mode serves the batches without a texture; a textured one blends as its texture says,
    // which OnGpu sets.
    SDL_SetRenderDrawBlendMode(_renderer, _over);

    const DrawList::Vertex* vertices = list.Vertices().data();
    for (const DrawList::Batch& batch : list.Batches()) {
      DrawBatch(batch, vertices, placement);
      // Moves on even when DrawBatch has skipped the batch, or the later ones would get the wrong
      // vertices.
      vertices += batch.vertexCount;
    }
    SDL_RenderFlush(_renderer);
  }

  void DrawBatch(const DrawList::Batch& batch, const DrawList::Vertex* vertices, const Placement& placement) {
    const SDL_Rect clip = placement.PixelsOf(batch.clip);
    Upload* upload = batch.texture ? &OnGpu(batch.texture) : nullptr;
    SDL_Texture* texture = upload ? upload->gpu.get() : nullptr;
    // With a null texture SDL would fill the shapes with their flat tint, so a picture that failed
    // to upload is left out instead.
    if (SDL_RectEmpty(&clip) || (upload && !texture)) return;

    _corners.resize(batch.vertexCount);
    for (int i = 0; i < batch.vertexCount; ++i) {
      const DrawList::Vertex& from = vertices[i];
      // SDL refuses the whole call if one texture coordinate lies outside 0 to 1, as those on a
      // smooth edge just outside the picture can.
      _corners[i] = {
          {placement.bottomLeft.x + from.x * placement.scale, placement.bottomLeft.y - from.y * placement.scale},
          std::bit_cast<SDL_Color>(from.color),
          {std::clamp(from.u, 0.f, 1.f), std::clamp(from.v, 0.f, 1.f)}};
    }
    // Two triangles for each quadrilateral. The pattern is the same for every batch, so the list
    // only grows and is shared: with 12 indices there are two quadrilaterals, and the next starts
    // at vertex 8.
    for (int first = static_cast<int>(_indices.size()) / 6 * 4; first < batch.vertexCount; first += 4) {
      _indices.insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    if (upload && !upload->hasMipmaps && CornersShrink(upload->size)) MakeMipmaps(*upload);
    SDL_RenderSetClipRect(_renderer, &clip);
    SDL_RenderGeometry(_renderer, texture, _corners.data(), batch.vertexCount, _indices.data(),
                       batch.vertexCount / 4 * 6);
  }

  /// Whether a picture of this size is drawn small enough, along a side of one of the quadrilaterals, to need mipmaps.
  bool CornersShrink(Vec2 pictureSize) const {
    for (std::size_t i = 0; i < _corners.size(); ++i) {
      // The fourth corner leads back to the first of the same quadrilateral.
      const SDL_Vertex &from = _corners[i], &to = _corners[i % 4 == 3 ? i - 3 : i + 1];
      const Vec2 drawn(to.position.x - from.position.x, to.position.y - from.position.y);
      const Vec2 read = Vec2(to.tex_coord.x - from.tex_coord.x, to.tex_coord.y - from.tex_coord.y) * pictureSize;
      // A side that reads 400 pixels and is drawn over 200 needs mipmaps, as 400 > 340.01; drawn
      // over 250 it does not, as 400 < 425.01. The 0.01 keeps rounding on sides of almost no
      // length from counting.
      if (glm::length(read) > glm::length(drawn) * kShrinkWithoutMipmaps + 0.01f) return true;
    }
    return false;
  }

  Upload& OnGpu(const TexturePtr& texture) {
    Upload& upload = _uploads[texture];
    // The version is noted before the upload is tried, so a picture that fails is logged once and
    // not again until it changes.
    if (std::exchange(upload.version, texture->Version()) == texture->Version()) return upload;

    const std::shared_ptr<const Pixels> pixels = texture->TakePixels();
    // A new picture of the same size reuses the texture, as the frames of a video do. Otherwise
    // mipmaps wait until a draw needs them again.
    if (!upload.gpu || upload.size != pixels->size) {
      upload.size = pixels->size;
      upload.hasMipmaps = false;
      upload.gpu.reset(
          SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, upload.size.x, upload.size.y));
    }
    if (!upload.gpu) {
      Log::Error("A picture of {}x{} cannot be drawn ({})", upload.size.x, upload.size.y, SDL_GetError());
      return upload;
    }
    SDL_SetTextureBlendMode(upload.gpu.get(), _over);
    SDL_UpdateTexture(upload.gpu.get(), nullptr, pixels->rgba.data(), upload.size.x * 4);
    // The update replaces only the full-size level; the smaller ones would still show the old
    // picture.
    if (upload.hasMipmaps) MakeMipmaps(upload);
    return upload;
  }

  /// SDL's renderer has no mipmaps, and without them a picture drawn at under half its size glitters. They
  /// cost more than the upload, and a backdrop never needs them.
  void MakeMipmaps(Upload& upload) const {
    SDL_Texture* texture = upload.gpu.get();
    // Set even if the next line gives up, so that DrawBatch does not try again at every draw.
    upload.hasMipmaps = true;
    if (!_generateMipmap || SDL_GL_BindTexture(texture, nullptr, nullptr) != 0) return;
    _generateMipmap(GL_TEXTURE_2D);
    _setTextureParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // Shrinking by 1.7 asks for level log2(1.7) - 0.3 = 0.47, which rounds to the picture itself.
    // Level 1 takes over from about 1.74, so kShrinkWithoutMipmaps must stay below that if the
    // bias changes.
    _setTextureParameter(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, kMipmapBias);
    SDL_GL_UnbindTexture(texture);
  }

  // Colours arrive already multiplied by their alpha, so the source counts in full. The target
  // keeps its own alpha, which the opaque letterbox colour has set, and so a capture comes out
  // opaque.
  const SDL_BlendMode _over =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  // Members go after the destructor's body has run, so the window outlasts the renderer that draws
  // into it.
  std::unique_ptr<HiddenWindow> _owned;
  SDL_Renderer* _renderer;
  PFNGLGENERATEMIPMAPPROC _generateMipmap;
  decltype(&glTexParameterf) _setTextureParameter;
  // Weak keys do not keep a picture alive, and ordering them by owner still works after it has
  // expired. References to entries stay valid while others are added, which DrawBatch relies on.
  std::map<std::weak_ptr<Texture>, Upload, std::owner_less<>> _uploads;
  std::vector<SDL_Vertex> _corners;
  std::vector<int> _indices;
};

}  // namespace

std::unique_ptr<Renderer> Renderer::Offscreen(Vec2i windowSize) {
  // Must precede the start of SDL's video, or SDL would catch the interrupt and terminate signals
  // itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  auto hidden = std::make_unique<HiddenWindow>(windowSize);
  SDL_Window* window = hidden->Get();
  return std::make_unique<GlRenderer>(window, std::move(hidden));
}

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window) { return std::make_unique<GlRenderer>(window); }

}  // namespace zumi
