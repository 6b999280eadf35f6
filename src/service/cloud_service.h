#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zumi {

/// A small real stand-in for the maker's cloud service: HTTP on loopback, on threads of its own, for as long as this
/// object lives. Its operations are in service/operations, its pages and files in service/pages.
class CloudService {
 public:
  struct Options {
    std::filesystem::path dataFolder;
    std::string publicJwtPassphrase;
    std::string deviceJwtPassphrase;
    int port = 0;  ///< 0 for any free one.
    /// With `port` 0, listens where the last service with this data folder did while that port is free, so that the
    /// links in earlier mails still lead here.
    bool keepsPort = false;
    std::string baseUrl;  ///< What the app calls the service, when that is not `Url()`.
    /// The names, besides its own on loopback, by which requests may reach it: "cloud.example.org", or
    /// "cloud.example.org:8443" where the port is not the scheme's.
    std::vector<std::string> hostNames;
  };

  /// Takes the port and returns; its data is opened on a thread of its own. Throws when the port is not free, or no
  /// port is.
  explicit CloudService(Options options);
  ~CloudService();

  /// Opens the data folder now, ahead of the first request. Data that cannot be opened, or is damaged and cannot be set
  /// aside, has been logged once, and is tried again at each request, which is answered 503 until it can be.
  void OpenData();
  /// Waits until the service has first opened its data, and tells whether a damaged database was set aside for it:
  /// whatever the service had issued, it knows no more.
  bool HasBegunAnew();

  int Port() const;
  std::string Url() const;

  /// The body with which "/api.php?op=`operation`" answers the signed token `jwt`. Any thread may call it.
  std::string Answer(const std::string& operation, const std::string& jwt);

 private:
  struct Server;
  std::unique_ptr<Server> _server;
};

}  // namespace zumi
