#include <atomic>

#include "catalogue/data/library_data_manager.h"
#include "cloud/account/game_data_manager.h"
#include "cloud/cloud_test.h"
#include "platform/core/clock.h"
#include "platform/net/http.h"
#include "storage/keychain_manager.h"

namespace zumi {
namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::vector<std::string> SetUpOperations(const TestCloud& cloud) {
  std::vector<std::string> operations = cloud.Operations();
  std::erase_if(operations, [](const std::string& op) { return !op.starts_with("register_") && op != "signup_anon"; });
  return operations;
}

TEST_F(CloudTest, ThePhoneRegistersOnceAndEachFurtherAppOnlyItsInstall) {
  const auto launch = [&] {
    return phone.Launch([](Player& app) {
      AwaitAccount(app);
      EXPECT_TRUE(User::IsAnonUser() && User::IsInstallRegistered());
      return User::GetUserToken();
    });
  };
  const std::string user = launch();
  EXPECT_EQ(launch(), user);
  EXPECT_THAT(SetUpOperations(cloud), ElementsAre("register_device", "signup_anon"));

  // The second counts as a duplicate for the service, which knows an app by its game id.
  phone.settings["androidIdentifier"] = "vev.avudodevo.second";
  EXPECT_EQ(phone.Launch([](Player& app) {
    AwaitAccount(app);
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Duplicate install")));
    return User::GetUserToken();
  }),
            user);
  phone.settings["androidIdentifier"] = "vev.avudodevo.third";
  phone.settings["gameId"] = "102";
  EXPECT_EQ(launch(), user);
  EXPECT_THAT(SetUpOperations(cloud),
              ElementsAre("register_device", "signup_anon", "register_install", "register_install"));
}

TEST_F(CloudTest, ARequestCarriesItsOwnFieldsThenTheIdentityAndTheBuild) {
  phone.settings.insert({{"iosIdentifier", "ios.cupcakes"}, {"useNewEndSession", "false"}, {"version", "2.5"}});
  phone.options.locale = "de_AT";
  phone.Launch([](Player& app) {
    AwaitAccount(app);
    ZumiCloudManager::Instance->SubscribeToNewsletter(kEmail, [](const Response&) {});
    app.Settle();
  });

  Json fields = cloud.Requests("subscribe_to_newsletter").at(0).fields;
  fields["device_token"] = fields["user_token"] = "-";
  fields.erase("library_publish_timestamp");
  EXPECT_EQ(
      JsonText(fields),
      R"({"email":"dana@example.org","device_token":"-","user_token":"-","game_id":101,"bundle_id":"ios.cupcakes",)"
      R"("build_number":1,"cms_version":2,"creative_version":1,"zumicore_version":48,"platform":"googleplay",)"
      R"("version":"2.5","gameVersion":"2.5"})");
  const Json device = cloud.Requests("register_device").at(0).fields;
  EXPECT_EQ(device.at("systemLanguage"), "de-AT");
  EXPECT_THAT(device.at("identifierForVendor"), testing::MatchesRegex(R"(\w{10}-\w{10}-[-0-9a-f]{36})"));
}

TEST_F(CloudTest, TokensOnBothSidesOfTheFormLimitArriveEachInItsOwnForm) {
  const auto sendBoth = [](Player& app) {
    AwaitAccount(app);
    ZumiCloudManager& client = *ZumiCloudManager::Instance;
    for (const std::size_t length : {10000, 10001}) {
      Json data = {{"padding", std::string(6800, 'x')}};
      while (client.GetJwtData(data, {}, true, true).size() < length) data["padding"].get_ref<std::string&>() += 'x';
      std::string reply;
      client.SendOperation("get_game_data", data, [&](const std::string& text) { reply = text; });
      app.Settle();
      EXPECT_TRUE(Response(reply).IsResultOk()) << length;
    }
  };
  phone.Launch(sendBoth);
  const auto requests = cloud.Requests("get_game_data");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(std::pair(requests[0].jwt.size(), requests[0].isMultipart), std::pair(10000ul, false));
  EXPECT_EQ(std::pair(requests[1].jwt.size(), requests[1].isMultipart), std::pair(10001ul, true));

  TestPhone withEmbeddedService;
  withEmbeddedService.Launch(sendBoth);
}

TEST_F(CloudTest, AReplyLongerThanItsOperationNeedsIsRefusedAsItArrives) {
  // Padded with empty objects, and packed, as a server that keeps every other limit would send it.
  const auto padded = [](std::size_t bytes) {
    std::string padding;
    for (padding.reserve(bytes); padding.size() < bytes;) padding += "{},";
    const std::string text = TestCloud::Ok().body;
    return TestCloud::Response{.body = LoopbackServer::Packed(R"({"padding":[)" + padding + "{}]," + text.substr(1)),
                               .headers = {{"Content-Encoding", "gzip"}}};
  };
  const struct {
    const char* operation;
    std::size_t bytes;
    bool isTaken;
  } cases[] = {
      {"get_game_update", 32 << 20, false}, {"client_event", 32 << 20, false}, {"get_game_update", 100 << 10, false},
      {"get_game_update", 10 << 10, true},  {"get_library", 512 << 10, true},  {"get_library", 2 << 20, false},
  };
  std::map<std::string, TestCloud::Response> replies;
  for (const auto& one : cases) replies.emplace(one.operation + std::to_string(one.bytes), padded(one.bytes));
  cloud.Script("*", [&](const TestCloud::Request& request) {
    const auto reply = replies.find(request.fields.value("case", ""));
    return reply == replies.end() ? cloud.Real(request) : reply->second;
  });

  phone.Launch([&](Player& app) {
    AwaitAccount(app);
    app.TakeErrors();
    for (const auto& one : cases) {
      SCOPED_TRACE(one.operation + std::to_string(one.bytes));
      std::optional<bool> isOk;
      const ZumiCloudManager::Callback<Response> onReply = [&](const Response& reply) { isOk = reply.IsResultOk(); };
      ZumiCloudManager::Instance->SendOperation(one.operation, {{"case", one.operation + std::to_string(one.bytes)}},
                                                onReply);
      app.WaitUntil([&] { return isOk.has_value(); }, "the reply");
      EXPECT_EQ(*isOk, one.isTaken);
      // A refusal is one line, which names the operation.
      const auto errors = app.TakeErrors();
      if (one.isTaken) EXPECT_THAT(errors, IsEmpty());
      if (!one.isTaken) EXPECT_THAT(errors, ElementsAre(AllOf(HasSubstr(one.operation), HasSubstr("too large"))));
    }
  });
}

TEST_F(CloudTest, ATokenFarLongerThanAnyRealOneIsNotKeptAndTheNextLaunchSignsUp) {
  for (const std::size_t length : {std::size_t{2} << 10, std::size_t{16} << 20}) {
    SCOPED_TRACE(length);
    TestCloud cloud;
    TestPhone phone;
    phone.settings = cloud.Settings();
    cloud.Script("register_device", TestCloud::Ok({{"device_token", std::string(length, 'd')}}));
    phone.Launch([length](Player& app) {
      int endings = 0;
      User::OnSyncAction.Subscribe(app, [&](User::SyncType) { ++endings; });
      app.WaitUntil([&] { return endings > 0; }, "the set-up to end", 60);
      EXPECT_FALSE(User::HasDeviceToken());
      // One line for each refusal, and one when the set-up gives up trying.
      const auto errors = app.TakeErrors();
      EXPECT_THAT(errors, Contains(HasSubstr(length < 64 << 10 ? "device_token is too long" : "too large")));
      EXPECT_THAT(errors, Each(AnyOf(HasSubstr("device_token is too long"),
                                     HasSubstr("register_device] error[The reply is too large"),
                                     HasSubstr("_initSafeCounter"))));
    });
    EXPECT_TRUE(cloud.Requests("signup_anon").empty());

    cloud.ClearScripts();
    phone.Launch(AwaitAccount);
    EXPECT_EQ(cloud.Requests("signup_anon").size(), 1u);
  }
}

TEST_F(CloudTest, WithABrokenServiceSetUpGivesUpAndTheGameGoesOn) {
  const std::map<std::string, TestCloud::Response> failures = {
      {"error status", {.status = 500, .body = TestCloud::Ok({{"device_token", "x"}}).body}},
      {"garbage", {.body = "<html>\xff{{"}},
      {"no token", TestCloud::Ok()},
      {"hang", {.hangs = true}},
      {"down", {}},
  };
  for (const auto& [name, response] : failures) {
    SCOPED_TRACE(name);
    TestCloud broken;
    broken.Script("*", [&broken, response = response](const auto&) {
      // One time-out is enough to sit through.
      return response.hangs && broken.Requests().size() > 1 ? TestCloud::Response{.status = 504} : response;
    });
    phone.settings["cloudHost"] = name == "down" ? "http://127.0.0.1:1" : broken.Url();
    phone.Launch([](Player& app) {
      Http::SetLimits({.stalledSeconds = 1});
      int endings = 0;
      User::OnSyncAction.Subscribe(app, [&](User::SyncType) { ++endings; });
      app.WaitForTouchable("PlayButton");
      app.WaitUntil([&] { return endings > 0; }, "the set-up to end", 60);
      EXPECT_FALSE(User::CanUseCloud());

      int replies = 0;
      const auto count = [&](const Response& reply) { replies += reply.IsResultOk() ? 100 : 1; };
      ZumiCloudManager::Instance->SendManageDevicesEmail(count);
      EXPECT_EQ(replies, 1) << "without a token the answer comes at once";
      app.Settle();
      EXPECT_EQ(std::pair(replies, endings), std::pair(1, 1));
      EXPECT_TRUE(ZumiCloudManager::Instance->CanUserPerformOperations());
      EXPECT_THAT(app.TakeErrors(), Contains("_initSafeCounter reached max value!"));
    });
    EXPECT_EQ(broken.Requests().size(), name == "down" ? 0u : 5u);
  }
}

TEST_F(CloudTest, ADamagedLocalServiceIsSetAsideAndTheAccountAndCatalogueWorkAgain) {
  phone.settings.clear();
  const std::string lostUser = phone.Launch([](Player& app) {
    AwaitAccount(app);
    ZumiCloudManager::Instance->SignupLink(kEmail, kPassword, [](const SignupLinkResponse&) {});
    app.Settle();
    EXPECT_TRUE(User::IsSignedUser());
    return User::GetUserToken();
  });
  const Files::Path data = phone.Folder() / "cloud";
  Files::Write(data / "cloud.sqlite", "These are not the pages of a database.\n");

  phone.Launch([&](Player& app) {
    AwaitAccount(app);
    EXPECT_TRUE(User::IsAnonUser()) << "the account went with the data";
    EXPECT_NE(User::GetUserToken(), lostUser);
    // Only the service's answer takes the game out of review.
    app.WaitUntil([] { return !LibraryDataManager::Instance->IsGameInReview(); }, "the catalogue's answer");
    EXPECT_TRUE(LibraryDataManager::Instance->IsReady());
  });
  EXPECT_THAT(*Files::List(data), Contains(testing::StartsWith("cloud.sqlite.unreadable-")));
}

TEST_F(CloudTest, AResumeTriesTheSetUpAgain) {
  std::atomic<int> asked = 0;
  cloud.Script("signup_anon",
               [&](const auto& request) { return ++asked <= 4 ? TestCloud::Refusal("No") : cloud.Real(request); });
  phone.Launch([](Player& app) {
    app.WaitForScene("Home");
    app.Settle();
    EXPECT_FALSE(User::CanUseCloud());
    app.TakeErrors();
    app.Pause();
    app.Resume();
    AwaitAccount(app);
  });
}

TEST_F(CloudTest, TheGateWaitsForOperationsAndSurvivesACallbackThatThrows) {
  phone.Launch([](Player& app) {
    app.WaitForScene("Home");
    AwaitAccount(app);
    ZumiCloudManager& client = *ZumiCloudManager::Instance;
    double askedAt = 0, ranAt = 0;
    client.GetGameData([&](const Response&) {
      askedAt = Time::SinceStart();
      client.TryPerformUserAction(app, [&] { ranAt = Time::SinceStart(); });
      throw std::runtime_error("a careless caller");
    });
    app.WaitFor("ClickBlocker");
    app.WaitUntil([&] { return ranAt > 0; });
    EXPECT_NEAR(ranAt - askedAt, 0.5, 0.04);
    EXPECT_FALSE(app.Find("ClickBlocker"));
    EXPECT_THAT(app.TakeFaults(), ElementsAre(HasSubstr("a careless caller")));
  });
}

TEST_F(CloudTest, ALoginWithoutCredentialsInItsReplyChangesNothing) {
  cloud.Script("login", TestCloud::Ok({{"user_token", "only-half"}}));
  phone.Launch([](Player& app) {
    AwaitAccount(app);
    const std::string user = User::GetUserToken();
    User::OnSyncAction.Subscribe(app, [](User::SyncType) { ADD_FAILURE() << "a sign-in was announced"; });
    UserErrorType outcome = UserErrorType::None;
    ZumiCloudManager::Instance->Login(kEmail, kPassword,
                                      [&](const LoginResponse& reply) { outcome = reply.userErrorType; });
    app.Settle();
    EXPECT_EQ(outcome, UserErrorType::Unknown);
    EXPECT_EQ(User::GetUserToken(), user);
    EXPECT_FALSE(KeychainManager::GetString("email"));
    app.TakeErrors();
  });
}

TEST_F(CloudTest, SaveDataIsSentUntilItArrivesAndFollowsASignIn) {
  static std::string save;
  const auto begin = [](Player& app, const std::string& localSave) {
    save = localSave;
    app.WaitForScene("Home");
    AwaitAccount(app);
    ZumiCloudGameDataManager::Init([] { return save; }, [](const std::string& fetched) { save = fetched; });
    app.Pause();
    app.Resume();
    app.Settle();
  };
  phone.settings["useCloudGameData"] = "true";

  cloud.Script("set_game_data", {.status = 503});
  phone.Launch([&](Player& app) {
    begin(app, "level 2");
    ZumiCloudManager::Instance->SignupLink(kEmail, kPassword, [](const Response&) {});
    std::vector<bool> outcomes;
    const auto note = [&](bool succeeded) { outcomes.push_back(succeeded); };
    ZumiCloudManager::Instance->GameDataManager->GetGameData(note);
    ZumiCloudManager::Instance->GameDataManager->SendGameData(note);
    app.Settle();
    EXPECT_THAT(outcomes, ElementsAre(true, false));
    EXPECT_EQ(save, "level 2");
    app.TakeErrors();
  });
  cloud.ClearScripts();
  phone.Launch([&](Player& app) { begin(app, "level 3 ✓"); });
  phone.Launch([&](Player& app) { begin(app, "not marked for sending"); });
  EXPECT_EQ(cloud.Requests("get_game_data").size(), 2u);

  TestPhone tablet;
  tablet.settings = phone.settings;
  tablet.Launch([&](Player& app) {
    begin(app, "level 1");
    ZumiCloudManager::Instance->Login(kEmail, kPassword, [](const Response&) {});
    app.Settle();
    EXPECT_EQ(save, "level 3 ✓");
  });
}

}  // namespace
}  // namespace zumi
