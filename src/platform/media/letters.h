#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

/// What the Unicode rules say about characters and where lines may end. Main thread only.
namespace zumi {

/// Whether Unicode classes the character as a letter, in any script.
bool IsLetter(char32_t character);
/// Hebrew, Arabic and the other letters that are written from right to left.
bool IsRightToLeft(char32_t character);
/// Controls, format characters such as joiners and variation selectors, and anything beyond Unicode: nothing is drawn.
bool IsInvisible(char32_t character);
bool IsSpace(char32_t character);
/// The character's mirror image, such as ")" for "(", as it shows in right-to-left text; else the character.
char32_t Mirrored(char32_t character);

/// Where the character after `at` ends, or the one before it begins, as a reader counts characters: an emoji made
/// of several, or a letter with its marks, is one.
std::size_t NextCharacterEdge(std::u32string_view text, std::size_t at);
std::size_t PreviousCharacterEdge(std::u32string_view text, std::size_t at);

/// Entry i tells whether the line breaking rules let a line begin at `text[i]`, with the dictionaries of the scripts
/// that are written without spaces. Characters beyond Unicode are passed over, and a break beside them comes before.
std::vector<bool> LineBreakOpportunities(std::u32string_view text);

/// A paragraph's lines in the order the bidirectional algorithm shows them.
struct DisplayOrder {
  /// From the paragraph's first strong character; without one, `isRightToLeft` as asked.
  bool isRightToLeft = false;
  bool hasStrongCharacter = false;
  /// For each line, from left to right: an index into the paragraph, and whether that character reads to the left.
  std::vector<std::vector<std::pair<std::size_t, bool>>> lines;
};

/// `lineStarts` begins with 0; each line runs to the next start. With `isDirectionFixed` the paragraph goes in the
/// direction asked, whatever its letters.
DisplayOrder InDisplayOrder(std::u32string_view paragraph, std::span<const std::size_t> lineStarts,
                            bool isRightToLeft = false, bool isDirectionFixed = false);

}  // namespace zumi
