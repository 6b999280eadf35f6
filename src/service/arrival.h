#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zumi::service {

/// Follows the bytes of one HTTP request as they arrive, and tells when it is whole. Each byte is looked at about
/// once, so a request that comes a byte at a time costs no more to follow than one that comes at once.
class Arrival {
 public:
  /// The head may take 64 KiB, and the body `mostBodyBytes`.
  explicit Arrival(std::size_t mostBodyBytes) : _mostBodyBytes(mostBodyBytes) {}

  /// True once the request is whole, or once all of it that will be read is here: a request past the limits, or in a
  /// form that is not read here, is answered from what there is, and so refused. One whose framing is broken (a bare
  /// line feed, a NUL, a space before a colon, a chunked body past the limit) is made into one that is refused.
  bool Add(std::string_view bytes);
  /// Whether the head has just asked for "100 Continue" before the body is sent. That answer is then the caller's to
  /// give, and the request no longer asks for it.
  bool TakeExpectation();

  const std::string& Bytes() const { return _bytes; }
  /// What the request holds in memory, which may be more than its bytes.
  std::size_t HeldBytes() const { return _bytes.capacity(); }
  std::string Take() { return std::move(_bytes); }

 private:
  enum class Part { Head, Body, Chunks, Trailers };

  bool Scan();
  bool BeginBody(std::size_t headEnd);
  bool ScanChunks();
  /// Whether the bytes from `_scanned` on break a line without its carriage return, or hold a NUL.
  bool BreaksLines(std::size_t end) const;
  bool Refuse(int status);

  std::size_t _mostBodyBytes;
  std::string _bytes;
  Part _part = Part::Head;
  std::size_t _scanned = 0;  ///< Where the scan of the current part goes on.
  std::size_t _partStart = 0;
  std::size_t _bodyEnd = 0;  ///< Of a body with a length.
  std::size_t _headEnd = 0;
  std::size_t _chunkedBytes = 0;  ///< Of the chunks so far.
  bool _expectsContinue = false;
};

}  // namespace zumi::service
