/*
 * Feeds raw reply texts to the response types and checks both what they make of them and what they
 * log. The fixture gathers the log in one string through the global listener, and tests that look
 * at several replies clear it before each. The shape of email addresses is checked at the end
 * without the fixture, as it needs no log.
 */
#include <gmock/gmock.h>

#include "cloud/account/account_responses.h"
#include "cloud/account/user.h"
#include "platform/core/log.h"
#include "support/test_cloud.h"

namespace zumi {
namespace {

using testing::HasSubstr;
using testing::Not;

class Responses : public testing::Test {
 protected:
  Responses() {
    Log::SetListener([this](Log::Level, std::string_view line) { log.append(line).append("\n"); });
  }
  // The listener holds `this`, so it must go before the fixture's string does.
  ~Responses() override { Log::SetListener({}); }

  std::string log;
};

// `logged` is a part of the expected log, and an empty one matches whatever was logged. The number
// 1 and the text "1" both count; true does not. Without "data" the outer object is read instead,
// but a "data" of null fails even beside a good result.
TEST_F(Responses, OnlyAResultOfOneIsASuccess) {
  const struct {
    std::string text;
    bool isOk;
    std::string logged;
  } cases[] = {
      {R"({"data":{"result":"1"}})", true, "fromKey[status] responseType[ZumiCore.ZumiCloud.Response]"},
      {R"({"data":{"result":1}})", true, ""},
      {R"({"result":"1"})", true, "Failed to get response data!"},
      {R"({"data":{"result":true}})", false, ""},
      {R"({"data":{"result":null}})", false, "valueObject is not string fromKey[result]"},
      {R"({"data":null,"result":"1"})", false, "data is empry!"},
      {R"({"data":{}})", false, "data is empry!"},
      {R"([1])", false, "Failed to get response data!"},
      {"<html>", false, "responseString[<html>]"},
      {"", false, "responseText is null or empry!"},
  };
  for (const auto& [text, isOk, logged] : cases) {
    log.clear();
    EXPECT_EQ(Response(text).IsResultOk(), isOk) << text;
    EXPECT_THAT(log, HasSubstr(logged)) << text;
  }
}

TEST_F(Responses, ABrokenReplyIsLoggedWithoutItsCredentials) {
  for (const char* text : {
           R"({"user_token":"SECRET","jwt_passphrase" : "a\"b,SECRET","device_token":"SECRET"})",
           R"(Warning! {"data":{"device_token":"SECRET)",
           R"({"data":"{\"user_token\":\"SECRET\"}"})",
           "user_token=SECRET&x=1",
       }) {
    log.clear();
    const Response reply(text);
    // The name of the field must still be there, which shows that the reply was logged with its
    // values masked.
    EXPECT_THAT(log, testing::AllOf(HasSubstr("_token"), Not(HasSubstr("SECRET"))));
  }
}

TEST_F(Responses, GameDataIsOnlyThereWhenItDecodes) {
  const auto read = [](const Json& keys) { return GetGameDataResponse(TestCloud::Ok(keys).body); };
  EXPECT_EQ(read({{"game_data", "e30="}}).gameDataJson, "{}");
  for (const Json& value : {Json("NO_DATA"), Json(""), Json(7), Json("not base64!")}) {
    log.clear();
    const GetGameDataResponse reply = read({{"game_data", value}});
    EXPECT_TRUE(reply.IsResultOk() && !reply.hasData) << value;
    // "NO_DATA" is the one silent value; the other three leave a log entry, though the result is
    // still a success.
    EXPECT_EQ(log.empty(), value == "NO_DATA") << value;
  }
}

TEST(User, KnowsTheShapeOfAnEmailAddress) {
  for (const char* valid : {"a@b.c", "a@b.c.", "a@b.c@d"}) EXPECT_TRUE(User::IsValidEmail(valid)) << valid;
  for (const char* invalid : {"", " ", "a.b", " @b.c", "a@b", "a@.c", "a@b..c", "a@b. ", "a@b@c.d"}) {
    EXPECT_FALSE(User::IsValidEmail(invalid)) << invalid;
  }
}

}  // namespace
}  // namespace zumi
