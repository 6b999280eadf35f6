#include "service/arrival.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/core/text.h"

namespace zumi::service {
namespace {

constexpr std::size_t kMostHeadBytes = 64 << 10;
constexpr std::size_t kLongestChunkLine = 1024;
constexpr std::string_view kLineEnd = "\r\n", kHeadEnd = "\r\n\r\n";

/// Where a search for `kHeadEnd` goes on, so that one split by the last arrival is found.
std::size_t Resume(std::size_t scanned, std::size_t partStart) {
  return std::max(scanned, partStart + kHeadEnd.size() - 1) - (kHeadEnd.size() - 1);
}

struct Header {
  std::size_t start, size;  ///< Of its line, without the line end.
  std::string value;
};

/// The header `name` of the head in `bytes`, which ends at `headEnd`.
std::optional<Header> FindHeader(std::string_view bytes, std::size_t headEnd, std::string_view name) {
  for (std::size_t start = bytes.find(kLineEnd) + kLineEnd.size(); start < headEnd;) {
    const std::size_t end = std::min(bytes.find(kLineEnd, start), headEnd);
    const std::string_view line = bytes.substr(start, end - start);
    const std::size_t colon = line.find(':');
    if (colon != line.npos && Text::EqualsIgnoringCase(Text::Trim(line.substr(0, colon)), name)) {
      return Header{start, line.size(), Text::Trim(line.substr(colon + 1))};
    }
    start = end + kLineEnd.size();
  }
  return std::nullopt;
}

}  // namespace

bool Arrival::Add(std::string_view bytes) {
  _bytes += bytes;
  return _bytes.size() > kMostHeadBytes + _mostBodyBytes || Scan();
}

bool Arrival::TakeExpectation() { return std::exchange(_expectsContinue, false); }

bool Arrival::Scan() {
  switch (_part) {
    case Part::Head: {
      const std::size_t end = _bytes.find(kHeadEnd, Resume(_scanned, 0));
      _scanned = _bytes.size();
      if (end == _bytes.npos) return _bytes.size() > kMostHeadBytes;
      return BeginBody(end) || Scan();
    }
    case Part::Body:
      return _bytes.size() >= _bodyEnd;
    case Part::Chunks:
      return ScanChunks();
    case Part::Trailers: {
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
    if (lineEnd == _bytes.npos) return _bytes.size() - _scanned > kLongestChunkLine;
    std::size_t size = 0;
    if (std::from_chars(_bytes.data() + _scanned, _bytes.data() + lineEnd, size, 16).ec != std::errc()) return true;
    if (size == 0) {
      _part = Part::Trailers;
      _scanned = _partStart = lineEnd;
      return Scan();
    }
    if (size > _mostBodyBytes) return true;
    const std::size_t next = lineEnd + kLineEnd.size() + size + kLineEnd.size();
    if (_bytes.size() < next) return false;
    _scanned = next;
  }
}

}  // namespace zumi::service
