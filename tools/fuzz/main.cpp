// libFuzzer's entry points: cupcakes-fuzz --target=NAME CORPUS_FOLDER|INPUT_FILE [libFuzzer's options]

#include <fmt/format.h>

#include "driver/disk.h"
#include "fuzz/mutate.h"
#include "fuzz/targets.h"
#include "platform/core/log.h"

using namespace zumi;

namespace {

// Set once in `LLVMFuzzerInitialize` and shared by all inputs, so what one input leaves behind in
// the app is there for the next.
const fuzz::Target* target = nullptr;
ScratchFolder* device = nullptr;
Player* app = nullptr;

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (const fuzz::Target& candidate : fuzz::Targets()) {
    // Both the target and the corpus argument must be given, or the names are listed and the
    // program ends with 2.
    if (*argc > 2 && (*argv)[1] == fmt::format("--target={}", candidate.name)) target = &candidate;
  }
  if (!target) {
    for (const fuzz::Target& candidate : fuzz::Targets()) fmt::print("{}\n", candidate.name);
    std::exit(2);
  }

  Log::SetThreshold(Log::Level::Fault);
  device = new ScratchFolder;
  app = new Player({.device = device->Path(), .locale = "en_US", .seed = 1});
  fuzz::Prepare(*app);
  if (const Files::Path corpus = (*argv)[2]; Files::FolderExists(corpus)) {
    // Files are named by the hash of their content, so starting again on the same folder rewrites
    // the seeds instead of adding copies.
    for (const std::string& seed : target->seeds()) Files::Write(corpus / Hashes::Hex(Hashes::Sha1(seed)), seed);
  }
  // libFuzzer ends by calling exit.
  std::atexit([] {
    // The app goes first, as it runs on the folder.
    delete app;
    delete device;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Feed(*target, *app, std::string(data, data + size));
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  Dice dice(seed);
  if (dice.Chance(0.3f)) return LLVMFuzzerMutate(data, size, maxSize);
  // `copy` cuts the result at `maxSize` and returns the number of bytes written, which is the new
  // size.
  return fuzz::Mutate(std::string(data, data + size), dice).copy(reinterpret_cast<char*>(data), maxSize);
}
