/*
 * Turns a text in logical order into display order, one line at a time. GetRTLText takes out the
 * tags, settles the direction, aligns and wraps if there is a label, reorders each line and only
 * then puts the tags back. The direction is found once for the whole text, so a line that starts
 * with a foreign word still follows the others.
 */
#include "localisation/rtl_utils.h"

#include <algorithm>

#include "localisation/localization_manager.h"
#include "localisation/rich_tags.h"
#include "platform/core/text.h"
#include "platform/media/letters.h"
#include "platform/media/text_layout.h"
#include "platform/ui/label.h"

namespace zumi::RTLUtils {
namespace {

using Lines = std::vector<std::u32string>;

enum class CharType { Undecided, LTR, RTL };

CharType LetterType(char32_t c) {
  if (RichTags::IsPlaceholder(c)) return CharType::Undecided;
  return IsRightToLeft(c) ? CharType::RTL : IsLetter(c) ? CharType::LTR : CharType::Undecided;
}

bool BeginsLeftToRight(std::u32string_view text) {
  for (const char32_t c : text) {
    if (const CharType type = LetterType(c); type != CharType::Undecided) return type == CharType::LTR;
  }
  // A text without a single deciding letter counts as left-to-right.
  return true;
}

/// Puts the lines of one paragraph into the order of the bidirectional algorithm, in the paragraph's direction.
class Reorderer {
 public:
  /// `tagsEndRuns` is for a left-to-right text that lies between tags as a whole.
  Reorderer(bool ltrAnchor, bool tagsEndRuns) : _ltrAnchor(ltrAnchor), _tagsEndRuns(tagsEndRuns) {}

  std::u32string Reorder(const std::u32string& line) const {
    // A tag reads as a left-to-right mark when it closes a run, and otherwise as a neutral sign.
    std::u32string standIns = line;
    for (char32_t& c : standIns) {
      if (RichTags::IsPlaceholder(c)) c = _tagsEndRuns ? kLeftToRightMark : kObject;
    }
    const std::size_t start = 0;
    const DisplayOrder order = InDisplayOrder(standIns, {&start, 1}, !_ltrAnchor, true);
    std::u32string shown;
    // Characters of a turned run are mirrored, so that a bracket still opens towards the text it
    // encloses.
    for (const auto& [index, isTurned] : order.lines.front()) shown += isTurned ? Mirrored(line[index]) : line[index];
    return shown;
  }

 private:
  static constexpr char32_t kLeftToRightMark = 0x200E;
  static constexpr char32_t kObject = 0xFFFC;

  bool _ltrAnchor;
  bool _tagsEndRuns;
};

Lines SplitLines(std::u32string_view text) {
  // There is at least one line, even for an empty text, and a break at the very end adds an empty
  // one.
  Lines lines(1);
  for (const char32_t c : text) c == U'\n' ? void(lines.emplace_back()) : lines.back().push_back(c);
  return lines;
}

/// Breaks where the label itself would, but leaves a word that is wider than the line whole and alone.
Lines MakeLines(const Lines& paragraphs, const Label& label, const RTLData& rtlData) {
  // For a label 240 wide, -1 gives 240 and -11 gives 230, while a positive value is taken as it
  // is. With -1, a label that has no width yet comes to 0 and is not wrapped.
  const float width = rtlData.fixedLineSize + (rtlData.fixedLineSize < 0 ? label.GetNode().Size().x + 1 : 0);
  if (width == 0) return paragraphs;
  const int size = rtlData.fixedFontSize > 0 ? static_cast<int>(rtlData.fixedFontSize) : label.FontSize();
  const TextLayout::Box box{.size = {width, 0}, .splitsLongWords = false};

  Lines lines;
  for (const std::u32string& paragraph : paragraphs) {
    const std::vector<std::size_t> starts =
        TextLayout({{paragraph, label.Style()}}, *label.GetFont(), size).LineStarts(size, box);
    for (std::size_t l = 0; l < starts.size(); ++l) {
      // A line reaches up to the start of the next, so no character or placeholder is lost at a
      // break.
      const std::size_t end = l + 1 < starts.size() ? starts[l + 1] : paragraph.size();
      lines.push_back(paragraph.substr(starts[l], end - starts[l]));
    }
  }
  return lines;
}

/// A label breaks its lines better than we can, where that cannot cut a reversed line at the wrong end.
bool IsWrappingLeftToLabel(const Label& label, const RTLData& rtlData, bool isAnythingReversed) {
  const Ref<LocalizationManager>& manager = LocalizationManager::instance;
  if (label.IsBestFit() && !(manager && manager->currentLanguage.isRTL)) return true;
  // A fixed width or font size is unknown to the label, so such lines must be broken here.
  // LocalizedText sets the font size for this purpose when a best-fit label wraps in a
  // right-to-left language.
  const bool measuresLikeLabel = rtlData.fixedLineSize == -1 && rtlData.fixedFontSize <= 0;
  return measuresLikeLabel && (!isAnythingReversed || !label.Wraps());
}

}  // namespace

std::string GetRTLText(std::string_view text, const RTLData& rtlData, Label* textObj) {
  if (text.empty()) return "";
  RichTags tags;
  std::u32string characters = tags.Extract(Text::DecodeUtf8(text));
  const bool ltrAnchor = !rtlData.forceRTL && (rtlData.forceLTR || BeginsLeftToRight(characters));

  if (textObj && rtlData.align) FixAlignment(*textObj, ltrAnchor);
  if (textObj && !rtlData.lines && rtlData.removeLines) std::ranges::replace(characters, U'\n', U' ');
  Lines lines = SplitLines(characters);
  const bool isAnythingReversed = !ltrAnchor || std::ranges::count(characters, CharType::RTL, LetterType) > 0;
  if (textObj && rtlData.lines && !IsWrappingLeftToLabel(*textObj, rtlData, isAnythingReversed)) {
    lines = MakeLines(lines, *textObj, rtlData);
  }
  // In a reversed line the text after an opening tag lies to its left, so a pair that runs over a
  // break would enclose the wrong part. With both marks on each line, Restore can take whichever
  // comes first as the opening one.
  if (!ltrAnchor) tags.CloseOnEachLine(lines);

  const Reorderer reorderer(ltrAnchor, ltrAnchor && text.starts_with('~') && text.ends_with('~'));
  std::u32string shown;
  for (const std::u32string& line : lines) shown += reorderer.Reorder(line) + U'\n';
  // Each line added a break, and the last one is surplus. There is always a line, so `shown` is
  // not empty here.
  shown.pop_back();
  return Text::EncodeUtf8(tags.Restore(shown));
}

void SetRTLText(std::string_view text, const RTLData& rtlData, Label& textObj) {
  textObj.SetText(GetRTLText(text, rtlData, &textObj));
}

void FixAlignment(Label& textObj, bool ltrAnchor) {
  using enum Alignment;
  constexpr std::pair<Alignment, Alignment> kSides[] = {
      {UpperLeft, UpperRight}, {MiddleLeft, MiddleRight}, {LowerLeft, LowerRight}};
  // Only the side changes and the height stays: for a left-to-right text LowerRight becomes
  // LowerLeft. Centred alignments match no pair and are left alone.
  for (const auto& [left, right] : kSides) {
    if (textObj.GetAlignment() == (ltrAnchor ? right : left)) textObj.SetAlignment(ltrAnchor ? left : right);
  }
}

}  // namespace zumi::RTLUtils
