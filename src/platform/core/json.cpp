/*
 * Turns JSON text into values and back, with `Data` as the untyped form in between. Text goes
 * through the depth check and then the parser, and failure at either step comes out as a null
 * value instead of an exception. The two conversions to and from `Data` call themselves for each
 * nested item.
 */
#include "platform/core/json.h"

#include <nlohmann/json.hpp>

namespace zumi {
namespace {

// Copying and printing a value recurse, so the depth of what comes from outside has to be bounded.
constexpr int kDeepestNesting = 64;

// Brackets inside strings don't count, so `"[["` has depth 0.
bool IsNestedTooDeeply(std::string_view text) {
  int depth = 0;
  bool isInString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      isInString = !isInString;
    } else if (isInString) {
      // Steps over the escaped character, so that `\"` doesn't end the string.
      if (c == '\\') ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > kDeepestNesting) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

Json ParseJson(std::string_view text) {
  if (IsNestedTooDeeply(text)) return nullptr;
  Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  return json.is_discarded() ? Json() : std::move(json);
}

std::string JsonText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

Data DataFromJson(const Json& json) {
  if (json.is_boolean()) return Data::Of(json.get<bool>());
  if (json.is_number_float()) return Data::Of(json.get<double>());
  // Kept as digits, since a value above the signed 64-bit maximum would not survive the signed
  // branch below.
  if (json.is_number_unsigned()) return {Data::Kind::Number, std::to_string(json.get<std::uint64_t>())};
  if (json.is_number()) return Data::Of(json.get<std::int64_t>());
  if (json.is_string()) return Data::Of(json.get<std::string>());
  if (!json.is_structured()) return {};
  Data data{json.is_array() ? Data::Kind::List : Data::Kind::Map};
  data.items.reserve(json.size());
  for (auto item = json.begin(); item != json.end(); ++item) {
    if (json.is_object()) data.keys.push_back(item.key());
    data.items.push_back(DataFromJson(*item));
  }
  return data;
}

Json JsonFromData(const Data& data) {
  switch (data.kind) {
    case Data::Kind::Null:
      return nullptr;
    case Data::Kind::Bool:
      return data.text == "true";
    case Data::Kind::Number:
      // Whole numbers are tried first because a double is exact only up to 2^53.
      if (const auto integer = data.ToInteger()) return *integer;
      return data.ToNumber().value_or(0);
    case Data::Kind::Text:
      return data.text;
    case Data::Kind::List: {
      Json list = Json::array();
      for (const Data& item : data.items) list.push_back(JsonFromData(item));
      return list;
    }
    case Data::Kind::Map:
      break;
  }
  Json map = Json::object();
  // `items` must be at least as long as `keys`; a repeated key keeps its first place and takes the
  // last value.
  for (std::size_t i = 0; i < data.keys.size(); ++i) map[data.keys[i]] = JsonFromData(data.items[i]);
  return map;
}

std::optional<Data> DataFromJsonText(std::string_view text) {
  const Json json = ParseJson(text);
  // The valid text `null` gives nothing too, just like broken text.
  if (json.is_null()) return std::nullopt;
  return DataFromJson(json);
}

std::string JsonTextFromData(const Data& data) { return JsonText(JsonFromData(data)); }

}  // namespace zumi
