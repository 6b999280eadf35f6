#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zumi {

/// A mistake in a content or settings file. Its text names the file and the line.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A value from a YAML or JSON document that remembers where it was written.
struct Data {
  enum class Kind { Null, Bool, Number, Text, List, Map };

  Kind kind = Kind::Null;
  std::string text;               ///< A scalar as written. Every YAML scalar is `Text`.
  std::vector<Data> items;        ///< A list's elements or a map's values.
  std::vector<std::string> keys;  ///< A map's keys, in order.
  const std::string* file = nullptr;
  int line = 0;

  static Data Of(bool value);
  static Data Of(std::int64_t value);
  static Data Of(float value);
  static Data Of(double value);
  static Data Of(std::string value);

  /// Both throw `ContentError`. `name` stands for the file in error texts.
  static Data FromYaml(const std::string& yaml, const std::string& name);
  static Data FromYamlFile(const std::filesystem::path& path, const std::string& name);

  bool IsNull() const { return kind == Kind::Null; }
  bool IsList() const { return kind == Kind::List; }
  bool IsMap() const { return kind == Kind::Map; }
  bool IsScalar() const { return !IsNull() && !IsList() && !IsMap(); }

  std::optional<bool> ToBool() const;
  std::optional<std::int64_t> ToInteger() const;
  std::optional<double> ToNumber() const;

  const Data* Find(std::string_view key) const;
  Data* Find(std::string_view key);
  /// Makes this a map if it is none, and adds or replaces the key.
  Data& Set(std::string_view key, Data value);
  bool Erase(std::string_view key);
  /// Lays `other` over this: maps merge key by key, and anything else replaces.
  void Merge(const Data& other);

  /// Throws a `ContentError` that names this value's file and line.
  [[noreturn]] void Fail(std::string_view problem) const;
};

}  // namespace zumi
