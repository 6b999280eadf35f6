/*
 * Turns the body of a cloud reply into a `Response`. The constructor starts from `Error`, parses
 * the text, takes the object under "data" and copies the common fields out of it; only a result of
 * "1" makes the reply Ok, so each early return leaves a failed one. A flag kept per thread marks
 * replies that were refused unread, which keeps them from adding lines to the log.
 */
#include "cloud/client/response.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace zumi {
namespace {

constexpr std::size_t kMostLoggedBytes = 2000;
// The service's tokens and pass phrases have 64 characters. Each is sent back in later requests.
constexpr std::size_t kLongestCredential = 1024;

// Reaches the constructor without a parameter, so derived replies need not pass it on. It is per
// thread because bodies are read on worker threads, where another reply may be read at the same
// moment.
thread_local bool isReadingARefusal = false;

/// Hides whatever follows the name of a credential, up to the end of its value. The text need not be JSON.
std::string MaskCredentials(std::string text) {
  for (const std::string_view key : {"user_token", "jwt_passphrase", "device_token"}) {
    for (std::size_t at = text.find(key); at != text.npos; at = text.find(key, at + 1)) {
      // Backslashes are skipped along with quotes, so JSON nested as escaped text is covered too.
      // For example, user_token":"abc" becomes user_token":"***".
      const std::size_t start = text.find_first_not_of("\\\"':= \t\r\n", at + key.size());
      if (start == text.npos) break;
      const bool isQuoted = text[start - 1] == '"';
      std::size_t end = start;
      while (end < text.size() && !(isQuoted ? text[end] == '"' : text[end] == ',' || text[end] == '}')) {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // value. This can carry `end` one past the text, which `replace` tolerates because it cuts
        // the count to what is left.
        end += text[end] == '\\' ? 2 : 1;
      }
      text.replace(start, end - start, "***");
    }
  }
  return text;
}

// A number 1 becomes "1", so a result sent as a number counts like one sent as a string, while
// true becomes "True" and does not. Null gives empty text, which the caller treats as no value.
std::string TextForm(const Json& value) {
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_number_float()) return fmt::format("{}", value.get<double>());
  return value.is_null() ? "" : JsonText(value);
}

}  // namespace

Response::Response(std::string responseText, std::string_view className)
    : resultType(ResultType::Error),
      isRefused(isReadingARefusal),
      text(std::move(responseText)),
      _fullClassName(fmt::format("ZumiCore.ZumiCloud.{}", className)) {
  if (text.empty()) {
    if (!isRefused) Log::Error("responseText is null or empry!");
    return;
  }
  data = ParseData(text);
  if (!data || data->empty()) {
    Log::Error("data is empry!");
    return;
  }
  result = GetStringFromData("result", true);
  status = GetStringFromData("status", true);
  message = GetStringFromData("message", true);
  // Replies need not have this key, so its absence is not logged.
  error = GetStringFromData("error", false);
  if (result == "1") resultType = ResultType::Ok;
}

Response::ReadingRefusal::ReadingRefusal() { isReadingARefusal = true; }
// Runs even if building the reply throws, so the next reply this thread reads is not taken for a
// refused one.
Response::ReadingRefusal::~ReadingRefusal() { isReadingARefusal = false; }

Response Response::GetFailureResponse(bool isLocalResponse) {
  Response response;
  // Needed because a default `Response` counts as Ok.
  response.resultType = ResultType::Error;
  response.isLocalResponse = isLocalResponse;
  return response;
}

// A null "data" gives no object. If "data" is missing or of another type, the text is logged and
// the root itself serves as the data, provided it is an object: {"result":"1"} still reads as Ok.
std::shared_ptr<const Json> Response::ParseData(const std::string& responseString) {
  Json root = ParseJson(responseString);
  if (const auto data = root.find("data"); data != root.end()) {
    if (data->is_object()) return std::make_shared<const Json>(std::move(*data));
    if (data->is_null()) return nullptr;
  }
  // The text is cut before it is masked. A credential split by the cut is still hidden, since
  // masking runs to the end of the text when it finds no closing quote.
  Log::Error("Failed to get response data! responseString[{}] Exception: {}",
             MaskCredentials(responseString.substr(0, kMostLoggedBytes)),
             root.is_object() ? "there is no object under \"data\"" : "the text is not a JSON object");
  return root.is_object() ? std::make_shared<const Json>(std::move(root)) : nullptr;
}

std::string Response::GetStringFromData(std::string_view fromKey, bool logErrorOnFailure) const {
  return GetStringFromDictionary(data.get(), fromKey, logErrorOnFailure);
}

std::string Response::GetStringFromDictionary(const Json* dictionary, std::string_view fromKey,
                                              bool logErrorOnFailure) const {
  if (!dictionary) {
    Log::Error("dictionary is null!");
    return "";
  }
  const auto value = dictionary->find(std::string(fromKey));
  const bool isPresent = value != dictionary->end();
  if (isPresent && value->is_string()) return value->get<std::string>();
  const std::string form = isPresent ? TextForm(*value) : "";
  if (form.empty() && logErrorOnFailure) {
    Log::Error("{}{}] responseType[{}]",
               isPresent ? "valueObject is not string fromKey[" : "Failed to get value from response! fromKey[",
               fromKey, _fullClassName);
  }
  return form;
}

// Can turn an Ok reply into a failed one, so read the credentials before trusting `IsResultOk`. A
// value of 1024 bytes is kept and one of 1025 is refused; a second long value in the same reply
// adds no further line to the log.
std::string Response::GetCredentialFromData(std::string_view fromKey) {
  std::string value = GetStringFromData(fromKey, true);
  if (value.size() <= kLongestCredential) return value;
  if (!isRefused) {
    Log::Error("The reply's {} is too long to keep ({} bytes) responseType[{}]", fromKey, value.size(), _fullClassName);
  }
  resultType = ResultType::Error;
  isRefused = true;
  return "";
}

void Response::Log() const {
  if (isRefused) return;
  Log::Write(IsResultOk() ? Log::Level::Info : Log::Level::Error,
             fmt::format("{}: message[{}] result[{}]", _fullClassName, message, IsResultOk() ? "Ok" : "Error"));
}

}  // namespace zumi
