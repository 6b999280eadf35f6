/*
 * Shapes the spans once into clusters measured at font size 1, then breaks, orders and places them
 * for whatever size is asked. Every public query starts from `BreakLines`, which gathers a
 * paragraph from `NextLine`, mends a lone last character, has `Order` fill the slots, and only
 * then turns widths into units and sets baselines. Two numberings run side by side: lines and
 * slots count clusters, while `index` and the results for callers count characters of `_text`.
 */
#include "platform/media/text_layout.h"

#include <limits>

#include "platform/media/letters.h"

namespace zumi {
namespace {

// In units: a box sized from a measurement must hold its text despite rounding.
constexpr float kSlack = 0.05f;

/// Joiners and variation selectors belong to the run of the letter before them.
bool IsFormat(char32_t c) { return c >= U' ' && c <= 0x10FFFF && IsInvisible(c) && c != 0x7F; }

/// Counts a letter or digit by itself, or one with its punctuation, such as "か？".
bool IsLone(std::u32string_view line) {
  return std::ranges::count_if(line, [](char32_t c) { return IsLetter(c) || (c >= U'0' && c <= U'9'); }) == 1;
}

}  // namespace

TextLayout::TextLayout(const std::vector<TextSpan>& spans, const Font& font, float fontSize) {
  // The whole text is joined first, because `AddMissing` reads from it by an index that counts
  // across spans.
  for (const TextSpan& span : spans) _text += span.text;
  std::size_t offset = 0;
  for (const TextSpan& span : spans) {
    const std::u32string_view text = span.text;
    // A tag of 40 in a label of 20 gives 2, and stays twice the label's size whatever size is set
    // later.
    const float size = span.size && fontSize > 0 ? *span.size / fontSize : 1;
    for (std::size_t begin = 0, end; begin < text.size(); begin = end) {
      const char32_t character = text[begin];
      end = begin + 1;
      if (character == U'\n') {
        _clusters.push_back({character, offset + begin, size});
      } else if (character == U'\t') {
        // A tab is shaped as one space but keeps its own index, so `_text` still has the tab.
        AddRun(U" ", offset + begin, font, span, size);
      } else if (IsInvisible(character)) {
        continue;
      } else if (const Font* runFont = font.OrFallbackFor(character)) {
        while (end < text.size() && (IsFormat(text[end]) || font.OrFallbackFor(text[end]) == runFont)) ++end;
        AddRun(text.substr(begin, end - begin), offset + begin, *runFont, span, size);
      } else {
        AddMissing(offset + begin, span, size);
      }
    }
    offset += text.size();
  }

  const std::vector<bool> breaks = LineBreakOpportunities(_text);
  for (std::size_t i = 1; i < _clusters.size(); ++i) {
    Cluster& cluster = _clusters[i];
    // Characters without a cluster may lie between two clusters, and the break may be allowed at
    // one of them. With clusters at 4 and 7 and a break allowed at 5, the second cluster breaks
    // before itself and its line starts at 5.
    for (std::size_t at = _clusters[i - 1].index + 1; at <= cluster.index && !cluster.breaksBefore; ++at) {
      cluster.breaksBefore = breaks[at];
      cluster.startsLineAt = at;
    }
    if (!cluster.breaksBefore) cluster.startsLineAt = cluster.index;
  }
}

void TextLayout::AddRun(std::u32string_view text, std::size_t index, const Font& font, const TextSpan& span,
                        float size) {
  std::size_t character = text.npos;
  for (const Font::Shaped& shaped : font.Shape(text, span.style)) {
    // Glyphs that come from the same character share a cluster. The first glyph always opens one,
    // since no character has the index `npos`, so `back()` below is this run's own.
    if (std::exchange(character, shaped.character) != shaped.character) {
      _clusters.push_back(
          {.character = text[character], .index = index + character, .size = size, .color = span.color});
    }
    Cluster& cluster = _clusters.back();
    // Each glyph is placed after the advances already in its cluster, not from the start of the
    // run.
    cluster.glyphs.push_back({&font, shaped.index, span.style, size, Vec2(cluster.advance, 0) + shaped.offset * size});
    cluster.advance += shaped.advance * size;
  }
}

void TextLayout::AddMissing(std::size_t index, const TextSpan& span, float size) {
  const Font::Mark mark = Font::MissingMark(span.style);
  _clusters.push_back({.character = _text[index],
                       .index = index,
                       .size = size,
                       .advance = mark.advance * size,
                       .color = span.color,
                       .glyphs = {{mark.font, mark.index, span.style, size}}});
}

bool TextLayout::EndsParagraph(std::size_t end) const {
  return end == _clusters.size() || _clusters[end].character == U'\n';
}

float TextLayout::WidthOf(std::size_t begin, std::size_t end) const {
  while (end > begin && IsSpace(_clusters[end - 1].character)) --end;
  float width = 0;
  for (std::size_t i = begin; i < end; ++i) width += _clusters[i].advance;
  return width;
}

// Fills a line greedily and remembers the last allowed break. `width` leaves out spaces that no
// letter follows yet. With advances of 1 and room for 4, "ab cd" notes a break before "c" with
// width 2; "d" brings the pen to 5, so the line is "ab " and the next begins at "c".
TextLayout::Line TextLayout::NextLine(std::size_t begin, float room, bool splitsLongWords) const {
  std::optional<Line> atBreak;
  float pen = 0, width = 0;
  std::size_t at = begin;
  for (; !EndsParagraph(at); ++at) {
    pen += _clusters[at].advance;
    if (IsSpace(_clusters[at].character)) continue;
    // No break is taken until something with width stands on the line, so each line moves past its
    // `begin` and the loop in `BreakLines` ends.
    if (width > 0) {
      if (_clusters[at].breaksBefore) atBreak = Line{begin, at, width};
      if (pen > room && (atBreak || splitsLongWords)) {
        return atBreak.value_or(Line{begin, at, width, true});
      }
    }
    width = pen;
  }
  return {begin, at, width};
}

// Moves the end of the line above down to join a last line of one letter or digit. It tries the
// nearest allowed break that leaves something above, and changes nothing if the longer last line
// would not fit.
void TextLayout::AvoidLoneCharacter(Line& above, Line& last, float room) const {
  std::u32string characters;
  for (std::size_t i = last.begin; i < last.end; ++i) characters += _clusters[i].character;
  if (!IsLone(characters)) return;
  for (std::size_t at = above.end; --at > above.begin;) {
    if (!_clusters[at].breaksBefore || IsSpace(_clusters[at].character)) continue;
    const float width = WidthOf(at, last.end);
    if (width > room) return;
    above = {above.begin, at, WidthOf(above.begin, at)};
    last = {at, last.end, width};
    return;
  }
}

std::vector<TextLayout::Line> TextLayout::BreakLines(float fontSize, const Box& box) const {
  // Clusters are measured at size 1, so the box is divided by the font size instead of scaling
  // each advance.
  const float room = box.wraps ? (box.size.x + kSlack) / fontSize : std::numeric_limits<float>::infinity();
  std::vector<Line> lines;
  std::vector<Line> paragraph;
  // The `<=` gives an empty text one line, and a text that ends in a newline an empty last one.
  // Callers rely on this when they use `lines.back()`.
  for (std::size_t begin = 0; begin <= _clusters.size();) {
    paragraph.push_back(NextLine(begin, room, box.splitsLongWords));
    if (!EndsParagraph(paragraph.back().end)) {
      begin = paragraph.back().end;
      continue;
    }
    begin = paragraph.back().end + 1;
    if (paragraph.size() > 1) AvoidLoneCharacter(paragraph.end()[-2], paragraph.back(), room);
    Order(paragraph, box);
    for (Line& line : paragraph) lines.push_back(std::move(line));
    paragraph.clear();
  }

  for (std::size_t l = 0; l < lines.size(); ++l) {
    Line& line = lines[l];
    // An empty line is as high as untagged text; any other takes its largest tag size, even if
    // that is below 1.
    float tallest = line.begin == line.end ? 1 : 0;
    for (std::size_t i = line.begin; i < line.end; ++i) tallest = std::max(tallest, _clusters[i].size);
    line.width *= fontSize;
    // Until here `left` is a fraction of the spare room: 0.5 in a box of 100 with a line of 60
    // becomes 20.
    line.left *= box.size.x - line.width;
    line.baseline = Font::kAscent * tallest * fontSize;
    if (l > 0) {
      const Line& above = lines[l - 1];
      // Spacing scales the distance between baselines, not the first line's place. A descent of 4
      // above and an ascent of 16 here, at spacing 1.5, put them 30 apart.
      line.baseline = above.baseline + (above.bottom - above.baseline + line.baseline) * box.lineSpacing;
    }
    line.bottom = line.baseline + Font::kDescent * tallest * fontSize;
  }
  return lines;
}

void TextLayout::Order(std::vector<Line>& paragraph, const Box& box) const {
  for (Line& line : paragraph) {
    line.left = box.alignment.x;
    for (line.inkEnd = line.end; line.inkEnd > line.begin && IsSpace(_clusters[line.inkEnd - 1].character);) {
      --line.inkEnd;
    }
    for (std::size_t i = line.begin; i < line.end; ++i) line.slots.push_back({i});
  }
  if (!box.reordersRightToLeft) return;

  // Spaces typed at the end stand where the next letter will.
  Line& last = paragraph.back();
  // Trailing spaces on the last line count as ink here, so they take up width and get slots that
  // are drawn and can hold a caret.
  last.inkEnd = last.end;
  last.width = WidthOf(last.begin, last.end);
  for (std::size_t i = last.end; i > last.begin && IsSpace(_clusters[i - 1].character); --i) {
    last.width += _clusters[i - 1].advance;
  }

  const std::size_t first = paragraph.front().begin;
  std::u32string characters;
  for (std::size_t i = first; i < last.end; ++i) characters += _clusters[i].character;
  std::vector<std::size_t> starts;
  for (const Line& line : paragraph) starts.push_back(line.begin - first);
  // The paragraph is ordered as a whole, since its direction holds for all its lines. Indexes go
  // in and come back relative to its first cluster.
  const DisplayOrder order = InDisplayOrder(characters, starts, box.alignment.x > 0.5f);
  for (std::size_t l = 0; l < paragraph.size(); ++l) {
    Line& line = paragraph[l];
    line.slots.clear();
    for (const auto& [index, isTurned] : order.lines[l]) line.slots.push_back({first + index, isTurned});
    // Centred text stays centred; otherwise the text's direction overrides the alignment given.
    if (order.hasStrongCharacter && box.alignment.x != 0.5f) line.left = order.isRightToLeft ? 1 : 0;
  }
}

Vec2 TextLayout::Measure(float fontSize, const Box& box) const {
  Vec2 size{};
  for (const Line& line : BreakLines(fontSize, box)) size = {std::max(size.x, line.width), line.bottom};
  return size;
}

int TextLayout::BestFit(int smallest, int largest, const Box& box) const {
  // The first pass refuses any size that splits a word; the second allows it, and runs only if no
  // size passed the first.
  for (const bool maySplitWords : {false, true}) {
    const auto fits = [&](const Line& line) {
      return line.width <= box.size.x + kSlack && line.bottom <= box.size.y + kSlack &&
             (maySplitWords || !line.splitsWord);
    };
    std::optional<int> best;
    // A binary search, which takes it that smaller text fits wherever larger text does. From 10 to
    // 40 it tries 25, then 33 if that fits or 17 if not. It starts at 1 or more because
    // `BreakLines` divides by the size.
    for (int low = std::max(1, smallest), high = largest; low <= high;) {
      const int size = (low + high) / 2;
      if (std::ranges::all_of(BreakLines(size, box), fits)) {
        best = size;
        low = size + 1;
      } else {
        high = size - 1;
      }
    }
    if (best) return *best;
  }
  return std::min(smallest, largest);
}

TextBlock TextLayout::Arrange(float fontSize, const Box& box) const {
  const std::vector<Line> lines = BreakLines(fontSize, box);
  // Positions grow upwards from the box's top left, so what lies below it is negative. Text taller
  // than the box makes this negative and spills over the top by its share.
  const float top = (box.size.y - lines.back().bottom) * box.alignment.y;
  TextBlock block;
  for (const Line& line : lines) {
    Vec2 pen(line.left, -top - line.baseline);
    for (const Slot& slot : line.slots) {
      const Cluster& cluster = _clusters[slot.cluster];
      // Skips rather than stops: in a reordered line, hanging spaces need not be the last slots.
      if (slot.cluster >= line.inkEnd) continue;
      for (Glyph glyph : cluster.glyphs) {
        const bool hasOwnColors = glyph.font->HasColors();
        // A tag's colour is dropped for colour glyphs, so they all share one group.
        const std::optional<Color> color = hasOwnColors ? std::nullopt : cluster.color;
        auto group = std::ranges::find_if(block.groups, [&](const TextBlock::Group& group) {
          return group.color == color && group.hasOwnColors == hasOwnColors;
        });
        if (group == block.groups.end()) group = block.groups.insert(group, {color, {}, hasOwnColors});
        glyph.size *= fontSize;
        glyph.position = pen + glyph.position * fontSize;
        group->glyphs.push_back(glyph);
      }
      pen.x += cluster.advance * fontSize;
    }
  }
  return block;
}

std::vector<TextLayout::Stop> TextLayout::Stops(float fontSize, const Box& box) const {
  const std::vector<Line> lines = BreakLines(fontSize, box);
  const float top = (box.size.y - lines.back().bottom) * box.alignment.y;
  std::vector<Stop> stops;
  for (const Line& line : lines) {
    Rect place{line.left, -top - line.bottom, 0, (Font::kAscent + Font::kDescent) * fontSize};
    // After the last letter: on the side it reads towards.
    Rect end = place;
    for (const Slot& slot : line.slots) {
      if (slot.cluster >= line.inkEnd) continue;
      const Rect left = place;
      place.x += _clusters[slot.cluster].advance * fontSize;
      // A turned cluster reads from right to left, so the caret before it stands on its right: at
      // 30 with an advance of 10, the stop is at 40, not 30.
      stops.push_back({_clusters[slot.cluster].index, slot.isTurned ? place : left});
      if (slot.cluster + 1 == line.inkEnd) end = slot.isTurned ? left : place;
    }
    // Hanging spaces have no room of their own, so their carets share the line's end.
    for (std::size_t i = line.inkEnd; i < line.end; ++i) stops.push_back({_clusters[i].index, end});
    // The end of a wrapped line is the start of the next.
    if (EndsParagraph(line.end)) {
      stops.push_back({line.end < _clusters.size() ? _clusters[line.end].index : _text.size(), end});
    }
  }
  // Slots were visited from left to right, which is not the order of the text in a reordered line.
  std::ranges::stable_sort(stops, {}, &Stop::index);
  return stops;
}

std::vector<TextLayout::ShownLine> TextLayout::Lines(float fontSize, const Box& box) const {
  std::vector<ShownLine> shown;
  for (const Line& line : BreakLines(fontSize, box)) {
    ShownLine& drawn = shown.emplace_back(ShownLine{U"", line.left, line.left + line.width});
    for (const Slot& slot : line.slots) {
      if (slot.cluster >= line.inkEnd) continue;
      // Runs up to the next cluster, so marks and characters that were given no cluster come along
      // with the one before them.
      const std::size_t end = slot.cluster + 1 < _clusters.size() ? _clusters[slot.cluster + 1].index : _text.size();
      drawn.text +=
          std::u32string_view(_text).substr(_clusters[slot.cluster].index, end - _clusters[slot.cluster].index);
    }
  }
  return shown;
}

std::vector<std::size_t> TextLayout::LineStarts(float fontSize, const Box& box) const {
  std::vector<std::size_t> starts;
  for (const Line& line : BreakLines(fontSize, box)) {
    if (starts.empty()) {
      // Characters without a cluster may come before the first one, so the first line starts at 0
      // rather than at its cluster's index.
      starts.push_back(0);
    } else {
      starts.push_back(line.begin < _clusters.size() ? _clusters[line.begin].startsLineAt : _text.size());
    }
  }
  return starts;
}

}  // namespace zumi
