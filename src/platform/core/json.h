#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/codec.h"

namespace zumi {

/// An untyped JSON value that keeps its keys in order. Source files that look inside include <nlohmann/json.hpp>.
using Json = nlohmann::ordered_json;

/// Null for text that is not JSON, or that is nested absurdly deep. Never throws.
Json ParseJson(std::string_view text);
/// Compact text; bytes that are not UTF-8 are replaced. Never throws.
std::string JsonText(const Json& json);

Data DataFromJson(const Json& json);
Json JsonFromData(const Data& data);
std::optional<Data> DataFromJsonText(std::string_view text);
std::string JsonTextFromData(const Data& data);

/// Reads a described record from outside: unknown keys and values of the wrong kind are skipped. Gives nothing when the
/// text is not a JSON object.
template <class Record>
std::optional<Record> FromJson(std::string_view text) {
  const std::optional<Data> data = DataFromJsonText(text);
  if (!data || !data->IsMap()) return std::nullopt;
  return ReadAs<Record>(*data, Reader(Reader::Mode::Lenient));
}

template <class T>
T FromJsonValue(const Json& json) {
  return ReadAs<T>(DataFromJson(json), Reader(Reader::Mode::Lenient));
}

/// A described record as compact JSON, its fields in the order described.
template <class Record>
std::string ToJson(const Record& record) {
  return JsonTextFromData(WriteValue(record));
}

}  // namespace zumi
