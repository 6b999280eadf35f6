/*
 * Turns Data into plain values and back. A Read method parses the text and assigns only what fits;
 * otherwise it calls Reader::Reject, which throws when strict and simply returns when lenient, so
 * that the old value stays. Number types share ReadInteger and ReadReal, and types made of several
 * floats go through ReadParts. Write gives a form that the matching Read accepts.
 */
#include "platform/core/codec.h"

#include <charconv>
#include <limits>

#include <fmt/format.h>

namespace zumi {
namespace {

// The exact parse comes first because a double cannot hold every 64-bit integer. A lenient reader
// then also takes a real and drops its fraction: 2.7 gives 2, and 1e3 gives 1000.
template <class Integer>
void ReadInteger(Integer& value, const Data& data, const Reader& reader) {
  std::optional<std::int64_t> number = data.ToInteger();
  if (!number && !reader.IsStrict()) {
    // The bound stays below the largest int64, about 9.22e18; casting a double beyond that is
    // undefined.
    if (const auto real = data.ToNumber(); real && std::abs(*real) < 9e18) number = static_cast<std::int64_t>(*real);
  }
  // 3000000000 fits 64 bits but not an int, so an int field refuses it instead of wrapping.
  if (!number || !std::in_range<Integer>(*number)) return reader.Reject(data, "a whole number");
  value = static_cast<Integer>(*number);
}

template <class Real>
void ReadReal(Real& value, const Data& data, const Reader& reader) {
  const std::optional<double> number = data.ToNumber();
  // For a float field, 1e39 is a valid double but beyond the largest float, so it is refused.
  if (!number || std::abs(*number) > std::numeric_limits<Real>::max()) return reader.Reject(data, "a number");
  value = static_cast<Real>(*number);
}

/// Fills `parts` from a list of as many numbers, or all of them from a single number.
void ReadParts(std::initializer_list<float*> parts, const Data& data, const Reader& reader) {
  if (!data.IsScalar() && !(data.IsList() && data.items.size() == parts.size())) {
    return reader.Reject(data, fmt::format("a list of {} numbers", parts.size()));
  }
  std::size_t index = 0;
  // Parts are read one by one: a lenient reader given [1, x] sets the first and leaves the second
  // as it was.
  for (float* part : parts) ReadReal(*part, data.IsList() ? data.items[index++] : data, reader);
}

Data WriteParts(std::vector<float> parts) { return WriteValue(parts); }

}  // namespace

void Reader::Reject(const Data& data, std::string_view expected) const {
  if (!IsStrict()) return;
  data.Fail(data.IsScalar() ? fmt::format("[{}] is not {}", data.text, expected)
                            : fmt::format("expected {}", expected));
}

// With no tree to search there are no candidates, so a strict read of a Ref fails unless the data
// is null, and a lenient one gives null.
std::vector<Object*> Reader::Resolve(const Data&) const { return {}; }

std::optional<Color> ParseColor(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  unsigned bits = 0;
  const char* end = text.data() + text.size();
  // Parsing must reach the end, so "#12G456" is refused at the G. Eight hex digits still fit into
  // 32 bits.
  if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
  // With nine characters the lowest byte is alpha: "#FF8FB580" splits into FF8FB5 and 80, which is
  // 128 / 255, about 0.5.
  return text.size() == 7 ? Color::FromHex(bits) : Color::FromHex(bits >> 8).WithAlpha((bits & 255) / 255.f);
}

void Codec<bool>::Read(bool& value, const Data& data, const Reader& reader) {
  if (const std::optional<bool> flag = data.ToBool()) {
    value = *flag;
  } else if (const auto number = data.ToNumber(); number && !reader.IsStrict()) {
    value = *number != 0;
  } else {
    reader.Reject(data, "true or false");
  }
}

void Codec<std::string>::Read(std::string& value, const Data& data, const Reader& reader) {
  if (!data.IsScalar()) return reader.Reject(data, "a text");
  value = data.text;
}

void Codec<Color>::Read(Color& value, const Data& data, const Reader& reader) {
  const std::optional<Color> color = ParseColor(data.text);
  if (!color) return reader.Reject(data, "a colour such as \"#FF8FB5\"");
  value = *color;
}

void Codec<int>::Read(int& value, const Data& data, const Reader& reader) { ReadInteger(value, data, reader); }
void Codec<std::int64_t>::Read(std::int64_t& value, const Data& data, const Reader& reader) {
  ReadInteger(value, data, reader);
}
void Codec<float>::Read(float& value, const Data& data, const Reader& reader) { ReadReal(value, data, reader); }
void Codec<double>::Read(double& value, const Data& data, const Reader& reader) { ReadReal(value, data, reader); }
void Codec<Data>::Read(Data& value, const Data& data, const Reader&) { value = data; }
void Codec<Vec2>::Read(Vec2& v, const Data& data, const Reader& reader) { ReadParts({&v.x, &v.y}, data, reader); }
void Codec<Rect>::Read(Rect& r, const Data& data, const Reader& reader) {
  ReadParts({&r.x, &r.y, &r.width, &r.height}, data, reader);
}
void Codec<Edges>::Read(Edges& e, const Data& data, const Reader& reader) {
  ReadParts({&e.left, &e.top, &e.right, &e.bottom}, data, reader);
}

Data Codec<bool>::Write(const bool& value) { return Data::Of(value); }
// Widened because a plain int would match several overloads of Data::Of equally well.
Data Codec<int>::Write(const int& value) { return Data::Of(std::int64_t{value}); }
Data Codec<std::int64_t>::Write(const std::int64_t& value) { return Data::Of(value); }
Data Codec<float>::Write(const float& value) { return Data::Of(value); }
Data Codec<double>::Write(const double& value) { return Data::Of(value); }
Data Codec<std::string>::Write(const std::string& value) { return Data::Of(value); }
Data Codec<Data>::Write(const Data& value) { return value; }
Data Codec<Vec2>::Write(const Vec2& v) { return WriteParts({v.x, v.y}); }
Data Codec<Rect>::Write(const Rect& r) { return WriteParts({r.x, r.y, r.width, r.height}); }
Data Codec<Edges>::Write(const Edges& e) { return WriteParts({e.left, e.top, e.right, e.bottom}); }
// Alpha is written even for an opaque colour. A part of 0.5 becomes 127.5, rounds to 128 and is
// written as 80; clamping keeps each part to two digits.
Data Codec<Color>::Write(const Color& c) {
  const auto byte = [](float part) { return std::lround(Clamp01(part) * 255); };
  return Data::Of(fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a)));
}

}  // namespace zumi
