/*
 * Brings typed e-mail text to comparable spellings with ICU. Composed only trims and composes,
 * while Normal trims, folds and then checks the shape, giving empty text for what it rejects. Fold
 * and Composed look their normalisers up on first use and keep them in statics; an ICU failure is
 * thrown as a runtime_error.
 */
#include "platform/core/email_address.h"

#include <algorithm>
#include <stdexcept>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "platform/core/text.h"

namespace zumi::EmailAddress {
namespace {

// ICU owns the instance, so it must not be deleted and a reference to it may be kept.
const icu::Normalizer2& Normalizer(const icu::Normalizer2* (*instance)(UErrorCode&)) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = instance(status);
  if (U_FAILURE(status) || !normalizer)
    throw std::runtime_error(std::string("ICU has no normaliser: ") + u_errorName(status));
  return *normalizer;
}

icu::UnicodeString Normalized(const icu::Normalizer2& normalizer, const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString result = normalizer.normalize(text, status);
  if (U_FAILURE(status))
    throw std::runtime_error(std::string("ICU could not normalise a text: ") + u_errorName(status));
  return result;
}

}  // namespace

std::string Fold(std::string_view text) {
  static const icu::Normalizer2& kDecompose = Normalizer(&icu::Normalizer2::getNFDInstance);
  static const icu::Normalizer2& kCompose = Normalizer(&icu::Normalizer2::getNFCInstance);
  // Folding a composed character may give what folding its decomposed form does not (U+0345 under a capital), so
  // the text is decomposed first, as canonical caseless matching asks.
  icu::UnicodeString folded = Normalized(kDecompose, icu::UnicodeString::fromUTF8(text));
  folded.foldCase(U_FOLD_CASE_DEFAULT);
  std::string result;
  // The folded text is still decomposed: `É` has become `e` and an accent, and only this step
  // joins them into `é`.
  Normalized(kCompose, folded).toUTF8String(result);
  return result;
}

std::string Composed(std::string_view typed) {
  static const icu::Normalizer2& kCompose = Normalizer(&icu::Normalizer2::getNFCInstance);
  std::string result;
  Normalized(kCompose, icu::UnicodeString::fromUTF8(Text::Trim(typed))).toUTF8String(result);
  return result;
}

std::string Normal(std::string_view typed) {
  const std::string address = Fold(Text::Trim(typed));
  const std::vector<std::string> halves = Text::Split(address, '@');
  if (address.size() > kLongest || halves.size() != 2 || halves[0].empty()) return "";
  // Taken as unsigned, the bytes of non-ASCII letters are above 127; as negative chars they would
  // count as white space.
  if (std::ranges::any_of(address, [](unsigned char letter) { return letter <= ' '; })) return "";
  const std::vector<std::string> labels = Text::Split(halves[1], '.');
  return labels.size() < 2 || std::ranges::any_of(labels, &std::string::empty) ? "" : address;
}

}  // namespace zumi::EmailAddress
