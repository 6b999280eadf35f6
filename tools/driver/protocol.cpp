#include "driver/protocol.h"

#include <iostream>
#include <sstream>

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

std::vector<double> ReadNumbers(const std::string& text, std::size_t count, const char* usage) {
  std::istringstream stream(text);
  std::vector<double> numbers(count);
  for (double& number : numbers) stream >> number;
  if (std::string extra; !stream || stream >> extra) throw std::invalid_argument(std::string("expected: ") + usage);
  return numbers;
}

/// The protocol counts from the top left, as a screenshot does.
Vec2 ReadPoint(const std::string& text) {
  const std::vector<double> xy = ReadNumbers(text, 2, "X Y");
  return glm::clamp(Vec2(xy[0], Screen::Height() - xy[1]), -1e6f, 1e6f);
}

double ReadSeconds(const std::string& text) {
  const double seconds = ReadNumbers(text, 1, "step SECONDS")[0];
  if (seconds < 0 || seconds > kLongestStep) throw std::invalid_argument("a step lasts from 0 seconds to a day");
  return seconds;
}

Json Describe(const Node& node) {
  Json components = Json::array();
  for (const auto& component : node.ComponentList()) components.push_back(component->Description().name);
  const Rect box = node.WorldBounds();
  Json rect = Json::array();
  for (double part : {box.x, Screen::Height() - box.Max().y, box.width, box.height})
    rect.push_back(std::round(part * 10) / 10);

  Json entry{{"path", node.Path()},
             {"components", components},
             {"tag", node.Tag()},
             {"rect", rect},
             {"touchable", Driver::IsTouchable(node)}};
  if (const auto label = node.GetComponent<Label>()) entry["text"] = label->Text();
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

/// Gives what the command adds to the answer.
Json Execute(Driver& driver, const std::string& command, const std::string& rest) {
  if (command == "look") return Look();
  if (command == "stats") return Stats(driver);

  const std::map<std::string_view, std::function<void()>> actions{
      {"step", [&] { driver.Step(ReadSeconds(rest)); }},
      {"down", [&] { driver.Down(ReadPoint(rest)); }},
      {"move", [&] { driver.Move(ReadPoint(rest)); }},
      {"up", [&] { driver.Up(); }},
      {"back", [&] { driver.Back(); }},
      {"type", [&] { driver.Type(rest); }},
      {"paste", [&] { driver.Paste(rest); }},
      {"pause", [&] { driver.Pause(); }},
      {"resume", [&] { driver.Resume(); }},
      {"link", [&] { driver.OpenLink(rest); }},
      {"shot", [&] { driver.Shot(rest); }},
      {"quit", [&] { driver.Quit(); }},
  };
  const auto action = actions.find(command);
  if (action == actions.end()) throw std::invalid_argument("there is no command [" + command + "]");
  action->second();
  return Json::object();
}

}  // namespace

std::string AnswerCommand(Driver& driver, const std::string& line) {
  const std::size_t space = line.find(' ');
  Json added;
  try {
    added = Execute(driver, line.substr(0, space), space == line.npos ? "" : line.substr(space + 1));
  } catch (const std::exception& error) {
    added = {{"ok", false}, {"error", error.what()}};
  }
  const Driver::Happenings happened = driver.TakeHappenings();
  Json answer{{"ok", true},
              {"scenes", Driver::SceneNames()},
              {"errors", happened.errors},
              {"faults", happened.faults},
              {"sounds", happened.sounds},
              {"opened", happened.opened},
              {"saved", happened.saved}};
  answer.update(added);
  return JsonText(answer);
}

int ServeCommands(const Options& options) {
  Driver driver(options);
  for (std::string line; !driver.HasQuit() && std::getline(std::cin, line);) {
    if (line.ends_with('\r')) line.pop_back();
    if (!line.empty()) std::cout << AnswerCommand(driver, line) << std::endl;
  }
  return 0;
}

}  // namespace zumi
