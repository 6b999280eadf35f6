/*
 * Holds the parts of the loading templates that need no template parameter: they take a
 * `std::type_info` instead, and use it to name the type in log messages. `StoredText` reads the
 * file store for the two text file loaders.
 */
#include "shell/utils/loading.h"

#include <boost/core/demangle.hpp>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "storage/file_manager.h"

namespace zumi::Utils {
namespace {

// `type.name()` may be mangled, depending on the compiler. Demangled and without the namespace,
// `zumi::Foo` reads as `Foo`.
std::string NameOf(const std::type_info& type) {
  return Text::Replace(boost::core::demangle(type.name()), "zumi::", "");
}

}  // namespace

void LogMissingAsset(const std::type_info& type, std::string_view path) {
  Log::Error("Asset of type[{}] is null for path[{}]", NameOf(type), path);
}

void LogUnreadableRecord(const std::type_info& type, std::string_view dataString) {
  const std::string operation = fmt::format("TryLoadSerializableClassFromString<{}>", NameOf(type));
  Log::Error("{} dataString[{}] Exception[not a JSON object]", operation, dataString);
  Log::Error("{}: object is null! dataString[{}]", operation, dataString);
}

bool HasSource(std::string_view operation, const std::type_info& type, std::string_view argument,
               std::string_view source) {
  if (source.empty()) Log::Error("{}<{}>: {} is null or empty!", operation, NameOf(type), argument);
  return !source.empty();
}

// A missing file and an empty one both come back as empty text, so callers cannot tell them apart.
std::string StoredText(const std::string& fileName, bool isShared) {
  return (isShared ? FileManager::instance->TryLoadSharedTextFile(fileName) : FileManager::TryLoadTextFile(fileName))
      .value_or("");
}

}  // namespace zumi::Utils
