/*
 * Trades each tag for one code point, so that wrapping and reordering cannot tear it apart, and
 * trades it back at the end. A placeholder is an index into _tags, so the object that extracted a
 * text must also restore it.
 */
#include "localisation/rich_tags.h"

namespace zumi {
namespace {

/// Adds the placeholder to those that are open, or takes it out again, and tells whether it is now open.
bool Toggle(std::u32string& open, char32_t placeholder) {
  if (std::erase(open, placeholder) > 0) return false;
  open += placeholder;
  return true;
}

}  // namespace

std::u32string RichTags::Extract(std::u32string_view text) {
  std::u32string result;
  for (std::size_t start; (start = text.find(U"~<")) != text.npos;) {
    const std::size_t end = text.find(U'~', start + 1);
    // The shortest tag taken is two characters long: "~<b~" passes, "~<~" does not.
    if (end == text.npos || end - start < 3) break;
    result += text.substr(0, start);
    result += Add(text.substr(start + 1, end - start - 1));
    text.remove_prefix(end + 1);
  }
  return result += text;
}

char32_t RichTags::Add(std::u32string_view tag) {
  if (tag.starts_with(U"</")) {
    for (std::size_t i = _tags.size(); i-- > 0;) {
      // Partners are matched by two characters only, so "</color>" closes "<color=red>" through
      // "co". Searching backwards closes the innermost open tag first.
      if (_tags[i].closing || _tags[i].opening.substr(1, 2) != tag.substr(2, 2)) continue;
      _tags[i].closing = tag;
      return kFirstPlaceholder + i;
    }
  }
  _tags.push_back({std::u32string(tag)});
  return kFirstPlaceholder + _tags.size() - 1;
}

bool RichTags::IsPair(char32_t character) const {
  return IsPlaceholder(character) && _tags[character - kFirstPlaceholder].closing;
}

void RichTags::CloseOnEachLine(std::vector<std::u32string>& lines) const {
  std::u32string open;
  for (std::u32string& line : lines) {
    const std::u32string carriedOver = open;
    for (const char32_t character : line) {
      if (IsPair(character)) Toggle(open, character);
    }
    // Closing in reverse keeps the nesting: with A and then B open, the line ends in B A and the
    // next begins with A B.
    line = carriedOver + line + std::u32string(open.rbegin(), open.rend());
  }
}

std::u32string RichTags::Restore(std::u32string_view text) const {
  std::u32string result, open;
  for (const char32_t character : text) {
    if (IsPlaceholder(character)) {
      const Tag& tag = _tags[character - kFirstPlaceholder];
      // Only a pair's placeholder occurs twice, so `closing` is set whenever Toggle reports a
      // second occurrence.
      result += Toggle(open, character) ? tag.opening : *tag.closing;
    } else {
      result += character;
    }
  }
  return result;
}

}  // namespace zumi
