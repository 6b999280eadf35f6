#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// Digests, their text forms and secrets. Digests are raw bytes: `Hex(Sha1(text))`. Any thread may call these.
namespace zumi::Hashes {

std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);

std::string Hex(std::string_view bytes);
std::string UpperHex(std::string_view bytes);

std::string ToBase64(std::string_view bytes);
/// Skips white space; gives nothing for any other stray character, or for wrong padding.
std::optional<std::string> FromBase64(std::string_view text);
/// With "-" and "_" for "+" and "/", and without padding.
std::string ToBase64Url(std::string_view bytes);
std::optional<std::string> FromBase64Url(std::string_view text);

/// Takes the same time wherever two texts of one length differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

/// From the system's secure source, whatever the game's seed.
std::string SecureRandomBytes(std::size_t count);
/// A random GUID in lower case, with hyphens.
std::string NewGuid();

}  // namespace zumi::Hashes
