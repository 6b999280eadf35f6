/*
 * Gives tests a cloud to talk to, either inside their own process or as a separate program. In the
 * first case a loopback front takes each request to /api.php, and a script for its operation, a
 * script for "*", or else the service itself answers. In the second, a settings file is written,
 * the program is spawned on a free port, and its address is read from its first line of output.
 * Both hand out settings with the same keys and passphrases.
 */
#include "support/test_cloud.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/program_start.h"
#include "platform/core/resources.h"
#include "platform/core/text.h"
#include "platform/core/web_token.h"
#include "service/operation.h"

namespace zumi {
namespace {

// The query "op=get_library" gives the operation "get_library". `at` throws when the form has no
// field `jwt`, so each request described here must carry one.
TestCloud::Request Describe(const LoopbackServer::Request& request) {
  const std::string jwt = request.fields.at("jwt");
  return {Text::Replace(request.query, "op=", ""), jwt, ParseJson(WebToken::ReadUnverified(jwt)), request.isMultipart};
}

std::map<std::string, std::string> SettingsFor(const std::string& url) {
  return {{"cloudHost", url},
          {"publicJwtPassphrase", TestCloud::kPublicPassphrase},
          {"deviceJwtPassphrase", TestCloud::kDevicePassphrase}};
}

}  // namespace

TestCloud::TestCloud() : _service({_folder.Path(), kPublicPassphrase, kDevicePassphrase}) {
  Resources::AddShippedRoots();  // The service reads its catalogue in this process, not in a launch.
  // The handler uses the service, the mutex and the scripts. `_front` is declared after them, so
  // it is destroyed first and its threads end while they still exist.
  _front.On("/api.php", [this](const LoopbackServer::Request& raw) {
    const Request request = Describe(raw);
    std::unique_lock lock(_mutex);
    // An operation's own script wins over "*"; with neither, `find` gives the end and the service
    // answers.
    const auto script = _scripts.find(_scripts.contains(request.operation) ? request.operation : "*");
    const Handler handler = script == _scripts.end() ? nullptr : script->second;
    // The handler is a copy, so it may call `Script` or `ClearScripts` itself, and a hanging or
    // slow one keeps no other request waiting.
    lock.unlock();
    return handler ? handler(request) : Real(request);
  });
}

std::map<std::string, std::string> TestCloud::Settings() const { return SettingsFor(Url()); }

void TestCloud::Script(const std::string& operation, Handler handler) {
  const std::lock_guard lock(_mutex);
  _scripts[operation] = std::move(handler);
}

void TestCloud::Script(const std::string& operation, Response response) {
  Script(operation, [response = std::move(response)](const Request&) { return response; });
}

void TestCloud::ClearScripts() {
  const std::lock_guard lock(_mutex);
  _scripts.clear();
}

TestCloud::Response TestCloud::Ok(const Json& keys) { return {.body = JsonText({{"data", service::Success(keys)}})}; }

TestCloud::Response TestCloud::Refusal(const std::string& error) {
  return {.body = JsonText({{"data", service::Failure(error)}})};
}

TestCloud::Response TestCloud::Real(const Request& request) {
  return {.body = _service.Answer(request.operation, request.jwt)};
}

std::vector<TestCloud::Request> TestCloud::Requests(const std::string& operation) const {
  std::vector<Request> requests;
  for (const LoopbackServer::Request& raw : _front.Requests()) {
    // Compares the whole query as sent. Requests for other paths, such as a test's own pictures,
    // are passed over before `Describe` looks for their token.
    if (raw.path == "/api.php" && (operation.empty() || raw.query == "op=" + operation))
      requests.push_back(Describe(raw));
  }
  return requests;
}

std::vector<std::string> TestCloud::Operations() const {
  std::vector<std::string> operations;
  for (const Request& request : Requests()) operations.push_back(request.operation);
  return operations;
}

StandaloneCloud::StandaloneCloud(const std::vector<std::string>& options) {
  const Files::Path program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("cupcakes-cloud");
  const Files::Path settings = _folder / "settings.yaml", data = DataFolder();
  std::string lines;
  for (const auto& [name, value] : Settings()) lines += fmt::format("{}: {}\n", name, value);
  Files::Write(settings, lines);

  // The child's standard output goes into this pipe. It is asked for port 0, which means any free
  // one, so only its greeting can tell which it got.
  int output[2];
  if (pipe(output) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  std::vector<const char*> arguments = {program.c_str(), "--port",        "0", "--data", data.c_str(),
                                        "--settings",    settings.c_str()};
  for (const std::string& option : options) arguments.push_back(option.c_str());
  // `posix_spawn` finds the end of the arguments by this null pointer. The others point into
  // strings that live until the constructor returns.
  arguments.push_back(nullptr);
  const int failure = posix_spawn(&_process, program.c_str(), &actions, ProgramStart::Attributes().Get(),
                                  const_cast<char**>(arguments.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this copy of the write end open, the loop below would wait forever for a child that ended
  // without a greeting.
  close(output[1]);

  std::string greeting;
  // Blocks until the child has printed a line or ended, so the constructor returns only after the
  // greeting.
  for (char letter = 0; read(output[0], &letter, 1) == 1 && letter != '\n';) greeting += letter;
  close(output[0]);
  if (failure || greeting.empty()) throw std::runtime_error("cupcakes-cloud did not start");
  _url = Text::Split(greeting, ' ').back();
}

StandaloneCloud::~StandaloneCloud() {
  int status = 0;
  kill(_process, SIGTERM);
  waitpid(_process, &status, 0);
  // Zero means that the program caught SIGTERM and exited with code 0; one killed by the signal
  // would give 15.
  EXPECT_EQ(status, 0) << "cupcakes-cloud did not end cleanly";
}

std::map<std::string, std::string> StandaloneCloud::Settings() const { return SettingsFor(_url); }

int StandaloneCloud::Port() const { return Text::ToInt(Text::Split(_url, ':').back()).value_or(0); }

std::vector<std::string> ReadOutbox(const Files::Path& dataFolder) {
  std::vector<std::string> mails;
  const auto names = Files::List(dataFolder / "outbox");
  for (const std::string& name : *names) mails.push_back(*Files::Read(dataFolder / "outbox" / name));
  return mails;
}

}  // namespace zumi
