/*
 * Signs and decodes web tokens and converts base64url text, leaving the work to `WebToken` and
 * `Hashes`. Malformed input surfaces as `InvalidTokenException`, so callers need to catch only
 * that type.
 */
#include "cloud/jwt_service.h"

#include <fmt/format.h>

#include "platform/core/hashes.h"
#include "platform/core/web_token.h"

namespace zumi::JWTService {

std::string GenerateToken(std::string_view payload, std::string_view secret) { return WebToken::Sign(payload, secret); }

std::string Decode(std::string_view token, const std::optional<std::string>& secret, bool verify) {
  try {
    // Comes before the check of the secret, so a malformed token is reported as such even when the
    // secret is missing too. Without `verify`, the payload is returned with its signature
    // unchecked.
    const std::string payload = WebToken::ReadUnverified(token);
    if (!verify) return payload;
    // Caught just below, so it leaves as an `InvalidTokenException` as well.
    if (!secret) throw WebToken::Error(fmt::format("secret is null! token[{}]", token));
    return WebToken::Verify(token, *secret);
  } catch (const WebToken::Error& error) {
    throw InvalidTokenException(fmt::format("Invalid token specified: {}", error.what()));
  }
}

// The helper takes the secret first, the reverse of the order here.
std::string HmacSHA256(std::string_view data, std::string_view secret) { return Hashes::HmacSha256(secret, data); }

std::string Base64Encode(std::string_view bytes) { return Hashes::ToBase64Url(bytes); }

std::string Base64Decode(std::string_view text) {
  if (auto bytes = Hashes::FromBase64Url(text)) return std::move(*bytes);
  throw InvalidTokenException("The text is not base64url!");
}

}  // namespace zumi::JWTService
