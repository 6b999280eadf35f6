#include "service/api.h"

#include "platform/core/web_token.h"
#include "service/credentials.h"

namespace zumi::service {
namespace {

/// Null for what is not a token.
Json ClaimedFields(const std::string& jwt) {
  try {
    return ParseJson(WebToken::ReadUnverified(jwt));
  } catch (const WebToken::Error&) {
    return {};
  }
}

bool IsSignedWith(const std::string& jwt, const std::string& passphrase) {
  try {
    WebToken::Verify(jwt, passphrase);
    return true;
  } catch (const WebToken::Error&) {
    return false;
  }
}

/// Fills in the call's device and user. Gives the reason for refusing it, or empty text.
std::string Identify(const Api& api, Signer signer, const std::string& jwt, Call& call) {
  std::string passphrase = signer == Signer::Anyone ? api.publicJwtPassphrase : api.deviceJwtPassphrase;
  std::optional<Database::Row> session;
  if (signer == Signer::User) {
    session = call.database.First("SELECT passphrase, user_id, device_id FROM sessions WHERE token = ?",
                                  {Fingerprint(call.Text("user_token"))});
    if (!session) return "User not found";
    passphrase = session->Text(0);
    call.userId = session->Integer(1);
  }
  if (!IsSignedWith(jwt, passphrase)) return "Invalid signature";
  if (signer == Signer::Anyone) return "";

  const auto device =
      call.database.First("SELECT id FROM devices WHERE token = ?", {Fingerprint(call.Text("device_token"))});
  if (!device || (session && session->Integer(2) != device->Integer(0))) return "Device not found";
  call.deviceId = device->Integer(0);
  return "";
}

}  // namespace

Json Api::Answer(const std::string& name, const std::string& jwt) const {
  const Operation* operation = Operation::Find(name);
  if (!operation) return Failure("Unknown operation");
  const Json fields = ClaimedFields(jwt);
  if (!fields.is_object()) return Failure("Invalid token");

  Json result;
  store.Transact([&](Database& database) {
    Call call{fields, database, store, baseUrl, browserUrl};
    const std::string refusal = Identify(*this, operation->signer, jwt, call);
    result = refusal.empty() ? operation->handler(call) : Failure(refusal);
  });
  return result;
}

}  // namespace zumi::service
