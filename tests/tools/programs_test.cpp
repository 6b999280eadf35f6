/*
 * Tests the built programs from outside, as a person or a script would use them. Most tests start
 * one through the shell in a scratch folder, where its input, output and errors are the files
 * "in", "out" and "err", and judge it by its exit code, its lines and the files it leaves. One
 * runs the content tools from the project's folder with its own package commands first on the
 * path. The last calls the driver's command function directly, inside a launched app.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "driver/protocol.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/media/pixels.h"
#include "support/harness.h"

namespace zumi {

using testing::HasSubstr;

namespace {

// How a program ended and what it printed, line by line and without line breaks; one element in
// `err` therefore means a single line of complaint.
struct Outcome {
  int exitCode;
  std::vector<std::string> out, err;
};

// Reads the bytes unchanged. A file that is not there gives an empty string, so the checks on its
// size or contents fail instead of throwing.
std::string Slurp(const std::filesystem::path& file) {
  std::ostringstream bytes;
  bytes << std::ifstream(file, std::ios::binary).rdbuf();
  return bytes.str();
}

// A last line without a line break counts too, and a file that is not there gives no lines.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream stream(file);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

/// Runs one of the programs beside this one, in `folder`.
Outcome RunCommand(const ScratchFolder& folder, const std::string& commandLine, const std::string& input = "",
                   const std::string& environment = "") {
  // The stream is a temporary, closed at the end of this statement, so the input is complete on
  // disk before the program starts.
  std::ofstream(folder / "in") << input;
  // The programs are looked for in the folder of the running test, whatever the current folder is.
  // The display variables are removed below so that a desktop and a machine without one give the
  // same outcome.
  const std::string programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  // Bounded, so that a program which fails to refuse what it is given, and runs on, ends this test all the same.
  const int status = std::system(
      fmt::format(
          "cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER {} timeout 300 '{}'/{} <in >out 2>err",
          folder.Path().string(), environment, programs, commandLine)
          .c_str());
  // `std::system` returns a wait status, not the exit code itself. The code is the one that
  // `timeout` passes on from the program, or 124 when the time ran out.
  return {WEXITSTATUS(status), LinesOf(folder / "out"), LinesOf(folder / "err")};
}

/// Runs the game or the driver on the phone in `folder`.
Outcome RunIn(const ScratchFolder& folder, const std::string& commandLine, const std::string& input = "",
              const std::string& environment = "") {
  // The program runs inside `folder`, so the phone is a folder there, and further runs with the
  // same `folder` find the files of earlier ones.
  return RunCommand(folder, commandLine + " --device phone", input, environment);
}

/// A port of the loopback address that is taken for as long as this lives.
class TakenPort {
 public:
  TakenPort() : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Port 0 lets the system choose, and `getsockname` then overwrites `address` with the choice.
    // Listening matters as well: a bound socket that does not listen can still share its port with
    // one that asks for address reuse.
    if (bind(_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(_socket, 1) != 0 ||
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      throw std::runtime_error("no port to take");
    }
    _port = ntohs(address.sin_port);
  }
  ~TakenPort() { close(_socket); }
  int Number() const { return _port; }

 private:
  int _socket;
  int _port = 0;
};

TEST(Programs, AnswerBadInputWithOneLineThatNamesIt) {
  const ScratchFolder folder;
  std::ofstream(folder / "afile") << "not a folder";
  const std::map<std::string, std::string> kSettings{
      {"privacy.yaml", "privacyPage: not a url\n"},
      {"store.yaml", "androidStore: Nope\n"},
      {"shop.yaml", "amazonHost: shop.example\n"},
  };
  for (const auto& [name, text] : kSettings) std::ofstream(folder / name) << text;
  // Lives to the end of the test, so the port is still taken when the cloud program is told to use
  // it.
  const TakenPort taken;

  // Each row has a command line, its exit code, and a text that the complaint must contain. Bad
  // input gives 2; the last row has nothing wrong but the lack of a display, and gives 1.
  const std::tuple<std::string, int, std::string> kOnThePhone[] = {
      {"cupcakes --screen 10x", 2, "[10x]"},
      {"cupcakes --platform toaster", 2, "--platform: [toaster] is not one of android, editor, ios"},
      {"cupcakes --seed 1", 2, "--seed"},
      {"cupcakes --settings nowhere.yaml", 2, "--settings: there is no file [nowhere.yaml]"},
      {"cupcakes --settings .", 2, "--settings: [.] is a folder, not a file"},
      {"cupcakes --settings privacy.yaml", 2, "privacyPage [not a url] is not an http or https address"},
      {"cupcakes --settings store.yaml", 2, "[Nope] is not one of GooglePlay, AmazonAppStore, HUAWEIAppGallery"},
      {"cupcakes --settings shop.yaml", 2, "amazonHost [shop.example] is not an http or https address"},
      {"cupcakes --locale here", 2, "--locale: [here] is not a locale"},
      {"cupcakes nowhere", 2, "[nowhere] is not a link such as zumicupcakes://open"},
      {"cupcakes-drive --audio no/folder/mix.wav", 2, "no/folder/mix.wav"},
      {"cupcakes", 1, "no display"},
  };
  // Run without the added `--device phone`: these rows either give a device themselves, where
  // another would change the complaint, or start programs other than the game and the driver.
  const std::tuple<std::string, int, std::string> kElsewhere[] = {
      {"cupcakes --device afile", 2, "--device: [afile] is a file, not a folder"},
      {"cupcakes-drive --device afile/phone", 2, "[afile/phone] is inside"},
      {"cupcakes-drive --device one --device two", 2, "--device is given 2 times; give it once"},
      {"cupcakes-cloud --data afile", 2, "--data: [afile] is a file, not a folder"},
      {"cupcakes-cloud --port 0 --port 1", 2, "--port is given 2 times"},
      {"cupcakes-cloud --host http://cloud.example", 2, "--host: [http://cloud.example] is not a name"},
      {fmt::format("cupcakes-cloud --data data --port {}", taken.Number()), 2,
       fmt::format("port {} is in use", taken.Number())},
      {"cupcakes-benchmarks Nope", 2, "there is no benchmark [Nope]; the benchmarks are AnalyticsQueue, "},
      {"cupcakes-soak monkey --seed 1 --seed 2", 2, "--seed is given 2 times"},
      {"cupcakes-soak monkey --jobs 0", 2, "--jobs"},
      {"cupcakes-contact-sheets afile", 2, "[afile] is a file, not a folder"},
  };
  for (const auto& [commandLine, exitCode, named] : kOnThePhone) {
    const Outcome outcome = RunIn(folder, commandLine);
    EXPECT_EQ(outcome.exitCode, exitCode) << commandLine;
    // Matches exactly one line, so a second message or a usage text after the complaint fails the
    // test too.
    EXPECT_THAT(outcome.err, testing::ElementsAre(HasSubstr(named))) << commandLine;
  }
  for (const auto& [commandLine, exitCode, named] : kElsewhere) {
    const Outcome outcome = RunCommand(folder, commandLine);
    EXPECT_EQ(outcome.exitCode, exitCode) << commandLine;
    EXPECT_THAT(outcome.err, testing::ElementsAre(HasSubstr(named))) << commandLine;
  }
  // One of the rows above asked for a phone at this path, and refusing it must leave nothing
  // behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "afile/phone"));

  // The game reads its settings while its window opens; where none can, a bad setting still counts as bad input.
  std::ofstream(folder / "unknown.yaml") << "noSuchSetting: 1\n";
  const Outcome unusable = RunIn(folder, "cupcakes --settings unknown.yaml");
  EXPECT_EQ(unusable.exitCode, 2);
  EXPECT_THAT(unusable.err, testing::ElementsAre(HasSubstr("noSuchSetting")));
}

TEST(Programs, TellWhatTheyTakeWhenAskedForHelp) {
  const ScratchFolder folder;
  const Outcome drive = RunCommand(folder, "cupcakes-drive --help");
  EXPECT_EQ(drive.exitCode, 0);
  const std::string help = Text::Join(drive.out, "\n");
  EXPECT_THAT(help, HasSubstr("top left"));
  EXPECT_THAT(help, HasSubstr("--seed"));
  EXPECT_THAT(help, testing::Not(HasSubstr("--fullscreen"))) << "it has no window";

  // An unknown command names them all, and the help lists each with what it takes.
  const Outcome unknown = RunIn(folder, "cupcakes-drive", "bake\n");
  ASSERT_EQ(unknown.out.size(), 1u);
  const std::string error = ParseJson(unknown.out[0])["error"];
  ASSERT_THAT(error, testing::StartsWith("there is no command [bake]; the commands are "));
  // Skips the five characters of " are " and splits the rest, so "the commands are step, down"
  // would give "step" and "down".
  const std::vector<std::string> names = Text::Split(error.substr(error.find(" are ") + 5), ", ");
  for (const char* usage : {"step SECONDS", "down X Y", "move X Y", "up", "back", "type TEXT", "paste TEXT", "pause",
                            "resume", "link URL", "look", "shot FILE", "stats", "quit"}) {
    // The first word of a usage is the command's name: "step SECONDS" must appear among the names
    // as "step".
    EXPECT_THAT(names, testing::Contains(Text::Split(usage, ' ').front())) << usage;
    // The line break and two blanks tie the match to the start of a help line, and the blank after
    // it keeps "up" from matching a longer word.
    EXPECT_THAT(help, HasSubstr(fmt::format("\n  {} ", usage))) << usage;
  }
  // The check the other way round: a command that the list above leaves out must still have its
  // line in the help.
  for (const std::string& name : names) EXPECT_THAT(help, HasSubstr("\n  " + name)) << name;

  const Outcome benchmarks = RunCommand(folder, "cupcakes-benchmarks --help");
  EXPECT_EQ(benchmarks.exitCode, 0);
  EXPECT_THAT(benchmarks.out, testing::IsSupersetOf({"  AnalyticsQueue", "  TweeningSprites"}));
}

TEST(Programs, TheDriverAnswersEachLineUntilItQuits) {
  const ScratchFolder folder;
  const Outcome outcome =
      RunIn(folder, "cupcakes-drive --screen 540x960 --audio mix.wav", "step 1\nbake\nshot a b.png\nquit\nlook\n");
  EXPECT_EQ(outcome.exitCode, 0);
  // Five lines went in, but "look" comes after "quit" and gets no answer. The refused "bake" does
  // get one, and does not end the run.
  ASSERT_EQ(outcome.out.size(), 4u);
  EXPECT_EQ(ParseJson(outcome.out[0])["ok"], true);
  EXPECT_EQ(ParseJson(outcome.out[1])["ok"], false);
  // Everything after "shot " is the file's name, blank included, and the picture is as large as
  // the screen asked for.
  EXPECT_EQ(Pixels::DeclaredSize(Slurp(folder / "a b.png")), Vec2i(540, 960));
  // One second was played, which must leave more than 88,200 bytes; a file with nothing but a
  // header would fail here.
  EXPECT_GT(Slurp(folder / "mix.wav").size(), 44100u * 2);
}

TEST(Programs, TheContentToolsInstallWhatTheyLackBeforeTheyStart) {
  // A machine that lacks every package, and where apt-get finds none of them.
  const ScratchFolder folder;
  Files::CreateFolder(folder / "bin");
  // With these, every package seems to be missing, sudo just runs what it is given, and apt-get
  // notes its arguments in the file "asked" beside itself, succeeding at "update" and failing at
  // all else.
  const std::pair<const char*, const char*> kStandIns[] = {
      {"dpkg-query", "exit 1"},
      {"sudo", "exec \"$@\""},
      {"apt-get", "echo \"$*\" >> \"$(dirname \"$0\")/asked\"; [[ $1 == update ]] || exit 100"},
  };
  for (const auto& [name, script] : kStandIns) {
    std::ofstream(folder / "bin" / name) << "#!/bin/bash\n" << script << "\n";
    // Without the right to execute them, the shell would pass these over and find the machine's
    // own commands further along the path.
    std::filesystem::permissions(folder / "bin" / name, std::filesystem::perms::owner_all);
  }
  const std::pair<const char*, const char*> kTools[] = {
      {"tools/sounds/make Menus", "abcmidi ffmpeg fluidsynth sox timgm6mb-soundfont"},
      {"tools/videos/make connect_devices", "ffmpeg librsvg2-bin"},
  };
  for (const auto& [tool, packages] : kTools) {
    // Both tools need ffmpeg, so notes left by the first could be mistaken for requests of the
    // second.
    Files::Delete(folder / "bin/asked");
    const int status =
        std::system(fmt::format("cd '{}' && PATH='{}':\"$PATH\" {} >'{}'/out 2>'{}'/err", ZUMI_PROJECT,
                                (folder / "bin").string(), tool, folder.Path().string(), folder.Path().string())
                        .c_str());
    EXPECT_NE(WEXITSTATUS(status), 0) << tool;
    EXPECT_THAT(LinesOf(folder / "err"), testing::Contains(HasSubstr(std::string("apt-get: ") + packages))) << tool;
    EXPECT_THAT(LinesOf(folder / "bin/asked"), testing::Contains(HasSubstr(packages))) << tool;
    EXPECT_THAT(LinesOf(folder / "out"), testing::IsEmpty()) << tool << " began making";
  }
}

TEST(Programs, KeepTheirFilesWholeWhateverDescriptorTheSoundLibraryIsToldToWriteTo) {
  // A program started by an older build of ours could inherit a name for one of its parent's descriptors, which in a
  // new process names whatever file it opened under that number: its databases among them.
  const ScratchFolder folder;
  // Maps each database of the phone to its bytes. Databases are told by the text with which an
  // SQLite file begins, not by their names, so one whose beginning was overwritten drops out of
  // the map.
  const auto databases = [&] {
    std::map<std::filesystem::path, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "phone")) {
      if (entry.is_regular_file()) found[entry.path()] = Slurp(entry.path());
    }
    std::erase_if(found, [](const auto& file) { return !file.second.starts_with("SQLite format 3"); });
    return found;
  };
  // Makes the phone and its databases without the variable set; the runs below go on with the same
  // phone.
  ASSERT_EQ(RunIn(folder, "cupcakes-drive", "step 8\nquit\n").exitCode, 0);
  const auto before = databases();
  ASSERT_THAT(before, testing::SizeIs(testing::Ge(2u)));

  // Numbers 0 to 2 are the standard streams, so 3 is the first that a file opened by the program
  // can get. The loop tries 28 of them, each in a run of its own.
  for (int descriptor = 3; descriptor <= 30; ++descriptor) {
    const Outcome outcome =
        RunIn(folder, "cupcakes-drive", "step 3\nquit\n", fmt::format("ALSOFT_LOGFILE=/proc/self/fd/{}", descriptor));
    ASSERT_EQ(outcome.exitCode, 0) << descriptor;
    const auto after = databases();
    for (const auto& [path, bytes] : before) {
      // Fails both when the file is gone and when it no longer begins as a database.
      ASSERT_TRUE(after.contains(path)) << path << " after descriptor " << descriptor;
      // Later runs may add to a database, so it may grow, but one that was cut short would be
      // smaller than before.
      EXPECT_GE(after.at(path).size(), bytes.size()) << path << " after descriptor " << descriptor;
    }
  }
}

TEST(Programs, TheDriverCountsFromTheTopLeft) {
  TestPhone phone;
  phone.options.firstScene = "Sample";
  phone.Launch([](Player& app) {
    // Calls the driver's own function on the running app, so no program is started and the answers
    // come back as JSON.
    const auto ask = [&](const std::string& line) { return ParseJson(AnswerCommand(app, line)); };
    std::map<std::string, Json> nodes;
    const Json look = ask("look");
    for (const Json& node : look["nodes"]) nodes[node["path"]] = node;
    EXPECT_EQ(look["scenes"], Json({"Sample"}));
    // Compared as text, so the order of the keys and the way numbers are written count as well.
    EXPECT_EQ(JsonText(nodes["Canvas/Panel"]),
              R"({"path":"Canvas/Panel","components":["Image"],"tag":"","rect":[60.0,90.0,960.0,420.0],)"
              R"("touchable":false,"sprite":"ZumiCore/Kit/panel"})");
    EXPECT_EQ(nodes["Canvas/Go"]["touchable"], true);
    std::vector<std::string> lines;
    for (const Json& line : nodes["Canvas/Panel/Words"]["lines"]) {
      lines.push_back(line["text"]);
      // The panel spans 60 to 1020 across, since it starts at 60 and is 960 wide. The words must
      // stay 70 inside either edge, from 130 to 950, around the middle at 540.
      EXPECT_GE(line["left"], 130);
      EXPECT_LE(line["right"], 950);
      EXPECT_NEAR((line["left"].get<double>() + line["right"].get<double>()) / 2, 540, 1) << "centred";
    }
    EXPECT_GE(lines.size(), 2u);
    // Lines break only at blanks, so joining them with blanks gives the whole sentence back.
    EXPECT_EQ(Text::Join(lines, " "), "Drag the frosting onto the cake, then press the big green button.");
    EXPECT_EQ(nodes["Canvas/Go"]["onClick"], "Play");

    ask("down 270 1160");
    EXPECT_EQ(ask("move 800 1320")["sounds"], Json({"tone"}));
    const Json stats = ask("stats");
    // The tone was told in the answer to "move", and must not be told a second time.
    EXPECT_EQ(stats["sounds"], Json::array());
    EXPECT_EQ(stats["tweens"], 1);
    EXPECT_GT(stats["textureBytes"], 0);
    const std::pair<const char*, const char*> kWrong[] = {
        {"step", "expected: step SECONDS"}, {"step -1", "a step lasts from 0 seconds to a day"},
        {"down 1", "expected: down X Y"},   {"move 1 2 3", "expected: move X Y"},
        {"shot", "expected: shot FILE"},    {"shot /no/folder/a.png", "[/no/folder/a.png] cannot be written"},
    };
    // All of these go to the same app, one after the other, so a refused command must also leave
    // it able to answer the next.
    for (const auto& [wrong, error] : kWrong) {
      const Json answer = ask(wrong);
      EXPECT_EQ(answer["ok"], false) << wrong;
      EXPECT_EQ(answer["error"], error) << wrong;
    }
  });
}

}  // namespace
}  // namespace zumi
