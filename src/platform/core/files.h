#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

/// Whole files and folders. Nothing here throws, and any thread may call it. Bytes are held in a `std::string`.
namespace zumi::Files {

using Path = std::filesystem::path;

/// True on success; otherwise `error` gives the reason.
struct Outcome {
  std::string error;

  explicit operator bool() const { return error.empty(); }
};

/// An outcome with a value, which is empty after a failure.
template <class T>
struct Result : Outcome {
  T value{};

  const T& operator*() const { return value; }
  const T* operator->() const { return &value; }
};

/// Whether `path` is a file; a folder is not.
bool Exists(const Path& path);
bool FolderExists(const Path& path);

Result<std::string> Read(const Path& path);

/// Replaces the file, all or nothing. Creates the folders above it.
Outcome Write(const Path& path, std::string_view bytes);
/// As `Write`, for a file that only the user may read and that has to survive a power cut.
Outcome WriteSecret(const Path& path, std::string_view bytes);
/// As `WriteSecret`, but a file that is there already stays as it is: gives whether this wrote it. Of any number of
/// threads or processes that write one path at once, one writes it and the others read what it wrote.
Result<bool> WriteSecretIfMissing(const Path& path, std::string_view bytes);

/// Deleting what does not exist succeeds.
Outcome Delete(const Path& path);
/// Deletes the file only while it holds `bytes`, so that what another thread or process writes there meanwhile stays.
/// Gives whether it was deleted: a file that holds something else by now, or is gone, is no failure.
Result<bool> DeleteIfHolding(const Path& path, std::string_view bytes);
Outcome DeleteFolder(const Path& path);
/// Also creates the folders above it.
Outcome CreateFolder(const Path& path);

/// Moves a file that cannot be read out of the way, as `PATH.unreadable-TIME`, so that whoever can mend it still may;
/// the files beside it whose names add one of `endings` (a database's log, say) go with it. Logs one error line, which
/// names the file as `what` with the `problem` it has, and says where it went or why it could not be moved. A file that
/// cannot be moved is told of once, however often it is tried.
Outcome SetAside(const Path& file, std::string_view what, std::string_view problem,
                 std::initializer_list<std::string_view> endings = {});

/// The sorted names of the files directly inside `folder`. A write that is under way, or was cut off, never shows.
Result<std::vector<std::string>> List(const Path& folder);
Result<std::vector<std::string>> ListFolders(const Path& folder);

/// Deletes, in `folder` and every folder below it, the temporaries that whole-file writes of processes no longer
/// running have left behind, as a kill does. Gives how many it deleted. A process that runs keeps them all.
std::size_t RemoveLeftovers(const Path& folder);

/// Whether `name`, joined to a folder, names something inside that folder: relative, not empty and without "..".
bool StaysInside(std::string_view name);

/// From now on a path that begins with `prefix` lies in `folder`: how a simulated device keeps paths of its own.
void Mount(std::string prefix, Path folder);
void UnmountAll();
/// Where `path` really is. Everything above goes through this; a library that opens files itself needs its answer.
Path Locate(const Path& path);

}  // namespace zumi::Files
