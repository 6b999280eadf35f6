/*
 * Splits marked-up text into spans, each with the look that the tags open at that point give it.
 * The parser goes from one `<` to the next and tries what follows on a copy of the open tags. If
 * it is a tag, the text before it becomes a span with the old look, and the copy takes over.
 * Otherwise the characters stay in the text.
 */
#include "platform/media/rich_text.h"

#include <map>

#include "platform/core/codec.h"
#include "platform/core/text.h"

namespace zumi {
namespace {

constexpr float kLargestSize = 1000;
constexpr std::size_t kLongestTag = 32;

std::optional<Color> ColorOf(const std::string& value) {
  static const std::map<std::string, unsigned> named = {
      {"black", 0x000000}, {"white", 0xFFFFFF},  {"grey", 0x808080},   {"red", 0xFF0000},
      {"green", 0x008000}, {"blue", 0x0000FF},   {"yellow", 0xFFFF00}, {"orange", 0xFFA500},
      {"brown", 0xA52A2A}, {"purple", 0x800080}, {"cyan", 0x00FFFF},   {"magenta", 0xFF00FF}};
  const auto found = named.find(value);
  return found != named.end() ? Color::FromHex(found->second) : ParseColor(value);
}

/// The tags that are open at a point of the text.
class OpenTags {
 public:
  /// False if `tag`, given without its angle brackets, is not one of ours.
  bool Apply(std::string_view tag) {
    const std::string text = Text::ToLower(Text::Replace(tag, "\"", ""));
    // Each kind of tag has its own count or stack, so tags may overlap: `<b><i></b></i>` closes
    // both.
    if (text == "b") return ++_bold;
    if (text == "i") return ++_italic;
    if (text == "/b") return _bold > 0 && _bold--;
    if (text == "/i") return _italic > 0 && _italic--;
    if (text == "/color") return Pop(_colors);
    if (text == "/size") return Pop(_sizes);
    if (text.starts_with("color=")) return Push(_colors, ColorOf(text.substr(6)));
    if (!text.starts_with("size=")) return false;
    const std::optional<float> size = Text::ToFloat(text.substr(5));
    // An empty optional compares as less than any number, so a size that could not be read fails
    // the first test.
    return size > 0.f && size <= kLargestSize && Push(_sizes, size);
  }

  TextSpan Span(std::string_view text, FontStyle style) const {
    const auto added = _bold ? (_italic ? FontStyle::BoldAndItalic : FontStyle::Bold)
                             : (_italic ? FontStyle::Italic : FontStyle::Normal);
    // The label's style bits are kept, so closing a tag never takes away what the label itself
    // asked for.
    return {Text::DecodeUtf8(text), static_cast<FontStyle>(static_cast<int>(style) | static_cast<int>(added)),
            Top(_colors), Top(_sizes)};
  }

 private:
  template <class T>
  static bool Push(std::vector<T>& stack, const std::optional<T>& value) {
    if (value) stack.push_back(*value);
    return value.has_value();
  }
  template <class T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }
  template <class T>
  static std::optional<T> Top(const std::vector<T>& stack) {
    return stack.empty() ? std::nullopt : std::optional(stack.back());
  }

  int _bold = 0;
  int _italic = 0;
  std::vector<Color> _colors;
  std::vector<float> _sizes;
};

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, FontStyle style) {
  std::vector<TextSpan> spans;
  OpenTags open;
  std::size_t start = 0;
  for (std::size_t at = text.find('<'); at != text.npos; at = text.find('<', at + 1)) {
    // Counted from the `<`: for `<b>` it is 2, so the tag is the 1 character after the bracket,
    // and the text goes on 3 further.
    const std::size_t length = text.substr(at, kLongestTag).find('>');
    OpenTags next = open;
    // The search resumes one character on, so in `<<b>` the first bracket stays text and the
    // second still opens a tag.
    if (length == text.npos || !next.Apply(text.substr(at + 1, length - 1))) continue;
    spans.push_back(open.Span(text.substr(start, at - start), style));
    open = std::move(next);
    start = at + length + 1;
  }
  // Added even when empty, so the result has at least one span.
  spans.push_back(open.Span(text.substr(start), style));
  return spans;
}

}  // namespace zumi
