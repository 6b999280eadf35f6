#include "platform/core/hashes.h"

#include <gmock/gmock.h>

namespace zumi::Hashes {
namespace {

TEST(Hashes, DigestsMatchThePublishedValues) {
  EXPECT_EQ(UpperHex(Md5("abc")), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(Hex(Sha1("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Hex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Hex(HmacSha256({}, {})), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Hashes, Base64RoundTripsAndRefusesMalformedText) {
  const std::string cases[][3] = {{"", "", ""},
                                  {"f", "Zg==", "Zg"},
                                  {"fo", "Zm8=", "Zm8"},
                                  {std::string("\xfb\xff\xfe\0", 4), "+//+AA==", "-__-AA"}};
  for (const auto& [bytes, text, urlText] : cases) {
    EXPECT_EQ(ToBase64(bytes), text);
    EXPECT_EQ(FromBase64(" " + text + "\n"), bytes);
    EXPECT_EQ(ToBase64Url(bytes), urlText);
    EXPECT_EQ(FromBase64Url(urlText), bytes);
  }
  for (const char* text : {"Zg", "Z===", "Zg=A", "Zm8*", "===="}) EXPECT_EQ(FromBase64(text), std::nullopt) << text;
  EXPECT_EQ(FromBase64Url("Zm9vY"), std::nullopt);
}

TEST(Hashes, GuidsAreWellFormedAndDiffer) {
  EXPECT_THAT(NewGuid(), testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
  EXPECT_NE(NewGuid(), NewGuid());
}

}  // namespace
}  // namespace zumi::Hashes
