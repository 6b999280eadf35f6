/*
 * Finds the video module beside the installed program, loads it once and passes each video on to
 * its entry point.
 */
#include "platform/media/backend/video_decoder.h"

#include <filesystem>

#include <dlfcn.h>

#include "platform/media/library_leaks.h"

namespace zumi {
namespace {

struct Module {
  decltype(&ZumiOpenVideo) open = nullptr;
  std::string problem;
};

Module LoadModule() {
  std::error_code ignored;
  // Two steps up from the program: /opt/x/bin/app gives /opt/x.
  const auto prefix = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path();
  const auto file = prefix / "lib/cupcakes/cupcakes-video.so";
  const IgnoreLibraryLeaks whileLoading;
  void* library = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
  void* entry = library ? dlsym(library, "ZumiOpenVideo") : nullptr;
  if (!entry) return {.problem = dlerror()};
  return {.open = reinterpret_cast<decltype(&ZumiOpenVideo)>(entry)};
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Open(std::string bytes, std::string& problem) {
  // Loaded on the first call, even if several threads arrive together. A failure is kept as well,
  // and every later call reports it.
  static const Module module = LoadModule();
  problem = module.problem;
  return std::unique_ptr<VideoDecoder>(module.open ? module.open(bytes, problem) : nullptr);
}

}  // namespace zumi
