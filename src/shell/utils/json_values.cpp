/*
 * Converts untyped JSON into the C++ types listed at the end. `CastValueFromJson` is the centre:
 * the dictionary and list functions find the values and pass each one through it. Numbers take a
 * detour through text, `TextForm` and then `ParseNumber`, which is why 5 and "5" give the same
 * result. Misfits are logged and replaced by an empty value instead of throwing.
 */
#include "shell/utils/json_values.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/text.h"

namespace zumi::Utils {
namespace {

// Null becomes empty text, which `ParseNumber` then rejects with an error. Arrays and objects come
// out as their JSON text.
std::string TextForm(const Json& value) {
  if (value.is_null()) return "";
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  return value.is_number_float() ? fmt::format("{}", value.get<double>()) : JsonText(value);
}

// The whole text must be a number: " +12 " gives 12, while "12px" leaves a rest and gives 0, as
// does "2.5" for an integer type. Values out of range also give 0.
template <class Number>
Number ParseNumber(const std::string& text) {
  std::string digits = Text::Trim(text);
  // `std::from_chars` accepts a minus sign but no plus sign.
  if (digits.starts_with('+')) digits.erase(0, 1);
  Number number{};
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // For floating types `std::from_chars` also reads "inf" and "nan", which `std::isfinite` turns
  // away.
  if (error == std::errc() && end == digits.data() + digits.size() && std::isfinite(number)) return number;
  Log::Error("Cant parse to {} stringValue[{}]", std::is_integral_v<Number> ? "int" : "float", text);
  return 0;
}

/// Null where there is nothing to convert.
const Json* FollowKeys(const Json& dictionary, const std::vector<std::string>& keysPath) {
  // The result points into `dictionary`, and is valid only as long as that is.
  if (!dictionary.is_object()) {
    Log::Error("dictionary is null!");
    return nullptr;
  }
  const Json* current = &dictionary;
  for (const std::string& key : keysPath) {
    // Compares addresses, not texts, so that in a path like "a", "a" the first key is not taken
    // for the last.
    const bool isLast = &key == &keysPath.back();
    if (!current->contains(key)) {
      isLast ? Log::Error("No value found for key[{}]", key) : Log::Error("No key found! key[{}]", key);
      return nullptr;
    }
    current = &current->at(key);
    // Only the last key may lead to something other than an object, since the next round looks a
    // key up in it.
    if (!isLast && !current->is_object()) {
      Log::Error("object is not Dictionary<string, object>! key[{}]", key);
      return nullptr;
    }
  }
  // An empty path counts as nothing to convert, and is not logged.
  return keysPath.empty() || current->is_null() ? nullptr : current;
}

}  // namespace

template <class T>
T CastValueFromJson(const Json& value) {
  if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return TextForm(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    // Stricter than the other types: the number 1 or the text "true" is logged and gives false.
    if (!value.is_boolean()) Log::Error("Wrong type! T[bool] and got type {}", value.type_name());
    return value.is_boolean() && value.get<bool>();
  } else {
    return ParseNumber<T>(TextForm(value));
  }
}

template <class T>
T GetValueFromJsonDictionary(const Json& dictionary, const std::vector<std::string>& keysPath) {
  const Json* value = FollowKeys(dictionary, keysPath);
  return value ? CastValueFromJson<T>(*value) : T();
}

template <class T>
std::vector<T> GetListFromJsonList(const Json& list) {
  std::vector<T> values;
  if (!list.is_array()) {
    Log::Error("list is null!");
    return values;
  }
  values.reserve(list.size());
  // An item that does not fit still takes its place as an empty value, so indexes match those of
  // the JSON list.
  for (const Json& item : list) values.push_back(CastValueFromJson<T>(item));
  return values;
}

template <class T>
std::vector<T> GetListFromString(std::string_view stringToParse) {
  const Json list = ParseJson(stringToParse);
  if (list.is_array()) return GetListFromJsonList<T>(list);
  stringToParse.empty() ? Log::Error("stringToParse is null or empty!")
                        : Log::Error("result not an of List<object> type!");
  return {};
}

#define ZUMI_JSON_VALUE(T)                                                                \
  template T CastValueFromJson<T>(const Json&);                                           \
  template T GetValueFromJsonDictionary<T>(const Json&, const std::vector<std::string>&); \
  template std::vector<T> GetListFromJsonList<T>(const Json&);                            \
  template std::vector<T> GetListFromString<T>(std::string_view);

// The templates are defined in this source file, so only the types listed here link elsewhere. A
// new type needs its own line.
ZUMI_JSON_VALUE(int)
ZUMI_JSON_VALUE(std::int64_t)
ZUMI_JSON_VALUE(float)
ZUMI_JSON_VALUE(double)
ZUMI_JSON_VALUE(std::string)
ZUMI_JSON_VALUE(bool)
ZUMI_JSON_VALUE(Json)

}  // namespace zumi::Utils
