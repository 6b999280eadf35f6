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
      {"שלום, 日本語, 🧁", "שלום, 日本語, 🧁"},
      {std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
      {"\x1f\x8b\x08 packed", "\\x1f\\x8b\\x08 packed"},
      {"cut \xe6\x97", "cut \\xe6\\x97"},                                 // A character whose end is missing.
      {"long \xc0\xaf \xed\xa0\x80", "long \\xc0\\xaf \\xed\\xa0\\x80"},  // An overlong slash; half a pair.
      {"past \xf8\x88\x80\x80\x80 \xf4\x90\x80\x80", "past \\xf8\\x88\\x80\\x80\\x80 \\xf4\\x90\\x80\\x80"},
      {"c1 \xc2\x85 del \x7f", "c1 \\xc2\\x85 del \\x7f"},
  };
  for (const auto& [message, line] : cases) EXPECT_EQ(Logged(message), line) << line;

  const std::string cut = Logged(std::string(5000, '\x01'));
  EXPECT_THAT(cut, testing::StartsWith("\\x01\\x01"));
  EXPECT_THAT(cut, testing::EndsWith("… [cut: 5000 bytes in all]"));
}

}  // namespace
}  // namespace zumi
