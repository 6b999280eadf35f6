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

}  // namespace

void Write(Level level, std::string_view message) {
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
