#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/data.h"

/// The files shipped with the app, found by resource path: a relative path without its extension.
namespace zumi::Resources {

/// Adds a folder to look in, ahead of those added before. Call it before any other thread reads resources.
void AddRoot(const std::filesystem::path& folder);
/// Adds the folders that ship with the running program, whether it is installed or still in its build folder.
void AddShippedRoots();
const std::vector<std::filesystem::path>& Roots();

/// The file of `path` with `extension` (".yaml"). A path that would leave the roots finds nothing.
std::optional<std::filesystem::path> Find(std::string_view path, std::string_view extension);

/// The paths of all resources with `extension` under `folder` ("" for everything), sorted.
std::vector<std::string> List(std::string_view folder, std::string_view extension);

/// A ".json" or ".txt" resource.
std::optional<std::string> LoadText(std::string_view path);

/// A ".yaml" resource. Throws `ContentError` when it is missing or broken.
Data LoadYaml(std::string_view path);

}  // namespace zumi::Resources
