/*
 * Answers questions about characters and text through ICU: what a character is, where text can be
 * split, where a line may break and in which order it is shown. ICU reads UTF-16 and the callers
 * count UTF-32 characters, so text goes through `Utf16`, whose `origin` leads each result back to
 * the caller's index. Values above the last Unicode character may stand in the text; they are left
 * out for ICU but still count in the indices.
 */
#include "platform/media/letters.h"

#include <memory>

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace zumi {
namespace {

constexpr char32_t kLastCharacter = 0x10FFFF;

/// The UTF-16 form ICU reads, and where each of its units came from.
struct Utf16 {
  // For a value above the range, then A, then a character that needs a pair, `text16` gets 3 units
  // and `origin` holds 1, 2 and npos.
  explicit Utf16(std::u32string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] > kLastCharacter) continue;
      UChar units[2];
      std::size_t length = 0;
      U16_APPEND_UNSAFE(units, length, text[i]);
      for (std::size_t unit = 0; unit < length; ++unit) {
        text16.push_back(units[unit]);
        origin.push_back(unit == 0 ? i : text.npos);
      }
    }
  }

  std::u16string text16;
  std::vector<std::size_t> origin;  ///< npos for the second half of a pair.
};

using Breaker = std::unique_ptr<UBreakIterator, decltype(&ubrk_close)>;

Breaker OpenBreaker(UBreakIteratorType type) {
  UErrorCode status = U_ZERO_ERROR;
  UBreakIterator* opened = ubrk_open(type, "", nullptr, 0, &status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("no breaking rules: ") + u_errorName(status));
  return Breaker(opened, ubrk_close);
}

UBreakIterator& LineBreaker() {
  static const Breaker breaker = OpenBreaker(UBRK_LINE);
  return *breaker;
}

/// The edge of the character beside `at` that `step` (ubrk_following or ubrk_preceding) finds; `fallback` without one.
std::size_t CharacterEdge(std::u32string_view text, std::size_t at, int32_t (*step)(UBreakIterator*, int32_t),
                          std::size_t fallback) {
  static const Breaker breaker = OpenBreaker(UBRK_CHARACTER);
  const Utf16 utf16(text);
  // Becomes the first unit that belongs to `at` or a later character, passing over the second
  // halves of pairs.
  std::size_t unit = 0;
  while (unit < utf16.origin.size() && (utf16.origin[unit] == text.npos || utf16.origin[unit] < at)) ++unit;
  UErrorCode status = U_ZERO_ERROR;
  ubrk_setText(breaker.get(), reinterpret_cast<const UChar*>(utf16.text16.data()), utf16.text16.size(), &status);
  const int32_t edge = U_SUCCESS(status) ? step(breaker.get(), unit) : UBRK_DONE;
  // The breaker refers to the text without copying it and outlives `utf16`, so it must let go of
  // it here.
  ubrk_setText(breaker.get(), nullptr, 0, &status);
  if (edge == UBRK_DONE) return fallback;
  return edge < std::ssize(utf16.origin) ? utf16.origin[edge] : text.size();
}

struct BidiDeleter {
  void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};
using Bidi = std::unique_ptr<UBiDi, BidiDeleter>;

}  // namespace

bool IsLetter(char32_t character) { return character <= kLastCharacter && u_isalpha(character); }

bool IsRightToLeft(char32_t character) {
  if (character > kLastCharacter) return false;
  const UCharDirection direction = u_charDirection(character);
  return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

bool IsInvisible(char32_t character) {
  return character > kLastCharacter || u_iscntrl(character) ||
         u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool IsSpace(char32_t character) { return character <= kLastCharacter && u_isUWhiteSpace(character); }

char32_t Mirrored(char32_t character) { return character <= kLastCharacter ? u_charMirror(character) : character; }

std::size_t NextCharacterEdge(std::u32string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  return std::max(at + 1, CharacterEdge(text, at, ubrk_following, at + 1));
}

std::size_t PreviousCharacterEdge(std::u32string_view text, std::size_t at) {
  if (at == 0) return 0;
  at = std::min(at, text.size());
  return std::min(at - 1, CharacterEdge(text, at, ubrk_preceding, at - 1));
}

// An entry is true where a new line may start, which is never at 0. If ICU fails, no entry is.
std::vector<bool> LineBreakOpportunities(std::u32string_view text) {
  std::vector<bool> opportunities(text.size());
  const Utf16 utf16(text);
  if (utf16.text16.empty()) return opportunities;
  UBreakIterator& breaker = LineBreaker();
  UErrorCode status = U_ZERO_ERROR;
  ubrk_setText(&breaker, reinterpret_cast<const UChar*>(utf16.text16.data()), utf16.text16.size(), &status);
  if (U_FAILURE(status)) return opportunities;
  for (int32_t at = ubrk_following(&breaker, 0); at != UBRK_DONE && at < std::ssize(utf16.text16);
       at = ubrk_next(&breaker)) {
    // For a, a space, a tag and b, ICU breaks before b at index 3, and the entry is set at the
    // tag, index 2.
    std::size_t index = utf16.origin[at];
    // Tags and the like go with the word that follows them.
    while (index > 0 && text[index - 1] > kLastCharacter) --index;
    if (index > 0) opportunities[index] = true;
  }
  ubrk_setText(&breaker, nullptr, 0, &status);
  return opportunities;
}

DisplayOrder InDisplayOrder(std::u32string_view paragraph, std::span<const std::size_t> lineStarts, bool isRightToLeft,
                            bool isDirectionFixed) {
  DisplayOrder order{.isRightToLeft = isRightToLeft};
  const Utf16 utf16(paragraph);
  // Leads from a character to its first unit, with one more entry for the end. Characters left out
  // take the unit of the next one kept: a value above the range, A and a pair give 0, 0, 1 and 3.
  std::vector<std::size_t> unitOf(paragraph.size() + 1, utf16.text16.size());
  for (std::size_t unit = utf16.origin.size(); unit-- > 0;) {
    if (utf16.origin[unit] != paragraph.npos) unitOf[utf16.origin[unit]] = unit;
  }
  for (std::size_t i = paragraph.size(); i-- > 0;) unitOf[i] = std::min(unitOf[i], unitOf[i + 1]);

  UErrorCode status = U_ZERO_ERROR;
  const Bidi whole(ubidi_open()), line(ubidi_open());
  // Unless the direction is fixed, the first strong character decides it, and `isRightToLeft`
  // counts only when there is none.
  const UBiDiLevel level = isDirectionFixed ? (isRightToLeft ? 1 : 0)
                           : isRightToLeft  ? UBIDI_DEFAULT_RTL
                                            : UBIDI_DEFAULT_LTR;
  ubidi_setPara(whole.get(), reinterpret_cast<const UChar*>(utf16.text16.data()), utf16.text16.size(), level, nullptr,
                &status);
  if (U_SUCCESS(status)) {
    order.isRightToLeft = ubidi_getParaLevel(whole.get()) % 2 == 1;
    order.hasStrongCharacter = ubidi_getBaseDirection(reinterpret_cast<const UChar*>(utf16.text16.data()),
                                                      utf16.text16.size()) != UBIDI_NEUTRAL;
  }
  for (std::size_t l = 0; l < lineStarts.size(); ++l) {
    const std::size_t begin = unitOf[lineStarts[l]];
    // `lineStarts` must ascend, or the size of `map` below would wrap around.
    const std::size_t end = l + 1 < lineStarts.size() ? unitOf[lineStarts[l + 1]] : utf16.text16.size();
    auto& shown = order.lines.emplace_back();
    std::vector<int32_t> map(end - begin);
    // Each line is cut from the analysed paragraph, so a run that wraps keeps its levels on the
    // next line.
    if (U_SUCCESS(status) && begin < end) ubidi_setLine(whole.get(), begin, end, line.get(), &status);
    if (U_SUCCESS(status) && begin < end) ubidi_getVisualMap(line.get(), map.data(), &status);
    for (std::size_t visual = 0; visual < map.size(); ++visual) {
      // For two Latin letters and then two Hebrew ones in a left-to-right paragraph, the map is 0,
      // 1, 3, 2, and the last two are turned. After a failure the characters stay in their stored
      // order, unturned.
      const std::size_t unit = U_SUCCESS(status) ? begin + map[visual] : begin + visual;
      if (utf16.origin[unit] == paragraph.npos) continue;
      const bool turned = U_SUCCESS(status) && ubidi_getLevelAt(whole.get(), unit) % 2 == 1;
      shown.emplace_back(utf16.origin[unit], turned);
    }
  }
  return order;
}

}  // namespace zumi
