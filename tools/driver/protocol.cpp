/*
 * Serves a text protocol: each line names a command, and its answer is one line of JSON. The line
 * is split at its first space, the name is looked up in a table, and the entry found there parses
 * the rest, acts on the driver and returns the fields it adds. These are merged over the driver's
 * scenes and the happenings since the last answer. Failures travel as exceptions up to the answer,
 * where standard ones become `ok: false`, so a bad command does not end the loop.
 */
#include "driver/protocol.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/json.h"
#include "platform/device/screen.h"
#include "platform/motion/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/selectable.h"
#include "platform/ui/stage.h"

namespace zumi {
namespace {

constexpr double kLongestStep = 24 * 60 * 60;

/// Thrown for what follows a command's name when it is not what the command takes, which its usage then tells.
struct WrongArguments {};

// Accepts exactly `count` numbers. Once a read fails the stream stays failed, so one check after
// the loop finds numbers that are missing or malformed, and a further word that can still be read
// means too many. For two numbers, "10 20" passes, while "10" and "10 20 x" throw.
std::vector<double> ReadNumbers(const std::string& text, std::size_t count) {
  std::istringstream stream(text);
  std::vector<double> numbers(count);
  for (double& number : numbers) stream >> number;
  if (std::string extra; !stream || stream >> extra) throw WrongArguments();
  return numbers;
}

/// The protocol counts from the top left, as a screenshot does.
Vec2 ReadPoint(const std::string& text) {
  const std::vector<double> xy = ReadNumbers(text, 2);
  // The app's y grows upwards, so y is flipped: on a screen 1920 high, 100 from the top becomes
  // 1820. The clamp keeps far-off points within a million pixels.
  return glm::clamp(Vec2(xy[0], Screen::Height() - xy[1]), -1e6f, 1e6f);
}

double ReadSeconds(const std::string& text) {
  const double seconds = ReadNumbers(text, 1)[0];
  // This throws a standard exception rather than `WrongArguments`, so the answer tells the range
  // and not the usage.
  if (seconds < 0 || seconds > kLongestStep) throw std::invalid_argument("a step lasts from 0 seconds to a day");
  return seconds;
}

std::string ReadText(const std::string& text) {
  if (text.empty()) throw WrongArguments();
  return text;
}

// Builds the entry of one node for `look`. The first five fields are there for each node; text,
// lines, sprite and onClick appear just when the node has the component and the value, so a reader
// must expect them to be absent.
Json Describe(const Node& node) {
  Json components = Json::array();
  for (const auto& component : node.ComponentList()) components.push_back(component->Description().name);
  const Rect box = node.WorldBounds();
  Json rect = Json::array();
  // The top edge is the box's upper y, flipped: a box from y 200 to 300 on a screen 1920 high
  // starts at 1620. Values are rounded to tenths.
  for (double part : {box.x, Screen::Height() - box.Max().y, box.width, box.height})
    rect.push_back(std::round(part * 10) / 10);

  Json entry{{"path", node.Path()},
             {"components", components},
             {"tag", node.Tag()},
             {"rect", rect},
             {"touchable", Driver::IsTouchable(node)}};
  if (const auto label = node.GetComponent<Label>()) {
    entry["text"] = label->Text();
    Json lines = Json::array();
    const Affine toWorld = node.LocalToWorld();
    for (const Label::ShownLine& line : label->Text().empty() ? std::vector<Label::ShownLine>() : label->ShownLines()) {
      // Line edges are in the label's own space, so they are taken through its transform to be
      // comparable with `rect`.
      const auto screenX = [&](float x) { return std::round(toWorld.Point({x, 0}).x * 10) / 10; };
      lines.push_back({{"text", line.text}, {"left", screenX(line.left)}, {"right", screenX(line.right)}});
    }
    entry["lines"] = lines;
  }
  if (const auto image = node.GetComponent<Image>(); image && image->GetSprite())
    entry["sprite"] = image->GetSprite()->Path();
  if (const auto button = node.GetComponent<Button>(); button && !button->BoundMethodName().empty()) {
    entry["onClick"] = button->BoundMethodName();
  }
  return entry;
}

Json Look() {
  Json nodes = Json::array();
  for (const Ref<Node>& node : Stage::NodesInDrawingOrder()) nodes.push_back(Describe(*node));
  return {{"nodes", nodes}};
}

Json Stats(Driver& driver) {
  const Driver::FrameTimes times = driver.TakeFrameTimes();
  return {{"nodes", Node::CountAlive()},
          {"routines", Routines::Count()},
          {"tweens", Tweens::Count()},
          {"textureBytes", Texture::BytesAlive()},
          {"frameMs", {{"p50", times.p50}, {"p99", times.p99}, {"max", times.max}}}};
}

/// A command: what follows its name, what it does, and how, giving what it adds to the answer.
struct Command {
  // These views point at string literals, which outlive the static table. An empty `arguments`
  // marks a command whose usage is its bare name.
  std::string_view name, arguments, does;
  std::function<Json(Driver&, const std::string& rest)> run;
};

/// Every command of the protocol, in the order that the help lists them.
const std::vector<Command>& Commands() {
  // Turns an action without a result into a `run` that returns an empty object, which changes
  // nothing when merged into the answer. The action is captured by copy because the wrapper lives
  // on in the table after this call.
  const auto addsNothing = [](auto act) {
    return [act](Driver& driver, const std::string& rest) {
      act(driver, rest);
      return Json::object();
    };
  };
  static const std::vector<Command> kCommands{
      {"step", "SECONDS", "runs frames of 1/60 s for that long, as fast as it can",
       addsNothing([](Driver& driver, const std::string& rest) { driver.Step(ReadSeconds(rest)); })},
      {"down", "X Y", "presses a finger at the point, then runs one frame",
       addsNothing([](Driver& driver, const std::string& rest) { driver.Down(ReadPoint(rest)); })},
      {"move", "X Y", "moves the finger to the point, then runs one frame",
       addsNothing([](Driver& driver, const std::string& rest) { driver.Move(ReadPoint(rest)); })},
      {"up", "", "lifts the finger, then runs one frame",
       addsNothing([](Driver& driver, const std::string&) { driver.Up(); })},
      {"back", "", "presses the back key, then runs one frame",
       addsNothing([](Driver& driver, const std::string&) { driver.Back(); })},
      {"type", "TEXT", "types into the field being edited, then runs one frame",
       addsNothing([](Driver& driver, const std::string& rest) { driver.Type(rest); })},
      {"paste", "TEXT", "pastes into the field being edited, as Ctrl+V does, then runs one frame",
       addsNothing([](Driver& driver, const std::string& rest) { driver.Paste(rest); })},
      {"pause", "", "sends the app to the background, then runs one frame",
       addsNothing([](Driver& driver, const std::string&) { driver.Pause(); })},
      {"resume", "", "brings it back, then runs one frame",
       addsNothing([](Driver& driver, const std::string&) { driver.Resume(); })},
      {"link", "URL", "opens a deep link, then runs one frame",
       addsNothing([](Driver& driver, const std::string& rest) { driver.OpenLink(ReadText(rest)); })},
      {"look", "", "adds nodes: every active node in drawing order, with its path, rect [x, y, w, h] and more",
       [](Driver&, const std::string&) { return Look(); }},
      {"shot", "FILE", "draws the screen into a PNG file",
       addsNothing([](Driver& driver, const std::string& rest) { driver.Shot(ReadText(rest)); })},
      {"stats", "", "adds what is alive now, and frameMs: the frames' processor times since the last stats",
       [](Driver& driver, const std::string&) { return Stats(driver); }},
      {"quit", "", "quits as a player would; so does the end of the input",
       addsNothing([](Driver& driver, const std::string&) { driver.Quit(); })},
  };
  return kCommands;
}

std::string Usage(const Command& command) {
  return command.arguments.empty() ? std::string(command.name) : fmt::format("{} {}", command.name, command.arguments);
}

/// Gives what the command adds to the answer.
Json Execute(Driver& driver, const std::string& name, const std::string& rest) {
  const std::vector<Command>& commands = Commands();
  // Names must match exactly, case included. An unknown one is answered with the list of those
  // that exist.
  const auto command = std::ranges::find(commands, name, &Command::name);
  if (command == commands.end()) {
    std::vector<std::string_view> names;
    for (const Command& each : commands) names.push_back(each.name);
    throw std::invalid_argument(
        fmt::format("there is no command [{}]; the commands are {}", name, fmt::join(names, ", ")));
  }
  try {
    // `WrongArguments` has to be turned into a standard exception here: it does not derive from
    // one, so the handler in `AnswerCommand` would miss it, and here the command is known whose
    // usage to tell.
    return command->run(driver, rest);
  } catch (const WrongArguments&) {
    throw std::invalid_argument("expected: " + Usage(*command));
  }
}

}  // namespace

std::string AnswerCommand(Driver& driver, const std::string& line) {
  const std::size_t space = line.find(' ');
  Json added;
  try {
    // Without a space, the whole line is the name and the rest is empty. Just one space is
    // dropped, so "type" followed by two spaces and "a" types a space and then "a".
    added = Execute(driver, line.substr(0, space), space == line.npos ? "" : line.substr(space + 1));
  } catch (const std::exception& error) {
    added = {{"ok", false}, {"error", error.what()}};
  }
  // Taken after the command, even one that failed, so that what it caused is told in its own
  // answer and not in the next.
  const Driver::Happenings happened = driver.TakeHappenings();
  Json answer{{"ok", true},
              {"scenes", Driver::SceneNames()},
              {"errors", happened.errors},
              {"faults", happened.faults},
              {"sounds", happened.sounds},
              {"opened", happened.opened},
              {"saved", happened.saved}};
  // The command's fields go in last and replace those of the same name, which is how a failure
  // turns `ok` from true to false.
  answer.update(added);
  return JsonText(answer);
}

std::string CommandsHelp() {
  std::string help = "Commands, one a line on standard input, each answered with one line of JSON:\n";
  // The longest usage, "step SECONDS", has 12 characters, so a column of 14 keeps the descriptions
  // aligned. A longer usage needs a wider column.
  for (const Command& command : Commands()) help += fmt::format("  {:<14}{}\n", Usage(command), command.does);
  return help +
         "Points are in device pixels from the top left, as in a screenshot. Every answer has ok (and error when it\n"
         "is false), scenes, and what happened since the last answer: errors, faults, sounds, opened, saved.\n"
         "The log goes to standard error.\n";
}

int ServeCommands(const Options& options) {
  Driver driver(options);
  // `HasQuit` is asked before the next read, so after `quit` the loop ends without waiting for
  // another line.
  for (std::string line; !driver.HasQuit() && std::getline(std::cin, line);) {
    if (line.ends_with('\r')) line.pop_back();
    // `std::endl` flushes, so a program that waits for the answer before it sends more gets it at
    // once. Empty lines get no answer.
    if (!line.empty()) std::cout << AnswerCommand(driver, line) << std::endl;
  }
  return 0;
}

}  // namespace zumi
