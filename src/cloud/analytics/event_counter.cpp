/*
 * Turns the counter into two checked lines of equal width and back. Read rebuilds what it parses
 * with the same code that wrote it and accepts only an exact match, so padding, check and line end
 * are all tested at once.
 */
#include "cloud/analytics/event_counter.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/hashes.h"
#include "platform/core/text.h"

namespace zumi::EventCounter {
namespace {

constexpr std::string_view kName = "nextEventId ";
constexpr std::size_t kDigits = 10;
constexpr std::size_t kCheckDigits = 8;
// 12 + 10 + 1 + 8 + 1 = 32 bytes; ten digits hold the largest int, 2147483647.
constexpr std::size_t kLineSize = kName.size() + kDigits + 1 + kCheckDigits + 1;

std::string Line(int number) {
  const std::string counted = fmt::format("{}{:>{}}", kName, number, kDigits);
  return fmt::format("{} {}\n", counted, Hashes::Hex(Hashes::Sha256(counted)).substr(0, kCheckDigits));
}

std::optional<int> ReadLine(std::string_view line) {
  const std::optional<int> number = Text::ToInt(line.substr(kName.size(), kDigits));
  return number && Line(*number) == line ? number : std::nullopt;
}

std::optional<int> ReadPlainRecord(std::string_view text) {
  constexpr std::string_view kStart = R"({"nextEventId":)";
  if (!text.starts_with(kStart) || !text.ends_with('}')) return std::nullopt;
  const std::optional<int> number = Text::ToInt(text.substr(kStart.size(), text.size() - kStart.size() - 1));
  return number && fmt::format("{}{}}}", kStart, *number) == text ? number : std::nullopt;
}

}  // namespace

std::string Write(int nextEventId) {
  // Each number has the line of its parity, so the next number replaces the one before last.
  const std::string current = Line(nextEventId), previous = Line(nextEventId - 1);
  return nextEventId % 2 == 0 ? current + previous : previous + current;
}

std::optional<int> Read(std::string_view text) {
  // Two lines make 64 bytes. A plain record is far shorter, so the length alone tells the two
  // forms apart.
  if (text.size() != 2 * kLineSize) return ReadPlainRecord(text);
  const std::optional<int> first = ReadLine(text.substr(0, kLineSize));
  const std::optional<int> second = ReadLine(text.substr(kLineSize));
  if (first && second) return std::max(*first, *second);
  return first ? first : second;
}

}  // namespace zumi::EventCounter
