#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zumi {

/// The rich-text tags of one text, written "~<b>~". While the text is wrapped and reordered, each is a single
/// placeholder character beyond Unicode.
class RichTags {
 public:
  static bool IsPlaceholder(char32_t character) { return character >= kFirstPlaceholder; }

  /// Swaps the tags for placeholders. From a tag that is too short or never ends, the text is taken as it stands.
  std::u32string Extract(std::u32string_view text);
  /// Closes at the end of each line the pairs that go on in the next, and opens them again there.
  void CloseOnEachLine(std::vector<std::u32string>& lines) const;
  /// Puts the tags back, without their marks. Of a pair, whichever now comes first is the opening tag.
  std::u32string Restore(std::u32string_view text) const;

 private:
  static constexpr char32_t kFirstPlaceholder = 0x110000;

  struct Tag {
    std::u32string opening;
    std::optional<std::u32string> closing;  ///< None for a tag without a partner.
  };

  /// Both tags of a pair get the same placeholder.
  char32_t Add(std::u32string_view tag);
  bool IsPair(char32_t character) const;

  std::vector<Tag> _tags;
};

}  // namespace zumi
