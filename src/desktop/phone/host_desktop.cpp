/*
 * Asks the desktop for its locale and pictures folder, and starts other programs on it. The two
 * queries read environment variables, and the folder can also come from the user's settings file.
 * StartProgram returns without waiting for the program to end, and does not report how it ended.
 */
#include "desktop/phone/host_desktop.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "platform/core/environment.h"
#include "platform/core/program_start.h"
#include "platform/core/text.h"
#include "platform/device/facility.h"

namespace zumi::HostDesktop {
namespace {

std::string Variable(const char* name, const std::string& fallback = "") {
  const char* value = std::getenv(name);
  // An empty variable counts as unset: with LC_ALL empty, LC_MESSAGES unset and LANG=de_DE.UTF-8,
  // LocaleName gives de_DE.UTF-8.
  return value && *value ? value : fallback;
}

/// The null-terminated list of C strings that a spawn takes, pointing into `lines`.
std::vector<char*> Pointers(const std::vector<std::string>& lines) {
  std::vector<char*> pointers;
  for (const std::string& line : lines) pointers.push_back(const_cast<char*>(line.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::string LocaleName() { return Variable("LC_ALL", Variable("LC_MESSAGES", Variable("LANG"))); }

Files::Path PicturesFolder() {
  constexpr std::string_view kSetting = "XDG_PICTURES_DIR=";
  const std::string home = Variable("HOME", ".");
  const Files::Path settings = Files::Path(Variable("XDG_CONFIG_HOME", home + "/.config")) / "user-dirs.dirs";
  std::string folder = Variable("XDG_PICTURES_DIR", home + "/Pictures");
  for (const std::string& line : Text::Split(*Files::Read(settings), '\n')) {
    // The settings file overrides the variable, and its last matching line wins. With
    // HOME=/home/me, the value "$HOME/Images" loses its quotes here and becomes /home/me/Images
    // below.
    if (line.starts_with(kSetting)) folder = Text::Replace(Text::Trim(line.substr(kSetting.size())), "\"", "");
  }
  return Text::Replace(folder, "$HOME", home);
}

void StartProgram(const std::vector<std::string>& command) {
  std::vector<char*> arguments = Pointers(command);

  // The program inherits neither our input nor our sockets.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // Closes descriptors from 3 up; standard output and error stay shared with this process.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  std::vector<char*> environment = Pointers(Environment::AsGiven());
  // Nor what this process ignores or blocks for itself, such as a broken pipe.
  const ProgramStart::Attributes clean;
  pid_t child = 0;
  const int error = posix_spawnp(&child, arguments[0], &actions, clean.Get(), arguments.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  // The spawn call returns its error number instead of setting errno.
  if (error != 0) {
    throw DeviceError(fmt::format("[{}] could not be started: {}", command[0], std::generic_category().message(error)));
  }
  // Without a wait the ended child would remain as a zombie; a thread of its own does the waiting,
  // so the caller is not held up.
  std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
}

}  // namespace zumi::HostDesktop
