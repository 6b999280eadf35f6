#include "platform/media/text_layout.h"

#include <limits>

#include "platform/media/letters.h"

namespace zumi {
namespace {

constexpr char32_t kZeroWidthSpace = 0x200B;

// In units: a box sized from a measurement must hold its text despite rounding.
constexpr float kSlack = 0.05f;

bool IsOneOf(char32_t c, std::u32string_view set) { return set.find(c) != set.npos; }
bool IsSpace(char32_t c) { return c == U' ' || c == U'\u3000' || c == kZeroWidthSpace; }
bool IsHebrew(char32_t c) { return c >= 0x0590 && c <= 0x05FF; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
bool IsIdeographic(char32_t c) { return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFFEF); }

/// Whether two neighbours must stay on one line even when a word has to be split.
bool ClingTogether(char32_t before, char32_t after) {
  return IsOneOf(before, U"(（「『【《“เแโใไั") ||
         IsOneOf(after, U",.!?:;)…、。，．！？：；）」』】》”ーっゃゅょッャュョァィゥェォะาำๆฯ");
}

bool IsWordBoundary(char32_t before, char32_t after) {
  if (IsSpace(before)) return true;
  return !ClingTogether(before, after) && (before == U'-' || IsIdeographic(before) || IsIdeographic(after));
}

}  // namespace

TextLayout::TextLayout(const std::vector<TextSpan>& spans, const Font& font, float fontSize) {
  for (const TextSpan& span : spans) {
    const std::u32string_view text = span.text;
    const float size = span.size && fontSize > 0 ? *span.size / fontSize : 1;
    for (std::size_t begin = 0, end; begin < text.size(); begin = end) {
      const Font* runFont = font.OrFallbackFor(text[begin]);
      end = begin + 1;
      if (runFont) {
        while (end < text.size() && font.OrFallbackFor(text[end]) == runFont) ++end;
        AddRun(text.substr(begin, end - begin), _length + begin, *runFont, span, size);
      } else if (text[begin] == U'\n' || text[begin] == kZeroWidthSpace) {
        _clusters.push_back({text[begin], _length + begin, size});
      } else if (text[begin] == U'\t') {
        AddRun(U" ", _length + begin, font, span, size);
      }
    }
    _length += text.size();
  }
}

void TextLayout::AddRun(std::u32string_view text, std::size_t index, const Font& font, const TextSpan& span,
                        float size) {
  std::size_t character = text.npos;
  for (const Font::Shaped& shaped : font.Shape(text, span.style)) {
    if (std::exchange(character, shaped.character) != shaped.character) {
      _clusters.push_back(
          {.character = text[character], .index = index + character, .size = size, .color = span.color});
    }
    Cluster& cluster = _clusters.back();
    cluster.glyphs.push_back({&font, shaped.index, span.style, size, Vec2(cluster.advance, 0) + shaped.offset * size});
    cluster.advance += shaped.advance * size;
  }
}

TextLayout::Line TextLayout::NextLine(std::size_t begin, float room) const {
  std::optional<Line> atWord, atLetter;
  float pen = 0, width = 0;
  std::size_t at = begin;
  for (; at < _clusters.size() && _clusters[at].character != U'\n'; ++at) {
    const char32_t character = _clusters[at].character;
    pen += _clusters[at].advance;
    if (IsSpace(character)) continue;
    if (width > 0) {
      const char32_t before = _clusters[at - 1].character;
      // Thai has no spaces between its words, so a break inside a phrase is no reason to shrink it.
      const Line here{.begin = begin, .end = at, .width = width, .splitsWord = !IsThai(character)};
      if (IsWordBoundary(before, character)) atWord = Line{begin, at, width};
      if (!ClingTogether(before, character)) atLetter = here;
      if (pen > room) return atWord.value_or(atLetter.value_or(here));
    }
    width = pen;
  }
  return {begin, at, width};
}

std::vector<TextLayout::Line> TextLayout::BreakLines(float fontSize, const Box& box) const {
  const float room = box.wraps ? (box.size.x + kSlack) / fontSize : std::numeric_limits<float>::infinity();
  std::vector<Line> lines;
  for (std::size_t begin = 0; begin <= _clusters.size();) {
    Line line = NextLine(begin, room);
    float tallest = line.begin == line.end ? 1 : 0;
    for (std::size_t i = line.begin; i < line.end; ++i) tallest = std::max(tallest, _clusters[i].size);

    line.width *= fontSize;
    line.baseline = Font::kAscent * tallest * fontSize;
    if (!lines.empty()) {
      const Line& above = lines.back();
      line.baseline = above.baseline + (above.bottom - above.baseline + line.baseline) * box.lineSpacing;
    }
    line.bottom = line.baseline + Font::kDescent * tallest * fontSize;
    lines.push_back(line);

    const bool wasWrapped = line.end < _clusters.size() && _clusters[line.end].character != U'\n';
    begin = wasWrapped ? line.end : line.end + 1;
  }
  return lines;
}

Vec2 TextLayout::Measure(float fontSize, const Box& box) const {
  Vec2 size{};
  for (const Line& line : BreakLines(fontSize, box)) size = {std::max(size.x, line.width), line.bottom};
  return size;
}

int TextLayout::BestFit(int smallest, int largest, const Box& box) const {
  for (const bool maySplitWords : {false, true}) {
    const auto fits = [&](const Line& line) {
      return line.width <= box.size.x + kSlack && line.bottom <= box.size.y + kSlack &&
             (maySplitWords || !line.splitsWord);
    };
    std::optional<int> best;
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
  const float top = (box.size.y - lines.back().bottom) * box.alignment.y;
  TextBlock block;
  for (const Line& line : lines) {
    Vec2 pen((box.size.x - line.width) * box.alignment.x, -top - line.baseline);
    for (const Slot& slot : Slots(line, box)) {
      const Cluster& cluster = _clusters[slot.cluster];
      auto group = std::ranges::find(block.groups, cluster.color, &TextBlock::Group::color);
      if (group == block.groups.end()) group = block.groups.insert(group, {cluster.color});
      for (Glyph glyph : cluster.glyphs) {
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
    Rect place{(box.size.x - line.width) * box.alignment.x, -top - line.bottom, 0,
               (Font::kAscent + Font::kDescent) * fontSize};
    Stop end{line.end < _clusters.size() ? _clusters[line.end].index : _length, place};
    for (const Slot& slot : Slots(line, box)) {
      const Rect left = place;
      place.x += _clusters[slot.cluster].advance * fontSize;
      stops.push_back({_clusters[slot.cluster].index, slot.isTurned ? place : left});
      if (slot.cluster + 1 == line.end) end.place = slot.isTurned ? left : place;
    }
    // The end of a wrapped line is the start of the next.
    if (line.end == _clusters.size() || _clusters[line.end].character == U'\n') stops.push_back(end);
  }
  std::ranges::sort(stops, {}, &Stop::index);
  return stops;
}

std::vector<TextLayout::Slot> TextLayout::Slots(const Line& line, const Box& box) const {
  std::vector<Slot> slots;
  for (std::size_t i = line.begin; i < line.end; ++i) slots.push_back({i});
  if (!box.reordersRightToLeft) return slots;

  const auto is = [&](auto test) {
    return [=, this](const Slot& slot) { return test(_clusters[slot.cluster].character); };
  };
  const auto isOtherLetter = is([](char32_t c) { return IsLetter(c) && !IsHebrew(c); });
  if (std::ranges::find_if(slots, is(IsHebrew)) < std::ranges::find_if(slots, isOtherLetter)) {
    // A line that begins in Hebrew runs from the right as a whole; its numbers and foreign words keep their direction.
    const auto readsForward = [&](const Slot& slot) { return isOtherLetter(slot) || is(IsDigit)(slot); };
    for (Slot& slot : slots) slot.isTurned = true;
    for (auto run = slots.begin(); (run = std::find_if(run, slots.end(), readsForward)) != slots.end();) {
      const auto nextHebrew = std::find_if(run, slots.end(), is(IsHebrew));
      const auto last = std::find_if(std::reverse_iterator(nextHebrew), slots.rend(), readsForward).base();
      std::reverse(run, last);
      while (run != last) (run++)->isTurned = false;
    }
    std::ranges::reverse(slots);
    return slots;
  }
  for (auto run = slots.begin(); (run = std::find_if(run, slots.end(), is(IsHebrew))) != slots.end();) {
    const auto end = std::find_if(run, slots.end(), isOtherLetter);
    const auto last =
        end == slots.end() ? end : std::find_if(std::reverse_iterator(end), slots.rend(), is(IsHebrew)).base();
    std::reverse(run, last);
    while (run != last) {
      const auto numberEnd = std::find_if_not(run, last, is(IsDigit));
      std::reverse(run, numberEnd);
      run = numberEnd;
      if (run != last) (run++)->isTurned = true;
    }
  }
  return slots;
}

}  // namespace zumi
