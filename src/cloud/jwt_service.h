#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/json.h"

namespace zumi {

class InvalidTokenException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The HS256 JSON Web Tokens that sign cloud requests and deep links.
namespace JWTService {

std::string GenerateToken(std::string_view payload, std::string_view secret);

template <class Record>
  requires boost::describe::has_describe_members<Record>::value
std::string GenerateToken(const Record& payload, std::string_view secret) {
  return GenerateToken(ToJson(payload), secret);
}

/// The payload text. Throws `InvalidTokenException` for a malformed token and, with `verify`, for a missing secret or
/// a wrong signature.
std::string Decode(std::string_view token, const std::optional<std::string>& secret, bool verify);

std::string HmacSHA256(std::string_view data, std::string_view secret);

/// In base64url without padding. Decoding throws `InvalidTokenException`.
std::string Base64Encode(std::string_view bytes);
std::string Base64Decode(std::string_view text);

}  // namespace JWTService
}  // namespace zumi
