#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/media/font.h"
#include "platform/ui/alignment.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_source.h"

namespace zumi {

/// Text in a node's rectangle, laid out from left to right exactly as given. What does not fit runs over the edges.
class Label : public Graphic, public LayoutSource {
 public:
  Label();
  ~Label() override;

  const std::string& Text() const { return _text; }
  void SetText(std::string text) { Change(_text, std::move(text)); }

  /// The house font unless another was set. Characters that it lacks come from the other fonts.
  FontPtr GetFont() const { return _font ? _font : Font::House(); }
  void SetFont(FontPtr font) { Change(_font, std::move(font)); }
  FontStyle Style() const { return _style; }
  void SetStyle(FontStyle style) { Change(_style, style); }
  int FontSize() const { return _size; }
  void SetFontSize(int size) { Change(_size, size); }

  Alignment GetAlignment() const { return _alignment; }
  void SetAlignment(Alignment alignment) { Change(_alignment, alignment); }
  bool Wraps() const { return _wrap; }
  void SetWrap(bool wraps) { Change(_wrap, wraps); }
  void SetLineSpacing(float factor) { Change(_lineSpacing, factor); }
  void SetRichText(bool readsTags) { Change(_richText, readsTags); }
  /// For text that is being typed, and so cannot have been reordered.
  void SetReordersRightToLeft(bool reorders) { Change(_reordersRightToLeft, reorders); }
  void SetOutline(float width, Color color);

  /// With best fit the text is as large as the rectangle allows, from `minSize` up to `maxSize` (0: the font size).
  bool IsBestFit() const { return _bestFit; }
  void SetBestFit(bool isOn) { Change(_bestFit, isOn); }
  void SetBestFitRange(int minSize, int maxSize);
  /// The size that the text is drawn at.
  int ShownFontSize() const;

  /// At the font size: the width without wrapping, and the height at the node's present width.
  float PreferredWidth() const;
  float PreferredHeight() const;
  /// How far a character moves the pen at `size` in this label's font and style; 0 when no font has it.
  float Advance(char32_t character, int size) const { return GetFont()->Advance(character, _style) * size; }

  /// A line as it is drawn: its characters from left to right, and its edges in the node's own space.
  struct ShownLine {
    std::string text;
    float left, right;
  };
  std::vector<ShownLine> ShownLines() const;

  /// Where a caret stands before a character, and the character nearest to a point; in the node's own space.
  Rect CaretBefore(std::size_t index) const;
  std::size_t IndexNearest(Vec2 point) const;

  float PreferredSize(Axis axis) override { return axis == Axis::Horizontal ? PreferredWidth() : PreferredHeight(); }
  void Draw(DrawList& list, Color color) override;

 private:
  struct Prepared;

  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    Invalidate();
  }
  void Invalidate();
  Prepared& Prepare() const;

  std::string _text;
  FontPtr _font;
  FontStyle _style = FontStyle::Normal;
  int _size = 48;
  Alignment _alignment = Alignment::MiddleCenter;
  bool _wrap = true;
  bool _bestFit = false;
  int _minSize = 10;
  int _maxSize = 0;
  float _lineSpacing = 1;
  bool _richText = true;
  float _outlineWidth = 0;
  Color _outlineColor = Color::Black();

  bool _reordersRightToLeft = false;
  mutable std::unique_ptr<Prepared> _prepared;

  DESCRIBE(Label, Graphic, _text, _font, _style, _size, _alignment, _wrap, _bestFit, _minSize, _maxSize, _lineSpacing,
           _richText, _outlineWidth, _outlineColor)
};

}  // namespace zumi
