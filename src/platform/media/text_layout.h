#pragma once

#include <optional>
#include <vector>

#include "platform/media/rich_text.h"

namespace zumi {

/// Glyphs in their places, grouped by colour. The origin is the top left of the box they were arranged in.
struct TextBlock {
  struct Group {
    std::optional<Color> color;
    std::vector<Glyph> glyphs;
  };

  std::vector<Group> groups;
};

/// A text that has been shaped once, and can then be measured and arranged cheaply at any size.
class TextLayout {
 public:
  struct Box {
    Vec2 size{};
    bool wraps = true;
    float lineSpacing = 1;
    Vec2 alignment{};                  ///< How much of the spare room goes to the left of the text, and above it.
    bool reordersRightToLeft = false;  ///< For text in the order it was typed: Hebrew runs are turned round.
  };

  /// A place for a caret: before the character at `index`, as high as its line.
  struct Stop {
    std::size_t index;
    Rect place;
  };

  /// Sizes given by tags stay in proportion to `fontSize` when the text is set at another size.
  TextLayout(const std::vector<TextSpan>& spans, const Font& font, float fontSize);

  /// The widest line and the height of all lines.
  Vec2 Measure(float fontSize, const Box& box) const;
  /// The largest size at which the text stays in the box, if possible with no word split; else `smallest`.
  int BestFit(int smallest, int largest, const Box& box) const;
  TextBlock Arrange(float fontSize, const Box& box) const;
  /// In the order of the text, the end of each line included.
  std::vector<Stop> Stops(float fontSize, const Box& box) const;

 private:
  /// A letter with its marks, measured for a font size of 1.
  struct Cluster {
    char32_t character;
    std::size_t index;
    float size;
    float advance = 0;
    std::optional<Color> color;
    std::vector<Glyph> glyphs;
  };

  struct Line {
    std::size_t begin, end;
    float width = 0;
    float baseline = 0;  ///< Below the top of the text.
    float bottom = 0;
    bool splitsWord = false;
  };

  /// The clusters of a line from left to right.
  struct Slot {
    std::size_t cluster;
    bool isTurned = false;
  };

  std::vector<Slot> Slots(const Line& line, const Box& box) const;
  void AddRun(std::u32string_view text, std::size_t index, const Font& font, const TextSpan& span, float size);
  std::vector<Line> BreakLines(float fontSize, const Box& box) const;
  Line NextLine(std::size_t begin, float room) const;

  std::vector<Cluster> _clusters;
  std::size_t _length = 0;
};

}  // namespace zumi
