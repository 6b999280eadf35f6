#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/disk.h"
#include "platform/core/json.h"
#include "service/cloud_service.h"
#include "support/loopback_server.h"

namespace zumi {

/// The real local service behind a front that records each request, and that a test can make answer otherwise.
///
///     TestCloud cloud;
///     TestPhone phone;
///     phone.settings = cloud.Settings();
///     cloud.Script("get_library", {.status = 500});
///     phone.Launch(...);
///     cloud.Requests("get_library");
///
/// It lives in the test's process, so script it and read it between launches, not inside one.
class TestCloud {
 public:
  static constexpr const char* kPublicPassphrase = "test-public-phrase";
  static constexpr const char* kDevicePassphrase = "test-device-phrase";

  struct Request {
    std::string operation;
    std::string jwt;
    Json fields;
    bool isMultipart = false;
  };

  using Response = LoopbackServer::Response;
  using Handler = std::function<Response(const Request&)>;

  TestCloud();

  std::string Url() const { return _front.Url(); }
  std::map<std::string, std::string> Settings() const;

  /// Answers `operation`, or with "*" all that have no script of their own, in place of the service. A handler runs on
  /// one of the server's threads.
  void Script(const std::string& operation, Handler handler);
  void Script(const std::string& operation, Response response);
  /// Gives every operation back to the service.
  void ClearScripts();
  /// Lets the responses that hang go out.
  void Release() { _front.Release(); }

  /// A successful reply with the operation's own `keys`; a failed one; and the service's own.
  static Response Ok(const Json& keys = Json::object());
  static Response Refusal(const std::string& error);
  Response Real(const Request& request);

  /// What has arrived so far, in order: all of it, or that of one operation.
  std::vector<Request> Requests(const std::string& operation = "") const;
  std::vector<std::string> Operations() const;

  const Files::Path& DataFolder() const { return _folder.Path(); }
  /// Serves the pages and files to which the replies point.
  CloudService& Service() { return _service; }
  /// For a test's own pictures and pages.
  LoopbackServer& Front() { return _front; }

 private:
  ScratchFolder _folder;
  CloudService _service;
  std::mutex _mutex;
  std::map<std::string, Handler> _scripts;
  LoopbackServer _front;
};

/// The program cupcakes-cloud on a free port, for as long as this lives.
class StandaloneCloud {
 public:
  /// With `options` besides those of the port, the data and the settings.
  explicit StandaloneCloud(const std::vector<std::string>& options = {});
  StandaloneCloud(const StandaloneCloud&) = delete;
  ~StandaloneCloud();

  std::map<std::string, std::string> Settings() const;
  const std::string& Url() const { return _url; }
  int Port() const;
  int Process() const { return _process; }
  Files::Path DataFolder() const { return _folder / "data"; }

 private:
  ScratchFolder _folder;
  int _process = 0;
  std::string _url;
};

/// The mails that the service with that data folder has sent, oldest first.
std::vector<std::string> ReadOutbox(const Files::Path& dataFolder);

}  // namespace zumi
