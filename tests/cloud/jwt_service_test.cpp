#include "cloud/jwt_service.h"

#include <gmock/gmock.h>

#include "platform/core/hashes.h"
#include "platform/core/text.h"

namespace zumi::JWTService {
namespace {

using testing::StartsWith;
using testing::ThrowsMessage;

TEST(JWTService, HmacAgreesWithRfc4231) {
  const std::string cases[][3] = {
      {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(20, '\xaa'), std::string(50, '\xdd'),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"}};
  for (const auto& [key, data, code] : cases) EXPECT_EQ(Hashes::Hex(HmacSHA256(data, key)), code);
}

TEST(JWTService, ReadsItsOwnTokensAndThoseOfAnotherLibrary) {
  const std::string token = GenerateToken("{\"name\":\"עוגה\"}", "");
  EXPECT_EQ(Base64Decode(Text::Split(token, '.')[0]), R"({"typ":"JWT","alg":"HS256"})");
  EXPECT_EQ(Decode(token, "", true), "{\"name\":\"עוגה\"}");

  const char* madeByPyJwt =
      "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJnYW1lSWQiOjd9.Fex_1fXOEYqoaco5wVN6G9M2w4Z8PvVWiHpKRPXMPWE";
  EXPECT_EQ(Decode(madeByPyJwt, "pass phrase", true), R"({"gameId":7})");
}

TEST(JWTService, RefusesWhatItDidNotSign) {
  const auto parts = Text::Split(GenerateToken("{}", "secret"), '.');
  const std::string signedText = parts[0] + "." + parts[1];
  const std::string unsignedToken = Base64Encode(R"({"alg":"none"})") + "." + parts[1] + ".";
  const struct {
    std::string token;
    std::optional<std::string> secret;
    std::string reason;
  } cases[] = {{signedText + "." + parts[2], "another", "Signature verification failed!"},
               {parts[0] + "." + Base64Encode("[]") + "." + parts[2], "secret", "Signature verification failed!"},
               {signedText + "." + parts[2].substr(0, 40), "secret", "Signature verification failed!"},
               {unsignedToken, "secret", "Signature verification failed!"},
               {"a.e30.c", std::nullopt, "secret is null! token[a.e30.c]"},
               {signedText, "secret", ""},
               {"a.b.c", "secret", ""}};
  for (const auto& bad : cases) {
    EXPECT_THAT([&] { Decode(bad.token, bad.secret, true); },
                ThrowsMessage<InvalidTokenException>(StartsWith("Invalid token specified: " + bad.reason)))
        << bad.token;
  }
  EXPECT_EQ(Decode("*.e30.*", std::nullopt, false), "{}");
  EXPECT_THROW(Decode(signedText, std::nullopt, false), InvalidTokenException);
}

}  // namespace
}  // namespace zumi::JWTService
