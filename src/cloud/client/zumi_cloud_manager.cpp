/*
 * Signs requests to the cloud service, posts them and brings the replies back. An operation is
 * checked for its tokens, gets its identity fields and signature, and goes out as one form field;
 * the body is then read in the background and delivered. Replies travel as untyped pointers, with
 * `read` making the object and `deliver` casting it back, so the two must agree on the type.
 * Failures take the same path, with a reply read from empty text. A count of running operations
 * tells the rest of the app whether the cloud is busy.
 */
#include "cloud/client/zumi_cloud_manager.h"

#include <nlohmann/json.hpp>

#include "catalogue/data/library_data_manager.h"
#include "catalogue/data/library_response.h"
#include "cloud/account/game_data_manager.h"
#include "cloud/account/user.h"
#include "cloud/jwt_service.h"
#include "platform/core/background.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/net/http.h"
#include "shell/settings/app_settings.h"
#include "shell/utils/store_links.h"

namespace zumi {
namespace {

constexpr std::size_t kLongestUrlEncodedToken = 10000;

constexpr std::size_t kKibibyte = 1 << 10, kMebibyte = 1 << 20;

/// Most replies hold a few hundred bytes. Those below bring documents of their own: the catalogue, the saved game
/// (which the service takes in requests of up to 16 MiB), and the cards and creatives of a promotion.
constexpr std::pair<std::string_view, std::size_t> kMostReplyBytes[] = {
    {"get_library", LibraryResponse::kMostBytes},
    {"get_game_data", 16 * kMebibyte},
    {"get_snapshot_data", kMebibyte},
    {"client_event", kMebibyte},
};
constexpr std::size_t kMostReplyBytesOtherwise = 64 * kKibibyte;

}  // namespace

REGISTER_COMPONENT(ZumiCloudManager)

void ZumiCloudManager::OnCreate() {
  // Comes first, so that a second instance neither reads the environment nor adds another game
  // data component.
  if (!BecomeSingleInstance(Instance)) return;
  _env = CurrentEnvironment();
  Log::Info("ZumiCloud Env: {}", EnumName(_env));
  if (AppSettings::Current().extra.useCloudGameData)
    GameDataManager = GetNode().AddComponent<ZumiCloudGameDataManager>();
}

// `OnStart` calls this too, so the first start initialises the user in the same way as a return to
// the game.
void ZumiCloudManager::OnGameResume() {
  User::InitIfNeeded();
  if (GameDataManager) GameDataManager->OnGameResume();
}

std::string ZumiCloudManager::GetHost() const { return AppSettings::Current().deployment.CloudHost(_env); }

// Names must match exactly, and an operation not in the table gets 64 KiB, or 65,536 bytes. A new
// operation with larger replies needs an entry, or its replies are refused.
std::size_t ZumiCloudManager::MostReplyBytes(std::string_view op) {
  for (const auto& [name, mostBytes] : kMostReplyBytes) {
    if (name == op) return mostBytes;
  }
  return kMostReplyBytesOtherwise;
}

void ZumiCloudManager::SendReadOperation(const std::string& op, Json data, Reading read, Delivery deliver,
                                         const std::optional<std::string>& jwtPassphrase, bool useExistingDeviceToken,
                                         bool useExistingUserToken, bool shouldLog) {
  // Answers before `SendReadOperation` returns and leaves the count alone. It borrows `read` and
  // `deliver`, so it can only be used before they are moved into the request. The reply lives just
  // until `deliver` returns, and a callback that needs it longer must copy it.
  const auto refuse = [&](std::string_view reason) {
    Log::Error("{}", reason);
    deliver(read("", false).get());
  };
  if (!data.is_object()) return refuse("data is null!");
  if (useExistingDeviceToken && !User::HasDeviceToken()) return refuse("No device token found!");
  if (useExistingUserToken && !User::HasUserToken()) return refuse("No user token found!");
  // A passphrase from the caller takes the place of the user's, so operations that bring their own
  // can run before the user has one.
  if (!jwtPassphrase && !User::HasUserJwtPassPhrase()) return refuse("No userJwtPassphrase token found!");

  const std::string jwt = GetJwtData(data, jwtPassphrase, useExistingDeviceToken, useExistingUserToken);
  if (shouldLog) Log::Info("Sending Request: op[{}]", op);
  ++_countOfOperationsInProgress;
  SendRequest(GetHost() + "/api.php?op=" + op, jwt, MostReplyBytes(op), std::move(read),
              [this, deliver = std::move(deliver)](const void* reply) {
                // The operation still counts while its callback runs, so
                // `IsSomeOperationInProgress` is true in there, and a user action tried from a
                // callback has to wait.
                Guarded("a cloud reply's callback", [&] { deliver(reply); });
                --_countOfOperationsInProgress;
              });
}

// Writes into the caller's `data`, replacing any values already under these keys. The signature
// covers the whole object, so new fields must be added before the last line.
std::string ZumiCloudManager::GetJwtData(Json& data, const std::optional<std::string>& jwtPassphrase,
                                         bool shouldAddDeviceToken, bool shouldAddUserToken) const {
  const GameSettings& settings = AppSettings::Current().main;
  if (shouldAddDeviceToken) data["device_token"] = User::GetDeviceToken();
  if (shouldAddUserToken) data["user_token"] = User::GetUserToken();
  data["game_id"] = settings.gameId;
  // The service knows a game by its iOS identifier, whatever the store.
  data["bundle_id"] = Application::IsIOS() ? Application::Identifier() : settings.iosIdentifier;
  data["build_number"] = settings.bundleVersionCode;
  data["cms_version"] = CMS_VERSION;
  data["creative_version"] = CREATIVE_VERSION;
  data["zumicore_version"] = ZUMICORE_VERSION;
  if (AppSettings::Current().extra.useNewEndSession) data["snapshot_version"] = SNAPSHOT_VERSION;
  data["platform"] = Utils::GetPlatformNameForZumiCloud();
  data["version"] = settings.version;
  data["gameVersion"] = settings.version;
  // Requests may go out before a catalogue is there; the timestamp is then left out.
  if (const auto& catalogue = LibraryDataManager::Instance->CurrentData()) {
    data["library_publish_timestamp"] = catalogue->publishTimestamp;
  }
  return JWTService::GenerateToken(JsonText(data), jwtPassphrase ? *jwtPassphrase : User::GetUserJwtPassphrase());
}

void ZumiCloudManager::SendRequest(const std::string& url, const std::string& jwtData, std::size_t mostReplyBytes,
                                   Reading read, Delivery deliver) {
  Http::Form form{.fields = {{"jwt", jwtData}}};
  // A token of 10,000 characters goes out as a plain field, while one of 10,001 brings the empty
  // file part along.
  if (jwtData.size() > kLongestUrlEncodedToken) form.file = {.field = "empty_file", .fileName = "empty_file"};
  // `reply` is only borrowed here, so its body is copied for the worker thread. `read` and
  // `deliver` are copied as well, because both the normal path and `readFailure` need them.
  const auto onReply = [this, url, read = std::move(read), deliver = std::move(deliver)](const Http::Reply& reply) {
    if (!reply.IsOk()) Log::Error("SendRequest: url[{}] error[{}]", url, reply.error);
    // That line is all the log says of a reply refused for its length.
    const bool isRefused = reply.error == Http::kReplyTooLarge;
    // Whatever happens to the reading, the asker hears, and the operation stops counting.
    const auto readFailure = [read, deliver](const std::string&) { deliver(read("", false).get()); };
    // A failed request is read as an empty body, which gives the asker a failed reply of the right
    // type. One refused for its length also passes `isRefused`, so that the reading logs nothing
    // more. If the reading itself fails, `readFailure` answers instead.
    Background::Run(
        this,
        [read, isRefused, body = reply.IsOk() ? reply.body : ""]() mutable { return read(std::move(body), isRefused); },
        [deliver](const std::shared_ptr<const void>& reply) { deliver(reply.get()); }, readFailure);
  };
  Http::Post(url, std::move(form), this, onReply, mostReplyBytes);
}

}  // namespace zumi
