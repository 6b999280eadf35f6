#include "support/test_cloud.h"

#include "platform/core/resources.h"
#include "platform/core/text.h"
#include "platform/core/web_token.h"
#include "service/operation.h"

namespace zumi {
namespace {

TestCloud::Request Describe(const LoopbackServer::Request& request) {
  const std::string jwt = request.fields.at("jwt");
  return {Text::Replace(request.query, "op=", ""), jwt, ParseJson(WebToken::ReadUnverified(jwt)), request.isMultipart};
}

}  // namespace

TestCloud::TestCloud() : _service({_folder.Path(), kPublicPassphrase, kDevicePassphrase}) {
  Resources::AddShippedRoots();  // The service reads its catalogue in this process, not in a launch.
  _front.On("/api.php", [this](const LoopbackServer::Request& raw) {
    const Request request = Describe(raw);
    std::unique_lock lock(_mutex);
    const auto script = _scripts.find(_scripts.contains(request.operation) ? request.operation : "*");
    const Handler handler = script == _scripts.end() ? nullptr : script->second;
    lock.unlock();
    return handler ? handler(request) : Real(request);
  });
}

std::map<std::string, std::string> TestCloud::Settings() const {
  return {{"cloudHost", Url()}, {"publicJwtPassphrase", kPublicPassphrase}, {"deviceJwtPassphrase", kDevicePassphrase}};
}

void TestCloud::Script(const std::string& operation, Handler handler) {
  const std::lock_guard lock(_mutex);
  _scripts[operation] = std::move(handler);
}

void TestCloud::Script(const std::string& operation, Response response) {
  Script(operation, [response = std::move(response)](const Request&) { return response; });
}

void TestCloud::ClearScripts() {
  const std::lock_guard lock(_mutex);
  _scripts.clear();
}

TestCloud::Response TestCloud::Ok(const Json& keys) { return {.body = JsonText({{"data", service::Success(keys)}})}; }

TestCloud::Response TestCloud::Refusal(const std::string& error) {
  return {.body = JsonText({{"data", service::Failure(error)}})};
}

TestCloud::Response TestCloud::Real(const Request& request) {
  return {.body = _service.Answer(request.operation, request.jwt)};
}

std::vector<TestCloud::Request> TestCloud::Requests(const std::string& operation) const {
  std::vector<Request> requests;
  for (const LoopbackServer::Request& raw : _front.Requests()) {
    if (raw.path == "/api.php" && (operation.empty() || raw.query == "op=" + operation))
      requests.push_back(Describe(raw));
  }
  return requests;
}

std::vector<std::string> TestCloud::Operations() const {
  std::vector<std::string> operations;
  for (const Request& request : Requests()) operations.push_back(request.operation);
  return operations;
}

std::vector<std::string> ReadOutbox(const Files::Path& dataFolder) {
  std::vector<std::string> mails;
  const auto names = Files::List(dataFolder / "outbox");
  for (const std::string& name : *names) mails.push_back(*Files::Read(dataFolder / "outbox" / name));
  return mails;
}

}  // namespace zumi
