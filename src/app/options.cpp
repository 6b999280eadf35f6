#include "app/options.h"

#include <cstdlib>
#include <regex>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

namespace zumi {
namespace {

constexpr int kShortestSide = 240;
constexpr int kLongestSide = 8192;
constexpr int kBadInput = 2;

std::filesystem::path DefaultDeviceFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (data && *data) return std::filesystem::path(data) / "zumi-cupcakes";
  return std::filesystem::path(home ? home : ".") / ".local/share/zumi-cupcakes";
}

Vec2i ParseScreen(const std::string& text) {
  if (std::smatch match; std::regex_match(text, match, std::regex(R"((\d{1,5})x(\d{1,5}))"))) {
    const Vec2i size{std::stoi(match[1]), std::stoi(match[2])};
    if (std::min(size.x, size.y) >= kShortestSide && std::max(size.x, size.y) <= kLongestSide) return size;
  }
  throw CLI::ValidationError(
      "--screen", fmt::format("[{}] is not WxH with sides from {} to {}", text, kShortestSide, kLongestSide));
}

std::string CheckLocale(const std::string& text) {
  return std::regex_match(text, std::regex(R"([a-z]{2,3}([_-]\w+)*(\.[\w-]+)?)"))
             ? ""
             : "[" + text + "] is not a locale such as he_IL";
}

void Declare(CLI::App& parser, Program program, Options& options) {
  static const std::map<std::string, Platform> kPlatforms{
      {"android", Platform::Android}, {"ios", Platform::IOS}, {"editor", Platform::Editor}};

  parser
      .add_option_function<std::string>(
          "--screen", [&](const std::string& text) { options.screen = ParseScreen(text); },
          "The simulated screen in pixels (default 1080x1920)")
      ->type_name("WxH");
  parser.add_flag("--fullscreen", options.fullscreen, "Fill the desktop");
  parser.add_option("--device", options.device, "The simulated phone's storage")->type_name("DIR");
  parser.add_option("--locale", options.locale, "Such as he_IL (default: the desktop's)")->check(CheckLocale);
  parser
      .add_option_function<std::string>(
          "--platform", [&](const std::string& name) { options.platform = kPlatforms.at(name); },
          "The kind of phone (default android)")
      ->check(CLI::IsMember(kPlatforms));
  parser.add_option("--settings", options.settings, "A YAML map that overrides settings by name")
      ->check(CLI::ExistingFile);
  parser.add_option("link", options.link, "A deep link to open");
  if (program == Program::Driver) {
    parser.add_option("--seed", options.seed, "Makes the run's random choices repeatable")->type_name("N");
    parser.add_option("--audio", options.audio, "Writes the mix as a WAV file")->type_name("FILE");
  }
}

}  // namespace

int RunProgram(Program program, int argc, char** argv, int (*run)(const Options&)) {
  const bool isGame = program == Program::Game;
  CLI::App parser(
      isGame ? "Zumi Cupcakes, a baking game" : "Zumi Cupcakes with no window, driven by commands on standard input",
      isGame ? "cupcakes" : "cupcakes-drive");
  Options options{.device = DefaultDeviceFolder()};
  Declare(parser, program, options);
  try {
    parser.parse(argc, argv);
    return run(options);
  } catch (const CLI::Success& help) {
    return parser.exit(help);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", parser.get_name(), error.what());
    return kBadInput;
  }
}

}  // namespace zumi
