/*
 * Shapes text into glyphs and paints them into pixels, using a fixed list of fonts that stand in
 * for one another. `Shape` and `Advance` measure in ems, `Bounds` works in the units of the
 * glyph's size, and `Paint` scales those by `scale` into pixels. Glyphs are painted as white
 * coverage, except in picture fonts, which keep their colours. Each font opens its file on first
 * use through `Opened`, and its `Face` then holds the FreeType and HarfBuzz objects that the other
 * methods share.
 */
#include "platform/media/font.h"

#include <stdexcept>

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>
#include <hb.h>

namespace zumi {
namespace {

// In ems. The faces are bold already, so bold only thickens them a little, and italic leans them.
constexpr float kBoldThickening = 0.03f;
constexpr float kItalicLean = 0.2f;

/// In the order in which they stand in for each other.
const std::vector<FontPtr>& AllFonts() {
  const auto font = [](const char* name, const char* file, float extraWeight = 0) {
    return std::make_shared<const Font>(name, file, extraWeight);
  };
  // Built on first use and kept until the program ends. Building it opens no font files, because a
  // `Font` just remembers its path until `Opened` is called.
  static const std::vector<FontPtr> fonts = {font("House", ZUMI_FONT_HOUSE),
                                             font("Cyrillic", ZUMI_FONT_CYRILLIC, 0.015f),
                                             font("Hebrew", ZUMI_FONT_HEBREW),
                                             font("Thai", ZUMI_FONT_THAI_SANS),
                                             font("Arabic", ZUMI_FONT_ARABIC),
                                             font("Japanese", ZUMI_FONT_JAPANESE),
                                             font("Chinese", ZUMI_FONT_CHINESE, 0.03f),
                                             font("Emoji", ZUMI_FONT_EMOJI)};
  return fonts;
}

float Lean(FontStyle style) {
  return style == FontStyle::Italic || style == FontStyle::BoldAndItalic ? kItalicLean : 0;
}

// FreeType measures outlines in 64ths of a pixel, so 1.5 pixels become 96.
FT_Pos SubPixels(float pixels) { return std::lround(pixels * 64); }
FT_Fixed Fixed(float number) { return std::lround(number * 65536); }

/// Lays a row of coverage over a `Pixels` as white.
void PaintSpans(int y, int count, const FT_Span* spans, void* target) {
  Pixels& pixels = *static_cast<Pixels*>(target);
  // FreeType counts rows upwards, and the pixels are stored from the top row down: in a picture 10
  // high, y 0 is the row at index 9.
  std::uint8_t* row = pixels.rgba.data() + static_cast<std::size_t>(pixels.size.y - 1 - y) * pixels.size.x * 4;
  for (const FT_Span* span = spans; span != spans + count; ++span) {
    for (std::uint8_t *pixel = row + span->x * 4, *end = pixel + span->len * 4; pixel != end; pixel += 4) {
      // Coverage is added to what is still uncovered: 128 over 128 gives 128 + 128 * 127 / 255 =
      // 191. The four channels get the same value, which is white with premultiplied alpha.
      pixel[0] = pixel[1] = pixel[2] = pixel[3] = pixel[3] + span->coverage * (255 - pixel[3]) / 255;
    }
  }
}

void Fill(FT_Library library, FT_Outline& outline, Pixels& pixels) {
  // Direct mode hands the spans to `PaintSpans` instead of filling a bitmap. That function checks
  // no bounds, so the clip box must match the size of the pixels.
  FT_Raster_Params parameters{.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP,
                              .gray_spans = PaintSpans,
                              .user = &pixels,
                              .clip_box = {0, 0, pixels.size.x, pixels.size.y}};
  FT_Outline_Render(library, &outline, &parameters);
}

void Stroke(FT_Library library, FT_Outline& outline, float radius, Pixels& pixels) {
  FT_Stroker stroker = nullptr;
  if (FT_Stroker_New(library, &stroker) != 0) return;
  FT_Stroker_Set(stroker, SubPixels(radius), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  FT_UInt points = 0, contours = 0;
  FT_Outline band;
  if (FT_Stroker_ParseOutline(stroker, &outline, false) == 0 &&
      FT_Stroker_GetCounts(stroker, &points, &contours) == 0 && FT_Outline_New(library, points, contours, &band) == 0) {
    // Exporting appends after the points already counted, and a new outline counts its whole
    // capacity, so the counts must go back to 0 first.
    band.n_points = band.n_contours = 0;
    FT_Stroker_Export(stroker, &band);
    Fill(library, band, pixels);
    FT_Outline_Done(library, &band);
  }
  FT_Stroker_Done(stroker);
}

/// Scales a picture glyph's premultiplied colours over `pixels`, each pixel the average of what it covers.
void PaintPicture(const FT_Bitmap& bitmap, Vec2 topLeft, float zoom, Pixels& pixels) {
  const auto source = [&](int x, int y) { return bitmap.buffer + y * bitmap.pitch + x * 4; };
  const int left = std::max(0, static_cast<int>(std::floor(topLeft.x)));
  const int right = std::min(pixels.size.x, static_cast<int>(std::ceil(topLeft.x + bitmap.width * zoom)));
  const int bottom = std::max(0, static_cast<int>(std::floor(topLeft.y - bitmap.rows * zoom)));
  const int top = std::min(pixels.size.y, static_cast<int>(std::ceil(topLeft.y)));
  for (int y = bottom; y < top; ++y) {
    // The bitmap rows under this pixel, counted down from the top: with the top at 10 and a zoom
    // of 0.5, y 8 spans 2 to 4, so rows 2 and 3 are averaged.
    const float rowBegin = (topLeft.y - y - 1) / zoom, rowEnd = (topLeft.y - y) / zoom;
    for (int x = left; x < right; ++x) {
      const float columnBegin = (x - topLeft.x) / zoom, columnEnd = (x + 1 - topLeft.x) / zoom;
      float sum[4] = {}, area = 0;
      for (int sy = std::max(0, static_cast<int>(rowBegin)); sy < std::min<int>(bitmap.rows, std::ceil(rowEnd)); ++sy) {
        const float height = std::min<float>(sy + 1, rowEnd) - std::max<float>(sy, rowBegin);
        for (int sx = std::max(0, static_cast<int>(columnBegin));
             sx < std::min<int>(bitmap.width, std::ceil(columnEnd)); ++sx) {
          const float weight = height * (std::min<float>(sx + 1, columnEnd) - std::max<float>(sx, columnBegin));
          const std::uint8_t* bgra = source(sx, sy);
          for (int channel = 0; channel < 4; ++channel) sum[channel] += bgra[channel] * weight;
        }
      }
      // The pixel's full area, including any part beyond the bitmap, so that the picture's edges
      // fade out instead of staying solid.
      area = (columnEnd - columnBegin) * (rowEnd - rowBegin);
      if (area <= 0) continue;
      std::uint8_t* pixel =
          pixels.rgba.data() + (static_cast<std::size_t>(pixels.size.y - 1 - y) * pixels.size.x + x) * 4;
      const float alpha = sum[3] / area;
      const float rgba[4] = {sum[2] / area, sum[1] / area, sum[0] / area, alpha};
      for (int channel = 0; channel < 4; ++channel) {
        // Source over with premultiplied colours: an alpha of 255 replaces the pixel, and one of
        // 51 keeps four fifths of it under the new colour.
        pixel[channel] = std::clamp<float>(rgba[channel] + pixel[channel] * (1 - alpha / 255), 0, 255);
      }
    }
  }
}

}  // namespace

/// HarfBuzz places the glyphs and FreeType draws them.
struct Font::Face {
  explicit Face(const char* file) {
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, file, 0, &outlines) != 0) {
      // The destructor does not run when a constructor throws, so the library is released here.
      FT_Done_FreeType(library);
      throw std::runtime_error(std::string("the font ") + file + " cannot be opened");
    }
    hb_blob_t* blob = hb_blob_create_from_file(file);
    hb_face_t* face = hb_face_create(blob, 0);
    shaper = hb_font_create(face);
    // FreeType gives a font of pictures no units.
    emsPerUnit = 1.f / hb_face_get_upem(face);
    // The HarfBuzz font holds its own reference to the face, and the face to the blob, so both are
    // let go here and the data lives until `~Face`.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    // A font of pictures comes at a few sizes only, and is scaled from the first.
    hasPictures = FT_HAS_COLOR(outlines) && !FT_IS_SCALABLE(outlines) && outlines->num_fixed_sizes > 0 &&
                  FT_Select_Size(outlines, 0) == 0;
    if (hasPictures) pictureEm = outlines->size->metrics.y_ppem;
  }

  ~Face() {
    hb_font_destroy(shaper);
    FT_Done_FreeType(library);
  }

  FT_Library library = nullptr;
  FT_Face outlines = nullptr;
  hb_font_t* shaper = nullptr;
  float emsPerUnit = 0;
  bool hasPictures = false;
  float pictureEm = 0;  ///< In the pictures' pixels.
};

FontPtr Font::Load(const std::string& name) {
  for (const FontPtr& font : AllFonts()) {
    if (font->Name() == name) return font;
  }
  return nullptr;
}

Font::Font(std::string name, const char* file, float extraWeight)
    : _name(std::move(name)), _file(file), _extraWeight(extraWeight) {}

Font::~Font() = default;

const Font::Face& Font::Opened() const {
  if (!_face) _face = std::make_unique<Face>(_file);
  return *_face;
}

float Font::Thickening(FontStyle style) const {
  return _extraWeight + (style == FontStyle::Bold || style == FontStyle::BoldAndItalic ? kBoldThickening : 0);
}

bool Font::Has(char32_t character) const {
  hb_codepoint_t index = 0;
  return character >= U' ' && hb_font_get_nominal_glyph(Opened().shaper, character, &index);
}

// Looks in this font first and then through the list in order, so the earliest font that has the
// character wins. Each font tried is opened, and a character found nowhere opens them all.
const Font* Font::OrFallbackFor(char32_t character) const {
  if (character < U' ') return nullptr;
  if (Has(character)) return this;
  for (const FontPtr& font : AllFonts()) {
    if (font->Has(character)) return font.get();
  }
  return nullptr;
}

bool Font::HasColors() const { return Opened().hasPictures; }

Font::Mark Font::MissingMark(FontStyle style) {
  const Font& house = *House();
  const Face& face = house.Opened();
  return {&house, 0, hb_font_get_glyph_h_advance(face.shaper, 0) * face.emsPerUnit + house.Thickening(style)};
}

float Font::Advance(char32_t character, FontStyle style) const {
  float advance = 0;
  if (const Font* font = OrFallbackFor(character)) {
    for (const Shaped& glyph : font->Shape({&character, 1}, style)) advance += glyph.advance;
  }
  return advance;
}

std::vector<Font::Shaped> Font::Shape(std::u32string_view text, FontStyle style) const {
  const Face& face = Opened();
  const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
  hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(text.data()), text.size(), 0, -1);
  hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
  hb_buffer_set_language(buffer.get(), hb_language_from_string("und", -1));
  // This fills in what is still unset, such as the script, and leaves the direction alone. So
  // Hebrew and Arabic are also laid from left to right, in the order in which `text` has them.
  hb_buffer_guess_segment_properties(buffer.get());

  // Right-to-left text was broken into lines by adding up advances, so kerning must not change its width.
  const bool kerns = hb_script_get_horizontal_direction(hb_buffer_get_script(buffer.get())) != HB_DIRECTION_RTL;
  const hb_feature_t features[] = {{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
                                   {HB_TAG('k', 'e', 'r', 'n'), kerns, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END}};
  hb_shape(face.shaper, buffer.get(), features, std::size(features));

  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
  std::vector<Shaped> shaped;
  for (unsigned i = 0; i < count; ++i) {
    // Thickening widens glyphs that advance, and leaves combining marks at 0. In a font of 1000
    // units an advance of 600 is 0.6 em, and 0.63 in bold if the font has no extra weight.
    const float advance = places[i].x_advance * face.emsPerUnit;
    shaped.push_back({glyphs[i].codepoint, glyphs[i].cluster,
                      Vec2(places[i].x_offset, places[i].y_offset) * face.emsPerUnit,
                      advance > 0 ? advance + Thickening(style) : 0});
  }
  return shaped;
}

Rect Font::Bounds(const Glyph& glyph) {
  const Face& face = glyph.font->Opened();
  hb_glyph_extents_t ink{};
  // A glyph without ink, such as a space, gets an empty box.
  if (!hb_font_get_glyph_extents(face.shaper, glyph.index, &ink) || ink.width == 0) return {};
  const float growth = glyph.font->Thickening(glyph.style);
  // HarfBuzz gives the height as a negative number, down from the top: a top of 700 and a height
  // of -900 put the bottom at -200.
  const Rect ems = Rect::Between(Vec2(ink.x_bearing, ink.y_bearing + ink.height) * face.emsPerUnit - growth,
                                 Vec2(ink.x_bearing + ink.width, ink.y_bearing) * face.emsPerUnit + growth);
  return Affine{glyph.size, 0, glyph.size * Lean(glyph.style), glyph.size, glyph.position.x, glyph.position.y}.Bounds(
      ems);
}

Pixels Font::Paint(std::span<const Glyph> glyphs, float scale, float outline, const Rect& area) {
  Pixels pixels = Pixels::Filled(area.Size(), Color::Clear());
  for (const Glyph& glyph : glyphs) {
    const Face& face = glyph.font->Opened();
    if (face.hasPictures) {
      if (FT_Load_Glyph(face.outlines, glyph.index, FT_LOAD_COLOR) != 0) continue;
      const FT_GlyphSlot picture = face.outlines->glyph;
      if (picture->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) continue;
      const float zoom = glyph.size * scale / face.pictureEm;
      const Vec2 origin(glyph.position.x * scale - area.x, std::round(glyph.position.y * scale) - area.y);
      PaintPicture(picture->bitmap, origin + Vec2(picture->bitmap_left, picture->bitmap_top) * zoom, zoom, pixels);
      continue;
    }
    if (FT_Load_Glyph(face.outlines, glyph.index, FT_LOAD_NO_SCALE) != 0) continue;
    FT_Outline& shape = face.outlines->glyph->outline;

    // `zoom` is in 64ths of a pixel per font unit. Size 32 at scale 2 is 64 pixels an em, which
    // with 1000 units gives 4.096, so 500 units become 2048, or 32 pixels.
    const float pixelsPerEm = glyph.size * scale, zoom = pixelsPerEm * face.emsPerUnit * 64;
    const FT_Matrix toSubPixels{Fixed(zoom), Fixed(zoom * Lean(glyph.style)), 0, Fixed(zoom)};
    FT_Outline_Transform(&shape, &toSubPixels);
    const float thickening = glyph.font->Thickening(glyph.style) * pixelsPerEm;
    // FreeType keeps the lower left edges where they are and pushes the opposite ones out, so the
    // translation below lowers the glyph by half the thickening to share the growth between top
    // and bottom.
    if (thickening > 0) FT_Outline_Embolden(&shape, SubPixels(thickening));
    // A baseline on a whole pixel keeps the feet of the letters sharp.
    FT_Outline_Translate(&shape, SubPixels(glyph.position.x * scale - area.x),
                         SubPixels(std::round(glyph.position.y * scale) - area.y - thickening / 2));

    Fill(face.library, shape, pixels);
    // The stroke follows the thickened and moved shape, and its inner half falls on the white that
    // is already there.
    if (outline > 0) Stroke(face.library, shape, outline * scale, pixels);
  }
  return pixels;
}

}  // namespace zumi
