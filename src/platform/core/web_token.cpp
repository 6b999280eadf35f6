/*
 * Builds and checks tokens of three base64url parts joined by dots: header, payload and signature.
 * Signing and verifying compute the HMAC over the encoded text of the first two parts, so both
 * must see the same bytes. The payload passes through as plain bytes, and no JSON is parsed.
 */
#include "platform/core/web_token.h"

#include "platform/core/hashes.h"
#include "platform/core/text.h"

namespace zumi::WebToken {
namespace {

constexpr std::string_view kHeader = R"({"typ":"JWT","alg":"HS256"})";

struct Segments {
  std::string header, payload, signature;
};

Segments Split(std::string_view token) {
  const std::vector<std::string> parts = Text::Split(token, '.');
  if (parts.size() < 3) throw Error("The token has fewer than three parts!");
  return {parts[0], parts[1], parts[2]};
}

std::string Decode(std::string_view segment) {
  if (auto bytes = Hashes::FromBase64Url(segment)) return std::move(*bytes);
  throw Error("A part of the token is not base64url!");
}

}  // namespace

std::string Sign(std::string_view payload, std::string_view secret) {
  const std::string signedText = Hashes::ToBase64Url(kHeader) + "." + Hashes::ToBase64Url(payload);
  return signedText + "." + Hashes::ToBase64Url(Hashes::HmacSha256(secret, signedText));
}

std::string ReadUnverified(std::string_view token) { return Decode(Split(token).payload); }

std::string Verify(std::string_view token, std::string_view secret) {
  const Segments segments = Split(token);
  // Decoded before the signature is compared, so a payload that is not base64url is reported as
  // that and not as a failed signature.
  std::string payload = Decode(segments.payload);
  const std::string expected = Hashes::HmacSha256(secret, segments.header + "." + segments.payload);
  if (!Hashes::ConstantTimeEquals(expected, Decode(segments.signature))) throw Error("Signature verification failed!");
  return payload;
}

}  // namespace zumi::WebToken
