#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/media/rich_text.h"

namespace zumi {

/// Glyphs in their places, grouped by colour. The origin is the top left of the box they were arranged in.
struct TextBlock {
  struct Group {
    std::optional<Color> color;
    std::vector<Glyph> glyphs;
    bool hasOwnColors = false;  ///< Colour emoji: a tint would spoil them.
  };

  std::vector<Group> groups;
};

/// A text that has been shaped once, and can then be measured and arranged cheaply at any size. Lines end where the
/// Unicode line breaking rules allow, and a word wider than its box is split between letters.
class TextLayout {
 public:
  struct Box {
    Vec2 size{};
    bool wraps = true;
    bool splitsLongWords = true;  ///< Without it, a word wider than the box stands on a line of its own.
    float lineSpacing = 1;
    Vec2 alignment{};  ///< How much of the spare room goes to the left of the text, and above it.
    /// For text in the order it was typed: each paragraph is shown as the bidirectional algorithm orders it, and stands
    /// on the side where it begins. One with no letters stands where `alignment` puts it.
    bool reordersRightToLeft = false;
  };

  /// A place for a caret: before the character at `index`, as high as its line.
  struct Stop {
    std::size_t index;
    Rect place;
  };

  /// A line as it is drawn: its characters from left to right, and its edges from the left of the box.
  struct ShownLine {
    std::u32string text;
    float left, right;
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
  std::vector<ShownLine> Lines(float fontSize, const Box& box) const;
  /// Where in the text each line begins.
  std::vector<std::size_t> LineStarts(float fontSize, const Box& box) const;

 private:
  /// A letter with its marks, measured for a font size of 1.
  struct Cluster {
    char32_t character;
    std::size_t index;
    float size;
    float advance = 0;
    bool breaksBefore = false;
    std::size_t startsLineAt = index;  ///< Tags before it go with it to a new line.
    std::optional<Color> color;
    std::vector<Glyph> glyphs;
  };

  /// The clusters of a line from left to right.
  struct Slot {
    std::size_t cluster;
    bool isTurned = false;
  };

  struct Line {
    std::size_t begin, end;
    float width = 0;
    bool splitsWord = false;
    std::size_t inkEnd = end;  ///< Spaces from here on hang past the end of the line.
    float baseline = 0;        ///< Below the top of the text.
    float bottom = 0;
    float left = 0;
    std::vector<Slot> slots;
  };

  void AddRun(std::u32string_view text, std::size_t index, const Font& font, const TextSpan& span, float size);
  void AddMissing(std::size_t index, const TextSpan& span, float size);
  std::vector<Line> BreakLines(float fontSize, const Box& box) const;
  Line NextLine(std::size_t begin, float room, bool splitsLongWords) const;
  void AvoidLoneCharacter(Line& above, Line& last, float room) const;
  void Order(std::vector<Line>& paragraph, const Box& box) const;
  float WidthOf(std::size_t begin, std::size_t end) const;
  bool EndsParagraph(std::size_t end) const;

  std::u32string _text;
  std::vector<Cluster> _clusters;
};

}  // namespace zumi
