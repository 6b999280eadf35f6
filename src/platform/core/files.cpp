#include "platform/core/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

#include <fmt/format.h>

namespace zumi::Files {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryPrefix = ".writing-";

struct Mounts {
  std::mutex mutex;
  std::map<std::string, Path> folders;
};

// Never destroyed, so that a thread that is still finishing at exit can reach its files.
Mounts& TheMounts() {
  static Mounts* const mounts = new Mounts;
  return *mounts;
}

Outcome From(std::error_code code) { return {code ? code.message() : ""}; }
Outcome LastError() { return From({errno, std::generic_category()}); }

Outcome WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(file, bytes.data(), bytes.size());
    if (count < 0 && errno != EINTR) return LastError();
    if (count > 0) bytes.remove_prefix(count);
  }
  return {};
}

Result<std::string> ReadAll(int file) {
  struct stat status {};
  if (::fstat(file, &status) != 0) return {LastError()};
  if (!S_ISREG(status.st_mode)) return {{"Not a file"}};
  std::string bytes;
  bytes.reserve(status.st_size);
  char block[1 << 14];
  while (const ssize_t count = ::read(file, block, sizeof block)) {
    if (count < 0 && errno != EINTR) return {LastError()};
    if (count > 0) bytes.append(block, count);
  }
  return {{}, std::move(bytes)};
}

/// A name beside `path` that no listing shows, and that counts as a leftover once this process has ended.
Path TemporaryBeside(const Path& path) {
  static std::atomic<unsigned> count = 0;
  return path.parent_path() / fmt::format("{}{}-{}", kTemporaryPrefix, ::getpid(), ++count);
}

Result<std::string> ReadLocated(const Path& path) {
  // Without O_NONBLOCK, opening a named pipe would wait for a writer.
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file < 0) return {LastError()};
  Result<std::string> result = ReadAll(file);
  ::close(file);
  return result;
}

/// Writes through a temporary. Where `mayReplace` is false, a file that is there already stays, and `isWritten` tells.
Outcome Replace(const Path& path, std::string_view bytes, bool isSecret, bool mayReplace = true,
                bool* isWritten = nullptr) {
  if (path.has_parent_path()) {
    if (Outcome created = CreateFolder(path.parent_path()); !created) return created;
  }
  const Path temporary = TemporaryBeside(path);
  ::unlink(temporary.c_str());  // One that a killed process of the same number left; if it stays, the open says why.
  const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, isSecret ? 0600 : 0666);
  if (file < 0) return LastError();

  Outcome outcome = WriteAll(file, bytes);
  if (outcome && isSecret && ::fdatasync(file) != 0) outcome = LastError();
  if (::close(file) != 0 && outcome) outcome = LastError();
  if (outcome && mayReplace && ::rename(temporary.c_str(), path.c_str()) != 0) outcome = LastError();
  if (outcome && !mayReplace) {
    // Either way it takes the place only where there is no file, so of two writers one wins and the other learns of
    // it. A file system without that flag still takes a link.
    bool isPlaced = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
    if (!isPlaced && errno == EINVAL) isPlaced = ::link(temporary.c_str(), path.c_str()) == 0;
    if (!isPlaced && errno != EEXIST) outcome = LastError();
    if (isWritten) *isWritten = isPlaced;
    ::unlink(temporary.c_str());
  }
  if (!outcome) ::unlink(temporary.c_str());  // The write's own failure is what is told; a leftover is swept later.
  return outcome;
}

/// The process that writes through a temporary so named, as `Replace` names them: ".writing-<pid>-<count>".
std::optional<pid_t> WriterOf(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix)) return std::nullopt;
  name.remove_prefix(kTemporaryPrefix.size());
  pid_t pid = 0;
  unsigned count = 0;
  const auto [dash, pidError] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (pidError != std::errc() || pid <= 0 || dash == name.data() + name.size() || *dash != '-') return std::nullopt;
  const auto [end, countError] = std::from_chars(dash + 1, name.data() + name.size(), count);
  if (countError != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return pid;
}

/// A process that runs under another user still counts. A pid taken again since by another process keeps its
/// predecessor's leftovers until that one ends too, which is merely late.
bool IsRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

/// A folder that cannot be read, or goes meanwhile, is passed over; links are not followed.
std::size_t RemoveLeftoversBelow(const Path& folder) {
  std::size_t removed = 0;
  std::error_code code, ignored;
  for (fs::directory_iterator entry(folder, code), end; !code && entry != end; entry.increment(code)) {
    const fs::file_type type = entry->symlink_status(ignored).type();
    const std::optional<pid_t> writer = WriterOf(entry->path().filename().native());
    if (type == fs::file_type::directory) {
      removed += RemoveLeftoversBelow(entry->path());
    } else if (type == fs::file_type::regular && writer && !IsRunning(*writer) && fs::remove(entry->path(), ignored)) {
      ++removed;
    }
  }
  return removed;
}

Result<std::vector<std::string>> Names(const Path& folder, bool wantFolders) {
  std::vector<std::string> names;
  std::error_code code, vanished;
  for (fs::directory_iterator entry(folder, code), end; !code && entry != end; entry.increment(code)) {
    std::string name = entry->path().filename();
    const bool isWanted = wantFolders ? entry->is_directory(vanished) : entry->is_regular_file(vanished);
    if (isWanted && !name.starts_with(kTemporaryPrefix)) names.push_back(std::move(name));
  }
  if (code) return {From(code)};
  std::sort(names.begin(), names.end());
  return {{}, std::move(names)};
}

}  // namespace

bool Exists(const Path& path) {
  std::error_code ignored;
  return fs::is_regular_file(Locate(path), ignored);
}

bool FolderExists(const Path& path) {
  std::error_code ignored;
  return fs::is_directory(Locate(path), ignored);
}

Result<std::string> Read(const Path& path) { return ReadLocated(Locate(path)); }

Outcome Write(const Path& path, std::string_view bytes) { return Replace(Locate(path), bytes, false); }
Outcome WriteSecret(const Path& path, std::string_view bytes) { return Replace(Locate(path), bytes, true); }

Result<bool> WriteSecretIfMissing(const Path& path, std::string_view bytes) {
  Result<bool> written;
  static_cast<Outcome&>(written) = Replace(Locate(path), bytes, true, false, &written.value);
  return written;
}

Outcome Delete(const Path& path) {
  return ::unlink(Locate(path).c_str()) == 0 || errno == ENOENT ? Outcome() : LastError();
}

Result<bool> DeleteIfHolding(const Path& where, std::string_view bytes) {
  const Path path = Locate(where);
  if (const Result<std::string> now = ReadLocated(path); !now || *now != bytes) return {};
  // A file written between that look and an unlink would be the one deleted. So the file is first taken out of the
  // way, looked at again, and put back if it has changed; a file written there since then stays as it is.
  const Path aside = TemporaryBeside(path);
  if (::rename(path.c_str(), aside.c_str()) != 0) return {errno == ENOENT ? Outcome() : LastError()};
  const Result<std::string> taken = ReadLocated(aside);
  if (const bool isSame = taken && *taken == bytes; !isSame) {
    bool isBack = ::renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
    // A file system without that flag still takes a link, which as surely never replaces a newer file.
    if (!isBack && errno == EINVAL && ::link(aside.c_str(), path.c_str()) == 0) isBack = true;
    // Only a newer file in its place is a reason to drop this one.
    if (!isBack && errno != EEXIST) return {LastError()};
    ::unlink(aside.c_str());
    return {};
  }
  if (::unlink(aside.c_str()) != 0) return {LastError()};
  return {{}, true};
}

Outcome DeleteFolder(const Path& path) {
  std::error_code code;
  fs::remove_all(Locate(path), code);
  return From(code);
}

Outcome CreateFolder(const Path& path) {
  std::error_code code;
  fs::create_directories(Locate(path), code);
  return From(code);
}

Result<std::vector<std::string>> List(const Path& folder) { return Names(Locate(folder), false); }
Result<std::vector<std::string>> ListFolders(const Path& folder) { return Names(Locate(folder), true); }

std::size_t RemoveLeftovers(const Path& folder) { return RemoveLeftoversBelow(Locate(folder)); }

bool StaysInside(std::string_view name) {
  if (name.empty() || name.find('\0') != name.npos) return false;
  const Path path(name);
  return path.is_relative() && std::find(path.begin(), path.end(), "..") == path.end() &&
         path.lexically_normal() != ".";
}

void Mount(std::string prefix, Path folder) {
  std::lock_guard lock(TheMounts().mutex);
  TheMounts().folders[std::move(prefix)] = std::move(folder);
}

void UnmountAll() {
  std::lock_guard lock(TheMounts().mutex);
  TheMounts().folders.clear();
}

Path Locate(const Path& path) {
  std::lock_guard lock(TheMounts().mutex);
  for (const auto& [prefix, folder] : TheMounts().folders) {
    if (path.native().starts_with(prefix)) return folder / Path(path.native().substr(prefix.size())).relative_path();
  }
  return path;
}

}  // namespace zumi::Files
