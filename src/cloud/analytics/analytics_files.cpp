/*
 * Maps a name to an environment key, then reads or writes that key in the app's own text files on
 * Android or in the shared ones elsewhere. Path, load and save make the same choice, so what one
 * writes another finds.
 */
#include "cloud/analytics/analytics_files.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/background.h"
#include "platform/core/files.h"
#include "platform/device/application.h"
#include "shell/utils/preferences.h"
#include "storage/file_manager.h"

namespace zumi::AnalyticsFiles {

using Application::IsAndroid;
using Utils::GetKeyForEnvironment;

std::string PathOf(std::string_view name) {
  const std::string key = GetKeyForEnvironment(name);
  return IsAndroid() ? FileManager::GetTextFilePath(key) : FileManager::instance->GetSharedTextFilePath(key);
}

std::optional<std::string> TryLoad(std::string_view name) {
  const std::string key = GetKeyForEnvironment(name);
  return IsAndroid() ? FileManager::TryLoadTextFile(key) : FileManager::instance->TryLoadSharedTextFile(key);
}

void Save(std::string_view name, std::string_view content) {
  const std::string key = GetKeyForEnvironment(name);
  IsAndroid() ? FileManager::SaveTextFile(key, content) : FileManager::instance->SaveSharedTextFile(key, content);
}

void Overwrite(std::string_view name, std::string_view content) {
  std::fstream file(Files::Locate(PathOf(name)), std::ios::in | std::ios::out | std::ios::ate);
  // A file that did not open gives -1 here, which equals no size, so it goes to Save. Equal length
  // leaves no old tail behind: 13 bytes over 13 are written in place, 14 over 13 are not. The
  // flush brings a write error out before the result is tested.
  const bool isWritten = file.tellp() == std::ssize(content) && (file.seekp(0) << content).flush();
  if (!isWritten) Save(name, content);
}

void SaveInBackground(std::string_view name, std::string content) {
  const std::string key = GetKeyForEnvironment(name);
  if (!IsAndroid()) return FileManager::instance->SaveSharedTextFileInBackground(key, std::move(content));
  // The task may run after the caller's view has gone, so it owns its key and content.
  Background::Run([key, content = std::move(content)] { FileManager::SaveTextFile(key, content); });
}

std::string Indented(std::string_view json) { return ParseJson(json).dump(4); }

}  // namespace zumi::AnalyticsFiles
