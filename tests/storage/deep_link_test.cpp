/*
 * Checks that content put into a link by one app reaches another on the same device and that other
 * links are refused. The link ends in a token signed with the device_token kept in the keychain,
 * so that entry has to be stored before content can be added to a link. LastContent holds what the
 * latest accepted link carried.
 */
#include "cloud/jwt_service.h"
#include "storage/deep_link_manager.h"
#include "storage/keychain_manager.h"
#include "storage/storage_fixture.h"

namespace zumi {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

const AppContentData kThirdTheme{AppContentData::ActionType::GoToGameplay, {3}};

using DeepLinks = StorageTest;

std::optional<AppContentData> LastContent() { return DeepLinkManager::Instance->LastContent(); }
// Builds a link by hand, so that a test can choose a payload or key AddDataToUrl would not use.
std::string LinkWith(const std::string& payload, const std::string& key) {
  return "cupcakes://?" + JWTService::GenerateToken(payload, key);
}

TEST_F(DeepLinks, AFirstLaunchByASiblingsLinkWaitsForTheKeychain) {
  const Files::Path link = _device.Root() / "link";
  Launch(kFirst, [&](Player&) {
    KeychainManager::SetString("device_token", "this phone");
    // Handed over through a file on the device, read back once the first launch has ended.
    Files::Write(link, DeepLinkManager::AddDataToUrl("second://", kThirdTheme));
  });

  _phone.options.link = *Files::Read(link);
  LaunchAndPlay(kSecond, [](Player& app) {
    std::vector<AppContentData> offered;
    // Set before waiting, so that the content is caught when it arrives; it must be offered
    // exactly once.
    DeepLinkManager::TryUseDeepLinkContentAction = [&](const AppContentData& content) {
      return offered.push_back(content), true;
    };
    app.WaitUntil([] { return LastContent().has_value(); });
    EXPECT_EQ(LastContent(), kThirdTheme);
    EXPECT_THAT(offered, ElementsAre(kThirdTheme));
  });
}

TEST_F(DeepLinks, ALinkWithoutContentCarriesTheDefaults) {
  _phone.settings = {{"gameId", "7"}, {"bundleVersionCode", "12"}};
  Launch(kFirst, [](Player& app) {
    // With no device_token stored yet there is nothing to sign with, and the address comes back
    // unchanged.
    EXPECT_EQ(DeepLinkManager::AddDataToUrl("cupcakes://", kThirdTheme), "cupcakes://");
    KeychainManager::SetString("device_token", "this phone");

    const std::string link = DeepLinkManager::AddDataToUrl("cupcakes://", std::nullopt);
    EXPECT_EQ(
        link,
        LinkWith(
            R"({"gameId":7,"zumicoreVersion":48,"buildNumber":12,"appContentData":{"actionType":0,"appContent":[]}})",
            "this phone"));
    // The token ends at the second question mark; what follows must not spoil the signature.
    app.OpenLink(link + "?ignored");
    EXPECT_EQ(LastContent(), AppContentData());
  });
}

TEST_F(DeepLinks, OnlyALinkSignedOnThisDeviceIsBelieved) {
  Launch(kFirst, [](Player& app) {
    const std::string payload = R"({"appContentData":{"actionType":2}})";
    KeychainManager::SetString("device_token", "");
    app.OpenLink(LinkWith(payload, ""));
    EXPECT_THAT(app.TakeErrors(),
                ElementsAre(StartsWith("OnDeepLinkActivated: Invalid token specified: secret is null!")));

    KeychainManager::SetString("device_token", "this phone");
    app.OpenLink(DeepLinkManager::AddDataToUrl("cupcakes://", kThirdTheme));
    // A link without a token is passed over silently, as the check for no errors shows.
    app.OpenLink("cupcakes://no-token");
    const std::pair<std::string, const char*> refused[] = {
        {LinkWith(payload, "another phone"), "Signature verification failed!"},
        {"cupcakes://?", "Invalid token specified: "},
        {LinkWith("garbage", "this phone"), "Can't get data!"}};
    EXPECT_THAT(app.TakeErrors(), testing::IsEmpty());
    for (const auto& [link, error] : refused) {
      app.OpenLink(link);
      EXPECT_THAT(app.TakeErrors(), testing::Contains(HasSubstr(error)));
      EXPECT_EQ(LastContent(), kThirdTheme);
    }

    // What a link holds is quoted in the log, cut short.
    app.OpenLink("cupcakes://?" + std::string(2'000'000, 'a'));
    const std::vector<std::string> errors = app.TakeErrors();
    EXPECT_THAT(errors, ElementsAre(HasSubstr("bytes in all]")));
    for (const std::string& error : errors) EXPECT_LE(error.size(), 1000u);
    EXPECT_EQ(LastContent(), kThirdTheme);

    // Signed correctly but without content, this link is believed and clears the last content,
    // whereas a refused one leaves it alone.
    app.OpenLink(LinkWith("{}", "this phone"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(StartsWith("LastContent is null! json[{}]")));
    EXPECT_EQ(LastContent(), std::nullopt);
  });
}

}  // namespace
}  // namespace zumi
