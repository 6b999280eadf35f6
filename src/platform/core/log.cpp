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

/// The length of the printable UTF-8 character at `at`; 0 for a control byte or a byte that begins no character.
std::size_t PrintableLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7f ? 1 : lead == '\n' || lead == '\t' ? 1 : 0;
  const std::size_t length = lead > 0xf4 ? 0 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  char32_t character = lead & (0x7f >> length);
  for (std::size_t i = at + 1; i < at + length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    character = character << 6 | (byte(i) & 0x3f);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool isValid =
      character >= kLeast[length] && character <= 0x10ffff && (character < 0xd800 || character > 0xdfff);
  return isValid && (character < 0x80 || character > 0x9f) ? length : 0;
}

/// `message` with each byte that is not part of a printable UTF-8 character written as \xNN, so that the log stays
/// text whatever a line quotes.
std::string_view Escape(std::string_view message, std::string& escaped) {
  std::size_t at = 0;
  while (at < message.size()) {
    const std::size_t length = PrintableLength(message, at);
    if (length == 0) break;
    at += length;
  }
  if (at == message.size()) return message;
  escaped = message.substr(0, at);
  while (at < message.size()) {
    if (const std::size_t length = PrintableLength(message, at)) {
      escaped += message.substr(at, length);
      at += length;
    } else {
      escaped += fmt::format("\\x{:02x}", static_cast<unsigned char>(message[at++]));
    }
  }
  return escaped;
}

/// `message` cut short where it is too long, between two characters of UTF-8.
std::string_view Cut(std::string_view message, std::string& cut) {
  if (message.size() <= kLongestLine) return message;
  std::size_t end = kKeptOfALongLine;
  // A character has at most three bytes after its first; a longer run of such bytes is no text, and is escaped.
  for (int i = 0; i < 3 && (static_cast<unsigned char>(message[end]) & 0xc0) == 0x80; ++i) --end;
  cut = fmt::format("{}… [cut: {} bytes in all]", message.substr(0, end), message.size());
  return cut;
}

}  // namespace

void Write(Level level, std::string_view message) {
  std::string escaped, cut;
  message = Escape(Cut(message, cut), escaped);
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
