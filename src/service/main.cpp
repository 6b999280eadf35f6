/*
 * Runs the service as a command-line program: parses the options, reads two pass phrases from the
 * settings, then serves until SIGINT or SIGTERM. Whatever is thrown on the way reaches `main`,
 * which prints it and turns it into an exit status.
 */
#include <csignal>
#include <regex>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "platform/core/codec.h"
#include "platform/core/command_line.h"
#include "platform/core/resources.h"
#include "service/cloud_service.h"

namespace zumi {
namespace {

constexpr int kDefaultPort = 8787;
constexpr int kBadInput = 2;

/// As a Host header gives it, which is what it is compared with. A name in a private network, as containers are
/// named, may hold an underscore.
std::string CheckHostName(const std::string& text) {
  static const std::regex kHostName(R"(([a-z0-9_-]+\.)*[a-z0-9_-]+(:\d{1,5})?|\[[0-9a-f:.]+\](:\d{1,5})?)",
                                    std::regex::icase);
  return std::regex_match(text, kHostName)
             ? ""
             : "[" + text + "] is not a name such as cloud.example.org, or cloud.example.org:8443";
}

/// The settings file is the game's, so whatever else it holds is passed over.
void ReadPassphrases(CloudService::Options& options, const std::filesystem::path& overridesFile) {
  Data settings = Resources::LoadYaml("Settings/Deployment");
  if (!overridesFile.empty()) {
    const Data overrides = Data::FromYamlFile(overridesFile, overridesFile.string());
    if (overrides.IsMap()) {
      settings.Merge(overrides);
    } else if (!overrides.IsNull()) {
      // An empty YAML file is null and changes nothing; a list or a bare value is an error.
      overrides.Fail("expected a map from settings to their values");
    }
  }
  const auto read = [&](const std::string& name) {
    const Data* value = settings.Find(name);
    // An empty value counts as missing, so the service never starts with an empty pass phrase.
    if (!value || value->text.empty()) throw ContentError("the setting [" + name + "] needs a value");
    return value->text;
  };
  options.publicJwtPassphrase = read("publicJwtPassphrase");
  options.deviceJwtPassphrase = read("deviceJwtPassphrase");
}

void ServeUntilStopped(const CloudService::Options& options) {
  // Blocked before the service's threads start, so that they inherit it and the signal arrives here.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);

  CloudService service(options);
  service.OpenData();
  fmt::print("Listening on {}\n", service.Url());
  // Output to a pipe or file is buffered, and this thread is about to sleep, so without the flush
  // a reader would not see the address until the program ends.
  std::fflush(stdout);
  int signal = 0;
  // sigwait needs the signals blocked, or they would end the process at once. When it returns,
  // `service` is destroyed in the ordinary way, and the exit status is 0.
  sigwait(&stops, &signal);
}

}  // namespace
}  // namespace zumi

int main(int argc, char** argv) {
  using namespace zumi;
  CloudService::Options options{.dataFolder = "cloud-data", .port = kDefaultPort};
  std::filesystem::path settings;

  CLI::App parser("The local cloud service of Zumi Cupcakes, on loopback", "cupcakes-cloud");
  parser.add_option("--port", options.port, "0 takes any free one")->check(CLI::Range(0, 65535))->capture_default_str();
  parser.add_option("--data", options.dataFolder, "The database and the outbox")
      ->type_name("DIR")
      ->check(CommandLine::Folder())
      ->capture_default_str();
  parser.add_option("--host", options.hostNames, "Another name that requests may reach it by, as in cloud.example.org")
      ->type_name("NAME[:PORT]")
      ->check(CheckHostName);
  parser.add_option("--settings", settings, "A YAML map that sets the two pass phrases")
      ->type_name("FILE")
      ->check(CommandLine::ExistingFile());
  try {
    // Fills `options` and `settings`, so it comes before both are used.
    CommandLine::Parse(parser, argc, argv);
    Resources::AddShippedRoots();
    ReadPassphrases(options, settings);
    ServeUntilStopped(options);
  } catch (const CLI::Success& help) {
    // `CLI::Success` is also a `std::exception`, so it is caught first; a request for help then
    // prints the help and does not count as an error.
    return parser.exit(help);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", parser.get_name(), error.what());
    // Failures while serving end here too, not only bad arguments.
    return kBadInput;
  }
}
