#include "platform/core/log.h"

#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace zumi::Log {
namespace {

struct State {
  State() { logger.set_pattern("%H:%M:%S.%e %l: %v"); }

  std::mutex mutex;
  spdlog::logger logger{"cupcakes", std::make_shared<spdlog::sinks::stderr_sink_st>()};
  std::function<void(Level, std::string_view)> listener;
};

// Never destroyed, so that a thread that is still finishing at exit can log.
State& TheState() {
  static State* const state = new State;
  return *state;
}

spdlog::level::level_enum ToSpdlog(Level level) {
  constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                   spdlog::level::err, spdlog::level::critical};
  return kLevels[static_cast<int>(level)];
}

// A line quotes what came from outside (a link, a reply, a name), which can be of any length. Past the longest line,
// it keeps its beginning and says how long it was.
constexpr std::size_t kLongestLine = 1000;  // In bytes, as the rest.
constexpr std::size_t kKeptOfALongLine = 400;

/// `message` cut short where it is too long, between two characters of UTF-8.
std::string_view Cut(std::string_view message, std::string& cut) {
  if (message.size() <= kLongestLine) return message;
  std::size_t end = kKeptOfALongLine;
  while (end > 0 && (static_cast<unsigned char>(message[end]) & 0xc0) == 0x80) --end;
  cut = fmt::format("{}… [cut: {} bytes in all]", message.substr(0, end), message.size());
  return cut;
}

}  // namespace

void Write(Level level, std::string_view message) {
  std::string cut;
  message = Cut(message, cut);
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  state.logger.log(ToSpdlog(level), spdlog::string_view_t(message.data(), message.size()));
  if (state.listener) state.listener(level, message);
}

void SetListener(std::function<void(Level, std::string_view)> listener) {
  std::lock_guard lock(TheState().mutex);
  TheState().listener = std::move(listener);
}

void SetThreshold(Level level) {
  std::lock_guard lock(TheState().mutex);
  TheState().logger.set_level(ToSpdlog(level));
}

}  // namespace zumi::Log
