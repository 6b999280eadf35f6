#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zumi::service {

/// 256 bits from the system's secure source, as text.
std::string NewToken();
/// What is stored in place of a token, so that the database alone lets nobody in.
std::string Fingerprint(std::string_view token);

/// A fresh salt and the scrypt hash, as one text.
std::string HashPassword(std::string_view password);
/// Takes as long for an empty `storedHash`, so that the time does not tell whether an account exists.
bool PasswordMatches(std::string_view password, std::string_view storedHash);

/// In characters: the fewest that the app sends, and as many as its password field holds.
constexpr std::size_t kShortestPassword = 6, kLongestPassword = 256;
bool IsAcceptablePassword(std::string_view password);

}  // namespace zumi::service
