#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"

/// Typed values out of untyped JSON. What does not fit is logged and gives the type's empty value.
namespace zumi::Utils {

/// `T` is `int`, `std::int64_t`, `float`, `double`, `std::string`, `bool` or `Json`. Numbers and texts convert into
/// each other.
template <class T>
T CastValueFromJson(const Json& value);

/// Follows the keys through nested objects. A null at the end gives the empty value without a word.
template <class T>
T GetValueFromJsonDictionary(const Json& dictionary, const std::vector<std::string>& keysPath);

template <class T>
std::vector<T> GetListFromJsonList(const Json& list);
template <class T>
std::vector<T> GetListFromString(std::string_view stringToParse);

}  // namespace zumi::Utils
