#include "app/options.h"

#include <cstdlib>
#include <regex>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "platform/core/command_line.h"
#include "platform/core/text.h"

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

/// A deep link names its scheme, as in zumicupcakes://open.
std::string CheckLink(const std::string& text) {
  return std::regex_match(text, std::regex(R"([A-Za-z][A-Za-z0-9+.-]*:\S*)"))
             ? ""
             : "[" + text + "] is not a link such as zumicupcakes://open";
}

void Declare(CLI::App& parser, Program program, Options& options) {
  static const std::map<std::string, Platform> kPlatforms{
      {"android", Platform::Android}, {"ios", Platform::IOS}, {"editor", Platform::Editor}};
  std::vector<std::string> platformNames;
  for (const auto& platform : kPlatforms) platformNames.push_back(platform.first);

  parser
      .add_option_function<std::string>(
          "--screen", [&](const std::string& text) { options.screen = ParseScreen(text); },
          "The simulated screen in pixels (default 1080x1920)")
      ->type_name("WxH");
  CLI::Option* fullscreen = parser.add_flag("--fullscreen", options.fullscreen, "Fill the desktop");
  // The driver takes it, as it takes all of the game's options, but has no window to fill: its help leaves it out.
  if (program == Program::Driver) fullscreen->group("");
  parser.add_option("--device", options.device, "The simulated phone's storage")
      ->type_name("DIR")
      ->check(CommandLine::Folder());
  parser.add_option("--locale", options.locale, "Such as he_IL (default: the desktop's)")->check(CheckLocale);
  parser
      .add_option_function<std::string>(
          "--platform", [&](const std::string& name) { options.platform = kPlatforms.at(name); },
          "The kind of phone (default android)")
      ->type_name(Text::Join(platformNames, "|"))
      ->check(CommandLine::OneOf(platformNames));
  parser.add_option("--settings", options.settings, "A YAML map that overrides settings by name")
      ->type_name("FILE")
      ->check(CommandLine::ExistingFile());
  parser.add_option("link", options.link, "A deep link to open")->type_name("URL");
  if (program == Program::Driver) {
    parser.add_option("--seed", options.seed, "Makes the run's random choices repeatable")->type_name("N");
    parser.add_option("--audio", options.audio, "Writes the mix as a WAV file")->type_name("FILE");
  }
}

}  // namespace

int RunProgram(Program program, int argc, char** argv, int (*run)(const Options&), const std::string& moreHelp) {
  const bool isGame = program == Program::Game;
  CLI::App parser(
      isGame ? "Zumi Cupcakes, a baking game" : "Zumi Cupcakes with no window, driven by commands on standard input",
      isGame ? "cupcakes" : "cupcakes-drive");
  Options options{.device = DefaultDeviceFolder()};
  Declare(parser, program, options);
  parser.footer(moreHelp);
  try {
    CommandLine::Parse(parser, argc, argv);
    // After parsing, so that an unknown option, whose value is taken for a link, is what the line names.
    if (std::string wrong = options.link.empty() ? "" : CheckLink(options.link); !wrong.empty())
      throw CLI::ValidationError("link", wrong);
    return run(options);
  } catch (const CLI::Success& help) {
    return parser.exit(help);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", parser.get_name(), error.what());
    return kBadInput;
  }
}

}  // namespace zumi
