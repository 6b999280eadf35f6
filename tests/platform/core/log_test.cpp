#include "platform/core/log.h"

#include <gmock/gmock.h>

namespace zumi {
namespace {

/// The line that `message` becomes.
std::string Logged(std::string_view message) {
  std::string line;
  Log::SetListener([&](Log::Level, std::string_view written) { line = written; });
  Log::Write(Log::Level::Debug, message);
  Log::SetListener(nullptr);
  return line;
}

TEST(Log, ALineStaysPrintableTextWhateverItQuotes) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain [text]\n\ttabbed", "plain [text]\n\ttabbed"},
      {"שלום, 日本語, สวัสดี, 🧁 👩‍👧",
       "שלום, 日本語, สวัสดี, 🧁 👩‍👧"},
      {std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
      {"\x1f\x8b\x08 packed", "\\x1f\\x8b\\x08 packed"},
      {"cut \xe6\x97", "cut \\xe6\\x97"},                                 // A character whose end is missing.
      {"long \xc0\xaf \xed\xa0\x80", "long \\xc0\\xaf \\xed\\xa0\\x80"},  // An overlong slash; half a pair.
      {"past \xf8\x88\x80\x80\x80 \xf4\x90\x80\x80", "past \\xf8\\x88\\x80\\x80\\x80 \\xf4\\x90\\x80\\x80"},
      {"c1 \xc2\x85 del \x7f", "c1 \\xc2\\x85 del \\x7f"},
  };
  for (const auto& [message, line] : cases) EXPECT_EQ(Logged(message), line) << line;

  // A long line keeps its first 400 bytes, back to where a character begins, escaped the same way.
  const auto repeated = [](std::string_view text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
  };
  const std::pair<std::string, std::string> longCases[] = {
      {std::string(5000, '\x01'), repeated("\\x01", 400)},
      {std::string(399, 'a') + "🧁" + std::string(4597, 'b'), std::string(399, 'a')},
      {std::string(398, 'a') + "สวัสดี" + std::string(4584, 'b'), std::string(398, 'a')},
      {std::string(399, 'a') + "ש" + std::string(4599, 'b'), std::string(399, 'a')},
      {std::string(398, 'a') + "\xe6\x97" + std::string(4600, 'b'), std::string(398, 'a') + "\\xe6\\x97"},
      // No character has more than three bytes after its first.
      {std::string(5000, '\x80'), repeated("\\x80", 397)},
  };
  for (const auto& [message, kept] : longCases) {
    EXPECT_EQ(Logged(message), kept + "… [cut: " + std::to_string(message.size()) + " bytes in all]");
  }
}

}  // namespace
}  // namespace zumi
