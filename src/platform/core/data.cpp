/*
 * Converts YAML into a tree of Data, with lookups and edits on it. Scalars from YAML stay text and
 * are parsed only when ToBool, ToInteger or ToNumber asks, so whoever reads a field decides its
 * type. In a map keys[i] names items[i], so both vectors must change together. Nodes from YAML
 * carry their file and line, which Fail puts into the ContentError it throws.
 */
#include "platform/core/data.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

namespace zumi {
namespace {

// An alias can refer to the list that holds it.
constexpr int kDeepestNesting = 100;

// Nodes keep only a pointer to the file name. Elements of a std::set do not move and this set is
// never destroyed, so the pointer stays good until the program ends.
const std::string* Intern(const std::string& name) {
  static std::mutex mutex;
  static auto* const names = new std::set<std::string>;
  std::lock_guard lock(mutex);
  return &*names->insert(name).first;
}

Data Convert(const YAML::Node& node, const std::string* file, int depth) {
  Data data{.file = file, .line = node.Mark().line + 1};
  if (depth > kDeepestNesting) data.Fail("nested too deeply");
  if (node.IsScalar()) {
    data.kind = Data::Kind::Text;
    data.text = node.Scalar();
  } else if (node.IsSequence()) {
    data.kind = Data::Kind::List;
    for (const YAML::Node& item : node) data.items.push_back(Convert(item, file, depth + 1));
  } else if (node.IsMap()) {
    data.kind = Data::Kind::Map;
    for (const auto& entry : node) {
      Data value = Convert(entry.second, file, depth + 1);
      value.line = entry.first.Mark().line + 1;
      if (data.Find(entry.first.Scalar())) value.Fail(fmt::format("[{}] is given twice", entry.first.Scalar()));
      data.keys.push_back(entry.first.Scalar());
      data.items.push_back(std::move(value));
    }
  }
  return data;
}

template <class Number>
std::optional<Number> Parse(const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: 12px is refused, and so is 2.5 as an integer. from_chars also
  // refuses empty text and a leading plus.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Formatting in the value's own type writes a float as 0.1, not as the 0.10000000149011612 of its
// double. NaN and infinity become 0.0, and a whole 3 becomes 3.0.
template <class Real>
Data OfReal(Real value) {
  std::string text = fmt::format("{}", std::isfinite(value) ? value : 0);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return {Data::Kind::Number, std::move(text)};
}

}  // namespace

Data Data::Of(bool value) { return {Kind::Bool, value ? "true" : "false"}; }
Data Data::Of(std::int64_t value) { return {Kind::Number, std::to_string(value)}; }
Data Data::Of(float value) { return OfReal(value); }
Data Data::Of(double value) { return OfReal(value); }
Data Data::Of(std::string value) { return {Kind::Text, std::move(value)}; }

Data Data::FromYaml(const std::string& yaml, const std::string& name) {
  try {
    return Convert(YAML::Load(yaml), Intern(name), 0);
  } catch (const YAML::Exception& error) {
    throw ContentError(fmt::format("{}:{}: {}", name, error.mark.line + 1, error.msg));
  }
}

Data Data::FromYamlFile(const std::filesystem::path& path, const std::string& name) {
  std::error_code error;
  std::ifstream file(path);
  // Opening a folder as a stream succeeds on some systems, so folders are tested for separately.
  if (!file || std::filesystem::is_directory(path, error)) throw ContentError(name + ": cannot be read");
  std::ostringstream text;
  text << file.rdbuf();
  return FromYaml(text.str(), name);
}

std::optional<bool> Data::ToBool() const {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::optional<std::int64_t> Data::ToInteger() const { return Parse<std::int64_t>(text); }

std::optional<double> Data::ToNumber() const {
  const std::optional<double> number = Parse<double>(text);
  // from_chars also reads inf and nan, which are turned away here.
  return number && std::isfinite(*number) ? number : std::nullopt;
}

const Data* Data::Find(std::string_view key) const {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key) return &items[i];
  }
  return nullptr;
}

Data* Data::Find(std::string_view key) { return const_cast<Data*>(std::as_const(*this).Find(key)); }

// The returned reference, like a pointer from Find, holds only until a key is added or erased. A
// key that is already there keeps its position.
Data& Data::Set(std::string_view key, Data value) {
  // Anything but a map loses its content here and keeps only its place in the file.
  if (!IsMap()) *this = {.kind = Kind::Map, .file = file, .line = line};
  if (Data* existing = Find(key)) return *existing = std::move(value);
  keys.emplace_back(key);
  return items.emplace_back(std::move(value));
}

bool Data::Erase(std::string_view key) {
  const Data* found = Find(key);
  if (!found) return false;
  const auto index = found - items.data();
  keys.erase(keys.begin() + index);
  items.erase(items.begin() + index);
  return true;
}

// Maps merge key by key, while lists are replaced whole: {a: 1, b: {c: 2}} merged with {b: {d: 3}}
// gives {a: 1, b: {c: 2, d: 3}}. Values taken over bring their own file and line, so a later error
// points to where they were written.
void Data::Merge(const Data& other) {
  if (!IsMap() || !other.IsMap()) {
    *this = other;
    return;
  }
  for (std::size_t i = 0; i < other.keys.size(); ++i) {
    Data* existing = Find(other.keys[i]);
    existing ? existing->Merge(other.items[i]) : void(Set(other.keys[i], other.items[i]));
  }
}

void Data::Fail(std::string_view problem) const {
  throw ContentError(file ? fmt::format("{}:{}: {}", *file, line, problem) : std::string(problem));
}

}  // namespace zumi
