#include "service/arrival.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/core/text.h"

namespace zumi::service {
namespace {

constexpr std::size_t kMostHeadBytes = 64 << 10;
constexpr std::size_t kLongestChunkLine = 1024;
/// Of the ranges that one request may ask for; more are answered with the whole file.
constexpr std::size_t kMostRanges = 5;
constexpr std::string_view kLineEnd = "\r\n", kHeadEnd = "\r\n\r\n";
/// What is handed on in place of a request that cannot be read, for the library to refuse.
constexpr std::string_view kUnreadable = "UNREADABLE\r\n\r\n";

/// Where a search for `kHeadEnd` goes on, so that one split by the last arrival is found.
std::size_t Resume(std::size_t scanned, std::size_t partStart) {
  return std::max(scanned, partStart + kHeadEnd.size() - 1) - (kHeadEnd.size() - 1);
}

struct Header {
  std::size_t start, size;  ///< Of its line, without the line end.
  std::string value;
};

/// The headers `name` of the head in `bytes`, which ends at `headEnd`, in their order; with `most`, the first so many.
std::vector<Header> FindHeaders(std::string_view bytes, std::size_t headEnd, std::string_view name,
                                std::size_t most = std::string_view::npos) {
  std::vector<Header> found;
  for (std::size_t start = bytes.find(kLineEnd) + kLineEnd.size(); start < headEnd && found.size() < most;) {
    const std::size_t end = std::min(bytes.find(kLineEnd, start), headEnd);
    const std::string_view line = bytes.substr(start, end - start);
    const std::size_t colon = line.find(':');
    if (colon != line.npos && Text::EqualsIgnoringCase(Text::Trim(line.substr(0, colon)), name)) {
      found.push_back({start, line.size(), Text::Trim(line.substr(colon + 1))});
    }
    start = end + kLineEnd.size();
  }
  return found;
}

/// The first header `name` of the head in `bytes`, which ends at `headEnd`.
std::optional<Header> FindHeader(std::string_view bytes, std::size_t headEnd, std::string_view name) {
  std::vector<Header> found = FindHeaders(bytes, headEnd, name, 1);
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

/// Whether each line of the head after the first is a header: a name of token characters right before its colon,
/// and a value without control characters. The library reads a header spelt otherwise as another one, or cuts it at a
/// NUL, and a name with a space before its colon is not the name that the host check looks for.
bool HasOnlyHeaders(std::string_view bytes, std::size_t headEnd) {
  static constexpr std::string_view kTokenSigns = "!#$%&'*+-.^_`|~";
  const auto isTokenLetter = [](unsigned char letter) {
    return std::isalnum(letter) || kTokenSigns.find(char(letter)) != kTokenSigns.npos;
  };
  const auto isControl = [](unsigned char letter) { return (letter < ' ' && letter != '\t') || letter == 0x7f; };
  for (std::size_t start = bytes.find(kLineEnd) + kLineEnd.size(); start < headEnd;) {
    const std::size_t end = std::min(bytes.find(kLineEnd, start), headEnd);
    const std::string_view line = bytes.substr(start, end - start);
    const std::size_t colon = line.find(':');
    if (colon == 0 || colon == line.npos || !std::ranges::all_of(line.substr(0, colon), isTokenLetter) ||
        std::ranges::any_of(line.substr(colon + 1), isControl)) {
      return false;
    }
    start = end + kLineEnd.size();
  }
  return true;
}

std::optional<std::uint64_t> ToCount(std::string_view digits) {
  std::uint64_t count = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return count;
}

/// Whether a Range header asks for more than a handful of ranges, or for ranges that overlap or go back. Each range is
/// a copy of its part of the file, so such a request could ask for the file many times over in one answer.
bool AsksForTooMuch(std::string_view ranges) {
  if (!Text::EqualsIgnoringCase(ranges.substr(0, 6), "bytes=")) return false;  // The library refuses it.
  std::vector<std::string> parts;
  for (std::size_t start = 6; start <= ranges.size();) {
    const std::size_t end = std::min(ranges.find(',', start), ranges.size());
    parts.push_back(Text::Trim(ranges.substr(start, end - start)));
    if (parts.size() > kMostRanges) return true;
    start = end + 1;
  }
  if (parts.size() == 1) return false;
  std::uint64_t free = 0;  // Where the next range may begin.
  for (std::size_t index = 0; index < parts.size(); ++index) {
    const std::string_view part = parts[index];
    const std::size_t dash = part.find('-');
    if (dash == part.npos) return false;
    const std::optional<std::uint64_t> first = ToCount(part.substr(0, dash));
    const std::string_view lastDigits = part.substr(dash + 1);
    const std::optional<std::uint64_t> last = ToCount(lastDigits);
    // A range from the end, or to it, cannot be told apart from the others without the file's size.
    if (!first || (!last && (!lastDigits.empty() || index + 1 < parts.size()))) return true;
    if (*first < free || (last && *last < *first)) return true;
    free = last ? *last + 1 : 0;
  }
  return false;
}

}  // namespace

bool Arrival::Add(std::string_view bytes) {
  const std::size_t needed = _bytes.size() + bytes.size();
  // A body of a known length is held in no more than it needs, where doubling would hold nearly twice that.
  if (_part == Part::Body && needed > _bytes.capacity()) {
    _bytes.reserve(std::max(needed, std::min(2 * _bytes.capacity(), _bodyEnd)));
  }
  _bytes += bytes;
  return _bytes.size() > kMostHeadBytes + _mostBodyBytes || Scan();
}

bool Arrival::TakeExpectation() { return std::exchange(_expectsContinue, false); }

bool Arrival::Scan() {
  switch (_part) {
    case Part::Head: {
      const std::size_t end = _bytes.find(kHeadEnd, Resume(_scanned, 0));
      if (BreaksLines(end == _bytes.npos ? _bytes.size() : end + kHeadEnd.size())) return Refuse(400);
      _scanned = _bytes.size();
      if (end == _bytes.npos) return _bytes.size() > kMostHeadBytes;
      if (!HasOnlyHeaders(_bytes, end)) return Refuse(400);
      return BeginBody(end) || Scan();
    }
    case Part::Body:
      return _bytes.size() >= _bodyEnd;
    case Part::Chunks:
      return ScanChunks();
    case Part::Trailers: {
      if (BreaksLines(_bytes.size())) return Refuse(400);
      const bool isWhole = _bytes.find(kHeadEnd, Resume(_scanned, _partStart)) != _bytes.npos;
      _scanned = _bytes.size();
      return isWhole || _bytes.size() - _partStart > kMostHeadBytes;
    }
  }
  return true;
}

/// True when the head alone decides: the body is one that is not read.
bool Arrival::BeginBody(std::size_t headEnd) {
  if (const auto expectation = FindHeader(_bytes, headEnd, "Expect");
      expectation && Text::EqualsIgnoringCase(expectation->value, "100-continue")) {
    _bytes.erase(expectation->start - kLineEnd.size(), expectation->size + kLineEnd.size());
    headEnd -= expectation->size + kLineEnd.size();
    _expectsContinue = true;
  }
  // Answered with the whole file instead. The library reads the first Range header, which would be the next once
  // this one went, so a head with more than one loses them all.
  if (std::vector<Header> ranges = FindHeaders(_bytes, headEnd, "Range");
      ranges.size() > 1 || (ranges.size() == 1 && AsksForTooMuch(ranges.front().value))) {
    for (const Header& range : ranges | std::views::reverse) {
      _bytes.erase(range.start - kLineEnd.size(), range.size + kLineEnd.size());
      headEnd -= range.size + kLineEnd.size();
    }
  }
  _headEnd = headEnd;
  _scanned = _partStart = headEnd + kHeadEnd.size();
  if (const auto length = FindHeader(_bytes, headEnd, "Content-Length")) {
    const std::optional<std::int64_t> count = Text::ToInt64(length->value);
    if (!count || *count < 0 || std::size_t(*count) > _mostBodyBytes) return true;
    _part = Part::Body;
    _bodyEnd = _partStart + std::size_t(*count);
  } else if (const auto coding = FindHeader(_bytes, headEnd, "Transfer-Encoding")) {
    if (!Text::EqualsIgnoringCase(coding->value, "chunked")) return true;
    _part = Part::Chunks;
  } else {
    _part = Part::Body;
    _bodyEnd = _partStart;
  }
  return false;
}

bool Arrival::ScanChunks() {
  for (;;) {
    const std::size_t lineEnd = _bytes.find(kLineEnd, _scanned);
    if (BreaksLines(lineEnd == _bytes.npos ? _bytes.size() : lineEnd)) return Refuse(400);
    if (lineEnd == _bytes.npos) return _bytes.size() - _scanned > kLongestChunkLine;
    std::size_t size = 0;
    if (std::from_chars(_bytes.data() + _scanned, _bytes.data() + lineEnd, size, 16).ec != std::errc()) return true;
    if (size == 0) {
      _part = Part::Trailers;
      _scanned = _partStart = lineEnd;
      return Scan();
    }
    // Counted as the chunks arrive, for their sizes may add up to any length.
    if (size > _mostBodyBytes - _chunkedBytes) return Refuse(413);
    const std::size_t next = lineEnd + kLineEnd.size() + size + kLineEnd.size();
    if (_bytes.size() < next) return false;
    if (_bytes.compare(next - kLineEnd.size(), kLineEnd.size(), kLineEnd) != 0) return Refuse(400);
    _chunkedBytes += size;
    _scanned = next;
  }
}

bool Arrival::BreaksLines(std::size_t end) const {
  // From the byte before, in case it was a carriage return that the last arrival ended on.
  for (std::size_t index = _scanned > 0 ? _scanned - 1 : 0; index < end; ++index) {
    const char letter = _bytes[index];
    if (letter == '\0' || (letter == '\n' && (index == 0 || _bytes[index - 1] != '\r')) ||
        (letter == '\r' && index + 1 < _bytes.size() && _bytes[index + 1] != '\n')) {
      return true;
    }
  }
  return false;
}

/// Hands on, in place of the request, one that the library refuses with `status`, and with the same head where the
/// head could be read.
bool Arrival::Refuse(int status) {
  if (status == 413) {
    const std::optional<Header> coding = FindHeader(_bytes, _headEnd, "Transfer-Encoding");
    _bytes.resize(_headEnd);
    if (coding) _bytes.erase(coding->start - kLineEnd.size(), coding->size + kLineEnd.size());
    _bytes += fmt::format("\r\nContent-Length: {}{}", _mostBodyBytes + 1, kHeadEnd);
  } else {
    _bytes = kUnreadable;
  }
  _bytes.shrink_to_fit();
  return true;
}

}  // namespace zumi::service
