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

/// Each bracket stands beside its mirror image.
constexpr std::u32string_view kBrackets = U"()<>[]{}";
constexpr std::u32string_view kDigitsAndMarks = U"0123456789⁰¹²³⁴⁵⁶⁷⁸⁹₀₁₂₃₄₅₆₇₈₉˚";

CharType LetterType(char32_t c) {
  if ((c >= 0x0590 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
    return CharType::RTL;
  }
  return !RichTags::IsPlaceholder(c) && IsLetter(c) ? CharType::LTR : CharType::Undecided;
}

bool BeginsLeftToRight(std::u32string_view text) {
  for (const char32_t c : text) {
    if (const CharType type = LetterType(c); type != CharType::Undecided) return type == CharType::LTR;
  }
  return true;
}

char32_t ReverseBrackets(char32_t c) {
  const std::size_t at = kBrackets.find(c);
  return at == kBrackets.npos ? c : kBrackets[at ^ 1];
}

/// Puts the lines of one paragraph into display order.
class Reorderer {
 public:
  /// `tagsEndRuns` is for a left-to-right text that lies between tags as a whole.
  Reorderer(bool ltrAnchor, bool tagsEndRuns) : _ltrAnchor(ltrAnchor), _tagsEndRuns(tagsEndRuns) {}

  /// Walks the line from the side that is shown on the left, turning each run of the other direction round.
  std::u32string Reorder(std::u32string line) const {
    if (!_ltrAnchor) {
      std::ranges::reverse(line);
      std::ranges::transform(line, line.begin(), ReverseBrackets);
    }
    const CharType against = _ltrAnchor ? CharType::RTL : CharType::LTR;
    for (std::size_t begin = 0; begin < line.size(); ++begin) {
      if (TypeOf(line[begin]) != against) continue;
      // Spaces and punctuation belong to a run only between two of its characters.
      std::size_t last = begin;
      for (std::size_t at = begin + 1; at < line.size(); ++at) {
        const CharType type = TypeOf(line[at]);
        if (type == against) last = at;
        if (type != against && type != CharType::Undecided) break;
      }
      std::reverse(line.begin() + begin, line.begin() + last + 1);
      begin = last;
    }
    return line;
  }

 private:
  CharType TypeOf(char32_t c) const {
    if (kBrackets.find(c) != kBrackets.npos) return _ltrAnchor ? CharType::LTR : CharType::RTL;
    if (kDigitsAndMarks.find(c) != kDigitsAndMarks.npos) return CharType::LTR;
    if (RichTags::IsPlaceholder(c) && _tagsEndRuns) return CharType::LTR;
    return LetterType(c);
  }

  bool _ltrAnchor;
  bool _tagsEndRuns;
};

Lines SplitLines(std::u32string_view text) {
  Lines lines(1);
  for (const char32_t c : text) c == U'\n' ? void(lines.emplace_back()) : lines.back().push_back(c);
  return lines;
}

/// Breaks where the label itself would, but leaves a word that is wider than the line whole and alone.
Lines MakeLines(const Lines& paragraphs, const Label& label, const RTLData& rtlData) {
  const float width = rtlData.fixedLineSize + (rtlData.fixedLineSize < 0 ? label.GetNode().Size().x + 1 : 0);
  if (width == 0) return paragraphs;
  const int size = rtlData.fixedFontSize > 0 ? static_cast<int>(rtlData.fixedFontSize) : label.FontSize();
  const TextLayout::Box box{.size = {width, 0}, .splitsLongWords = false};

  Lines lines;
  for (const std::u32string& paragraph : paragraphs) {
    const std::vector<std::size_t> starts =
        TextLayout({{paragraph, label.Style()}}, *label.GetFont(), size).LineStarts(size, box);
    for (std::size_t l = 0; l < starts.size(); ++l) {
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
  if (!ltrAnchor) tags.CloseOnEachLine(lines);

  const Reorderer reorderer(ltrAnchor, ltrAnchor && text.starts_with('~') && text.ends_with('~'));
  std::u32string shown;
  for (const std::u32string& line : lines) shown += reorderer.Reorder(line) + U'\n';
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
  for (const auto& [left, right] : kSides) {
    if (textObj.GetAlignment() == (ltrAnchor ? right : left)) textObj.SetAlignment(ltrAnchor ? left : right);
  }
}

}  // namespace zumi::RTLUtils
