#include "platform/core/text.h"

#include <gmock/gmock.h>

namespace zumi::Text {
namespace {

TEST(Text, Utf8RoundTripsAndStrayBytesAreReplaced) {
  EXPECT_EQ(DecodeUtf8("aש菓🧁"), U"aש菓🧁");
  EXPECT_EQ(EncodeUtf8(U"aש菓🧁"), "aש菓🧁");

  const std::pair<const char*, std::size_t> malformed[] = {
      {"\x80", 1}, {"\xE8\x8F", 2}, {"\xC0\xAF", 2}, {"\xED\xA0\x80", 3}, {"\xF4\x90\x80\x80", 4}};
  for (const auto& [bytes, count] : malformed) {
    EXPECT_EQ(DecodeUtf8(bytes), std::u32string(count, 0xFFFD));
    EXPECT_EQ(DecodeUtf8(bytes + std::string("z")).back(), U'z');
  }
}

TEST(Text, SplittingKeepsEmptyPieces) {
  EXPECT_THAT(Split("?a??", '?'), testing::ElementsAre("", "a", "", ""));
  EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(Text, OnlyAWholeNumberThatFitsIsRead) {
  EXPECT_EQ(ToInt(" +12\n"), 12);
  EXPECT_EQ(ToFloat("-1.5"), -1.5f);
  for (const char* text : {"", "12a", "1.5", "+-1", "2147483648"}) EXPECT_EQ(ToInt(text), std::nullopt) << text;
}

TEST(Text, PercentEscapes) {
  EXPECT_EQ(PercentEncode("a b&é"), "a%20b%26%C3%A9");
  EXPECT_EQ(PercentDecode("a%20b%c3%A9%zz%4"), "a bé%zz%4");
}

}  // namespace
}  // namespace zumi::Text
