#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/describe.h"
#include "platform/media/pixels.h"

namespace zumi {

class Font;
using FontPtr = std::shared_ptr<const Font>;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
DESCRIBE_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)

/// One shape of a font, at a size and a place.
struct Glyph {
  const Font* font = nullptr;
  unsigned index = 0;
  FontStyle style = FontStyle::Normal;
  float size = 1;
  Vec2 position{};  ///< Of its origin on the baseline, y up.
};

/// One of the app's typefaces. Measurements are in ems and hold at every size. Main thread only.
class Font {
 public:
  /// All fonts share one line box, so that a label sits the same in every language.
  static constexpr float kAscent = 0.98f;
  static constexpr float kDescent = 0.27f;

  struct Shaped {
    unsigned index;
    std::size_t character;  ///< A letter and its marks share the letter's.
    Vec2 offset;
    float advance;
  };

  /// A glyph that stands for itself.
  struct Mark {
    const Font* font;
    unsigned index;
    float advance;
  };

  /// "House", "Cyrillic", "Hebrew", "Thai", "Arabic", "Japanese", "Chinese" or "Emoji"; null for any other name.
  static FontPtr Load(const std::string& name);
  static FontPtr House() { return Load("House"); }

  Font(std::string name, const char* file, float extraWeight);
  ~Font();

  const std::string& Name() const { return _name; }
  bool Has(char32_t character) const;
  /// Its glyphs are pictures in colour, which a tint would spoil.
  bool HasColors() const;
  /// What is drawn for a character that no font has: a box, so that nothing typed is ever invisible.
  static Mark MissingMark(FontStyle style);
  /// This font if it has the character, else the first that does, else null.
  const Font* OrFallbackFor(char32_t character) const;

  /// How far a character moves the pen, in whichever font has it; 0 when none does.
  float Advance(char32_t character, FontStyle style) const;
  /// The glyphs of `text` from left to right, whatever its script.
  std::vector<Shaped> Shape(std::u32string_view text, FontStyle style) const;

  /// A rectangle that contains the glyph's ink; empty for a space.
  static Rect Bounds(const Glyph& glyph);
  /// White glyphs, grown by `outline` units, at `scale` pixels a unit; colour glyphs in their colours, or as white
  /// shapes when outlined. `area` is in those pixels, y up.
  static Pixels Paint(std::span<const Glyph> glyphs, float scale, float outline, const Rect& area);

 private:
  struct Face;

  const Face& Opened() const;
  float Thickening(FontStyle style) const;

  std::string _name;
  const char* _file;
  float _extraWeight;
  mutable std::unique_ptr<Face> _face;
};

}  // namespace zumi
