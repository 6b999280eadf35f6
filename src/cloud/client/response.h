#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/json.h"

namespace zumi {

/// A reply of the cloud service, or of a local check that stood in for it. Reading one never throws.
class Response {
 public:
  enum class ResultType { Ok, Error };

  Response() = default;
  /// From the body that `SendOperation` handed back. A derived reply passes its own class name, for the log.
  explicit Response(std::string responseText, std::string_view className = "Response");
  Response(const Response&) = default;
  Response& operator=(const Response&) = default;
  virtual ~Response() = default;

  static Response GetFailureResponse(bool isLocalResponse);
  /// A failed reply that stands for one refused unread, such as one longer than its operation needs. The refusal had
  /// its line in the log, and this reply adds none.
  template <class Reply>
  static std::shared_ptr<const Reply> Refused() {
    const ReadingRefusal reading;
    return std::make_shared<const Reply>("");
  }

  bool IsResultOk() const { return resultType == ResultType::Ok; }
  /// Any value in its text form; empty text when the key is missing.
  std::string GetStringFromData(std::string_view fromKey, bool logErrorOnFailure) const;
  std::string GetStringFromDictionary(const Json* dictionary, std::string_view fromKey, bool logErrorOnFailure) const;
  /// A value that the device keeps, such as a token. One far longer than any the service issues is not kept: it is
  /// empty, and the reply is refused, with one line in the log.
  std::string GetCredentialFromData(std::string_view fromKey);
  virtual void Log() const;

  ResultType resultType = ResultType::Ok;
  bool isLocalResponse = false;
  /// Refused, with one line in the log that says why; `Log` and the reading add nothing to it.
  bool isRefused = false;
  std::string result;
  std::string status;
  std::string message;
  std::string error;
  std::shared_ptr<const Json> data;  ///< The result object. Every reply that the service marked as OK has one.
  std::string text;

 private:
  /// While one lives, the replies that this thread reads are refused ones.
  struct ReadingRefusal {
    ReadingRefusal();
    ~ReadingRefusal();
  };

  static std::shared_ptr<const Json> ParseData(const std::string& responseString);

  std::string _fullClassName = "ZumiCore.ZumiCloud.Response";
};

}  // namespace zumi
