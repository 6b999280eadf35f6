#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The stored form of the event counter. It is written over itself at every event, and an app ended in the middle of
/// that write leaves the start of the new text on the end of the old. So the text holds the last two numbers, each on
/// a line of one width with a check of its own, and a write changes only the line of the number it adds: a line that
/// was cut short fails its check, and the other one still holds.
namespace zumi::EventCounter {

std::string Write(int nextEventId);
/// The newest number on a whole line, or that of the plain record earlier versions wrote. Nothing when no line is
/// whole.
std::optional<int> Read(std::string_view text);

}  // namespace zumi::EventCounter
