#pragma once

#include <gmock/gmock.h>
#include <httplib.h>

#include "platform/core/web_token.h"
#include "support/test_cloud.h"

namespace zumi {

/// Speaks to the service as an app would, without one.
class ServiceTest : public testing::Test {
 protected:
  // Each password costs a scrypt, which the sanitizers on a busy machine can stretch past the client's 5 s.
  ServiceTest() { http.set_read_timeout(60); }

  struct Phone {
    std::string deviceToken, userToken, passphrase;
  };

  /// The reply's result object.
  Json Send(const std::string& operation, const Json& fields, const std::string& passphrase) {
    const httplib::Params form = {{"jwt", WebToken::Sign(JsonText(fields), passphrase)}};
    const httplib::Result reply = http.Post("/api.php?op=" + operation, form);
    return reply && reply->status == 200 ? ParseJson(reply->body).at("data") : Json{{"error", "no reply"}};
  }

  Json AsDevice(const Phone& phone, const std::string& operation, Json fields = Json::object()) {
    fields["device_token"] = phone.deviceToken;
    return Send(operation, fields, TestCloud::kDevicePassphrase);
  }

  Json AsUser(const Phone& phone, const std::string& operation, Json fields = Json::object()) {
    fields.update({{"device_token", phone.deviceToken}, {"user_token", phone.userToken}});
    return Send(operation, fields, phone.passphrase);
  }

  /// A registered device with an anonymous user.
  Phone NewPhone(const std::string& name = "Phone") {
    Phone phone{Send("register_device", {{"name", name}}, TestCloud::kPublicPassphrase).at("device_token")};
    Adopt(phone, AsDevice(phone, "signup_anon"));
    return phone;
  }

  static void Adopt(Phone& phone, const Json& session) {
    phone.userToken = session.at("user_token");
    phone.passphrase = session.at("jwt_passphrase");
  }

  /// "ok", or the error.
  static std::string Outcome(const Json& result) {
    return result.value("result", "") == "1" ? "ok" : result.at("error");
  }

  ScratchFolder folder;
  CloudService service{{folder.Path(), TestCloud::kPublicPassphrase, TestCloud::kDevicePassphrase}};
  httplib::Client http{service.Url()};
};

}  // namespace zumi
