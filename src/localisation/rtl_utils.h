#pragma once

#include <string>
#include <string_view>

#include "platform/core/describe.h"

namespace zumi {
class Label;
}

/// Labels lay characters out from left to right. This turns a text in logical order into the order they must show.
namespace zumi::RTLUtils {

struct RTLData {
  bool lines = true;         ///< Wrap before reordering: a label would cut a reversed line at the wrong end.
  bool removeLines = false;  ///< When not wrapping, turn line breaks into spaces.
  bool align = false;        ///< Move a left or right alignment to the side on which the paragraph begins.
  bool forceRTL = false;     ///< Wins over `forceLTR`. With neither, the first letter gives the direction.
  bool forceLTR = false;
  int fixedLineSize = -1;    ///< The width to wrap at. 0 does not wrap, -1 is the label's, -11 is ten units less.
  float fixedFontSize = -1;  ///< The size to measure at, when positive; otherwise the label's.

  DESCRIBE_RECORD(RTLData, (), lines, removeLines, align, forceRTL, forceLTR, fixedLineSize, fixedFontSize)
};

/// Tags are written between two "~", and come out without them. Without a label nothing is wrapped or aligned.
std::string GetRTLText(std::string_view text, const RTLData& rtlData = {}, Label* textObj = nullptr);
void SetRTLText(std::string_view text, const RTLData& rtlData, Label& textObj);

/// Aligns a label that is not centred to the left for a left-to-right paragraph, and otherwise to the right.
void FixAlignment(Label& textObj, bool ltrAnchor);
inline void Aligned(bool ltrAnchor, Label& textObj) { FixAlignment(textObj, ltrAnchor); }

}  // namespace zumi::RTLUtils
