#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "driver/protocol.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/media/pixels.h"
#include "support/harness.h"

namespace zumi {

using testing::HasSubstr;

namespace {

struct Outcome {
  int exitCode;
  std::vector<std::string> out, err;
};

std::string Slurp(const std::filesystem::path& file) {
  std::ostringstream bytes;
  bytes << std::ifstream(file, std::ios::binary).rdbuf();
  return bytes.str();
}

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream stream(file);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

Outcome RunIn(const ScratchFolder& folder, const std::string& commandLine, const std::string& input = "",
              const std::string& environment = "") {
  std::ofstream(folder / "in") << input;
  const std::string programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const int status = std::system(
      fmt::format(
          "cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER {} '{}'/{} --device phone <in >out 2>err",
          folder.Path().string(), environment, programs, commandLine)
          .c_str());
  return {WEXITSTATUS(status), LinesOf(folder / "out"), LinesOf(folder / "err")};
}

TEST(Programs, AnswerBadInputWithOneLineThatNamesIt) {
  const ScratchFolder folder;
  const std::tuple<const char*, int, const char*> kCases[] = {
      {"cupcakes --screen 10x", 2, "[10x]"},
      {"cupcakes --platform toaster", 2, "toaster"},
      {"cupcakes --seed 1", 2, "--seed"},
      {"cupcakes --settings nowhere.yaml", 2, "nowhere.yaml"},
      {"cupcakes-drive --audio no/folder/mix.wav", 2, "no/folder/mix.wav"},
      {"cupcakes", 1, "no display"},
  };
  for (const auto& [commandLine, exitCode, named] : kCases) {
    const Outcome outcome = RunIn(folder, commandLine);
    EXPECT_EQ(outcome.exitCode, exitCode) << commandLine;
    EXPECT_THAT(outcome.err, testing::ElementsAre(HasSubstr(named))) << commandLine;
  }

  // The game reads its settings while its window opens; where none can, a bad setting still counts as bad input.
  std::ofstream(folder / "unknown.yaml") << "noSuchSetting: 1\n";
  const Outcome unusable = RunIn(folder, "cupcakes --settings unknown.yaml");
  EXPECT_EQ(unusable.exitCode, 2);
  EXPECT_THAT(unusable.err, testing::ElementsAre(HasSubstr("noSuchSetting")));
}

TEST(Programs, TheDriverAnswersEachLineUntilItQuits) {
  const ScratchFolder folder;
  const Outcome outcome =
      RunIn(folder, "cupcakes-drive --screen 540x960 --audio mix.wav", "step 1\nbake\nshot a b.png\nquit\nlook\n");
  EXPECT_EQ(outcome.exitCode, 0);
  ASSERT_EQ(outcome.out.size(), 4u);
  EXPECT_EQ(ParseJson(outcome.out[0])["ok"], true);
  EXPECT_EQ(ParseJson(outcome.out[1])["ok"], false);
  EXPECT_EQ(Pixels::DeclaredSize(Slurp(folder / "a b.png")), Vec2i(540, 960));
  EXPECT_GT(Slurp(folder / "mix.wav").size(), 44100u * 2);
}

TEST(Programs, KeepTheirFilesWholeWhateverDescriptorTheSoundLibraryIsToldToWriteTo) {
  // A program started by an older build of ours could inherit a name for one of its parent's descriptors, which in a
  // new process names whatever file it opened under that number: its databases among them.
  const ScratchFolder folder;
  const auto databases = [&] {
    std::map<std::filesystem::path, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "phone")) {
      if (entry.is_regular_file()) found[entry.path()] = Slurp(entry.path());
    }
    std::erase_if(found, [](const auto& file) { return !file.second.starts_with("SQLite format 3"); });
    return found;
  };
  ASSERT_EQ(RunIn(folder, "cupcakes-drive", "step 8\nquit\n").exitCode, 0);
  const auto before = databases();
  ASSERT_THAT(before, testing::SizeIs(testing::Ge(2u)));

  for (int descriptor = 3; descriptor <= 30; ++descriptor) {
    const Outcome outcome =
        RunIn(folder, "cupcakes-drive", "step 3\nquit\n", fmt::format("ALSOFT_LOGFILE=/proc/self/fd/{}", descriptor));
    ASSERT_EQ(outcome.exitCode, 0) << descriptor;
    const auto after = databases();
    for (const auto& [path, bytes] : before) {
      ASSERT_TRUE(after.contains(path)) << path << " after descriptor " << descriptor;
      EXPECT_GE(after.at(path).size(), bytes.size()) << path << " after descriptor " << descriptor;
    }
  }
}

TEST(Programs, TheDriverCountsFromTheTopLeft) {
  TestPhone phone;
  phone.options.firstScene = "Sample";
  phone.Launch([](Player& app) {
    const auto ask = [&](const std::string& line) { return ParseJson(AnswerCommand(app, line)); };
    std::map<std::string, Json> nodes;
    const Json look = ask("look");
    for (const Json& node : look["nodes"]) nodes[node["path"]] = node;
    EXPECT_EQ(look["scenes"], Json({"Sample"}));
    EXPECT_EQ(JsonText(nodes["Canvas/Panel"]),
              R"({"path":"Canvas/Panel","components":["Image"],"tag":"","rect":[60.0,90.0,960.0,420.0],)"
              R"("touchable":false,"sprite":"ZumiCore/Kit/panel"})");
    EXPECT_EQ(nodes["Canvas/Go"]["touchable"], true);
    std::vector<std::string> lines;
    for (const Json& line : nodes["Canvas/Panel/Words"]["lines"]) {
      lines.push_back(line["text"]);
      EXPECT_GE(line["left"], 130);
      EXPECT_LE(line["right"], 950);
      EXPECT_NEAR((line["left"].get<double>() + line["right"].get<double>()) / 2, 540, 1) << "centred";
    }
    EXPECT_GE(lines.size(), 2u);
    EXPECT_EQ(Text::Join(lines, " "), "Drag the frosting onto the cake, then press the big green button.");
    EXPECT_EQ(nodes["Canvas/Go"]["onClick"], "Play");

    ask("down 270 1160");
    EXPECT_EQ(ask("move 800 1320")["sounds"], Json({"tone"}));
    const Json stats = ask("stats");
    EXPECT_EQ(stats["sounds"], Json::array());
    EXPECT_EQ(stats["tweens"], 1);
    EXPECT_GT(stats["textureBytes"], 0);
    for (const char* wrong : {"step", "step -1", "down 1", "move 1 2 3", "shot /no/folder/a.png"})
      EXPECT_EQ(ask(wrong)["ok"], false) << wrong;
  });
}

}  // namespace
}  // namespace zumi
