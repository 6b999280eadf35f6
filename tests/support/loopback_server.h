#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zumi {

/// A real HTTP server on a free loopback port, on threads of its own.
class LoopbackServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string query;  ///< What follows the "?", as sent.
    bool isMultipart = false;
    std::map<std::string, std::string> fields;  ///< A form's text fields.
    std::map<std::string, std::string> files;   ///< A form's file parts, by field.
  };

  struct Response {
    int status = 200;
    std::string body;
    std::map<std::string, std::string> headers;
    bool hangs = false;                   ///< Nothing is sent until `Release`, or until the server ends.
    std::size_t sentBeforeHanging = 0;    ///< With `hangs`, this much of the body goes out first.
    int bytesPerSecond = 0;               ///< When set, the body trickles out at about this rate...
    std::size_t sentBeforeTrickling = 0;  ///< ...after this much of it has gone out at once.
  };

  using Handler = std::function<Response(const Request&)>;

  LoopbackServer();
  ~LoopbackServer();

  /// Answers GET and POST of `path`; any other path gets 404. A handler runs on one of the server's threads.
  void On(const std::string& path, Handler handler);
  void Serve(const std::string& path, Response response);
  /// Lets the responses that hang go out, now and from now on.
  void Release();

  /// How many responses are waiting for `Release` now.
  int Hanging() const;

  /// `bytes` packed with gzip, for a body sent with "Content-Encoding: gzip", or without it.
  static std::string Packed(const std::string& bytes);

  int Port() const;
  std::string Url(const std::string& path = "") const;
  /// Every request so far, in order of arrival.
  std::vector<Request> Requests() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace zumi
