#include "platform/media/backend/library_messages.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/environment.h"
#include "platform/core/log.h"

namespace zumi::LibraryMessages {
namespace {

// As ALSA's header declares them. OpenAL loads ALSA itself, where there is one, so it is looked up rather than linked.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);
using AlsaErrorText = const char* (*)(int error);

AlsaErrorText alsaErrorText = nullptr;

[[gnu::format(printf, 5, 6)]] void LogAlsa(const char* file, int line, const char* function, int error,
                                           const char* format, ...) {
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  Log::Debug("ALSA {}:{} ({}) {}{}{}", file, line, function, text, error ? ": " : "",
             error && alsaErrorText ? alsaErrorText(error) : "");
}

void CatchAlsa() {
  // Stays loaded, so that the handler outlives every use that OpenAL makes of the library.
  void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  alsaErrorText = reinterpret_cast<AlsaErrorText>(dlsym(alsa, "snd_strerror"));
  if (const auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(LogAlsa);
}

/// OpenAL takes the name of the file that it writes to from its environment, once. It is given a file in memory, which
/// `Pass` reads back.
struct OpenAlFile {
  OpenAlFile() : file(memfd_create("openal-messages", MFD_CLOEXEC)) {
    // Someone who names a file of their own keeps it. A descriptor's name came from a parent of ours, and here names
    // whatever file we opened under that number.
    const char* const chosen = std::getenv(kVariable);
    const bool isChosen = chosen && *chosen && !Environment::NamesOwnDescriptor(chosen);
    if (file >= 0 && !isChosen) setenv(kVariable, ("/proc/self/fd/" + std::to_string(file)).c_str(), /*replace=*/1);
  }

  // Programs that we start are handed the environment as we were given it, without our own value of this.
  static constexpr const char* kVariable = "ALSOFT_LOGFILE";

  int file;
  off_t read = 0;
  std::string unfinished;
};

// Never destroyed: OpenAL may write to the file until the process ends.
OpenAlFile* openAl = nullptr;

}  // namespace

void Catch() {
  if (openAl) return;
  CatchAlsa();
  openAl = new OpenAlFile;
}

void Pass() {
  if (!openAl) return;
  // OpenAL leaves its lines in the stream's buffer, and only a flush of every stream reaches that one.
  std::fflush(nullptr);
  char block[4096];
  for (ssize_t count; (count = pread(openAl->file, block, sizeof block, openAl->read)) > 0; openAl->read += count) {
    openAl->unfinished.append(block, count);
  }
  for (std::size_t end; (end = openAl->unfinished.find('\n')) != std::string::npos;
       openAl->unfinished.erase(0, end + 1)) {
    Log::Debug("{}", std::string_view(openAl->unfinished).substr(0, end));
  }
}

}  // namespace zumi::LibraryMessages
