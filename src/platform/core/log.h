#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

/// The log, on standard error. Any thread may write to it.
namespace zumi::Log {

/// A fault is an exception that escaped a callback: always a bug, where an error can be the world's doing. Debug lines
/// are kept off standard error unless the threshold is lowered; they hold what libraries say for themselves.
enum class Level { Debug, Info, Warning, Error, Fault };

/// A line longer than a thousand bytes keeps its first few hundred and its full length, for whatever it quotes; and a
/// byte that is no part of printable UTF-8 is written as \xNN.
void Write(Level level, std::string_view message);

/// Also hands every line to `listener`, one call at a time, on the thread that wrote it.
void SetListener(std::function<void(Level, std::string_view)> listener);

/// Keeps lines below `level` off standard error; the listener still hears them.
void SetThreshold(Level level);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace zumi::Log
