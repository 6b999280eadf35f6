#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

/// JSON Web Tokens in compact form, always signed with HMAC-SHA256. A token's own header is never believed.
namespace zumi::WebToken {

/// Says why a token was refused.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string Sign(std::string_view payload, std::string_view secret);

/// The payload, with the signature unchecked: to learn whose secret applies. Throws `Error` for a malformed token.
std::string ReadUnverified(std::string_view token);

/// The payload of a token that was signed with `secret`. Throws `Error` for any other.
std::string Verify(std::string_view token, std::string_view secret);

}  // namespace zumi::WebToken
