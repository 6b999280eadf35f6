#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/describe/members.hpp>

#include "platform/core/data.h"
#include "platform/core/describe.h"
#include "platform/core/maths.h"
#include "platform/core/ref.h"

namespace zumi {

/// How `Data` becomes values. Our own content is read strictly: an unknown key or a value of the wrong kind throws
/// `ContentError`. What comes from outside is read leniently: such a value is skipped and the field keeps its default.
class Reader {
 public:
  enum class Mode { Strict, Lenient };

  explicit Reader(Mode mode = Mode::Strict) : _mode(mode) {}
  virtual ~Reader() = default;

  bool IsStrict() const { return _mode == Mode::Strict; }
  /// `data` is not the `expected` thing: throws when strict.
  void Reject(const Data& data, std::string_view expected) const;
  /// The node that an "@path" names, followed by its components.
  virtual std::vector<Object*> Resolve(const Data& reference) const;

 private:
  Mode _mode;
};

/// From each object of a copied tree to its copy.
using CopyMap = std::unordered_map<const Object*, Object*>;

/// Specialised for each kind of field: `Read`, and where they apply `Write` and `Relink`.
template <class T>
struct Codec;

template <class T>
void ReadValue(T& value, const Data& data, const Reader& reader = Reader()) {
  Codec<T>::Read(value, data, reader);
}

template <class T>
T ReadAs(const Data& data, const Reader& reader = Reader()) {
  T value{};
  ReadValue(value, data, reader);
  return value;
}

template <class T>
Data WriteValue(const T& value) {
  return Codec<T>::Write(value);
}

/// Points the references inside a copied value into the copied tree.
template <class T>
void RelinkValue(T& value, const CopyMap& copies) {
  if constexpr (requires { Codec<T>::Relink(value, copies); }) Codec<T>::Relink(value, copies);
}

#define ZUMI_PLAIN_CODEC(Type)                                        \
  template <>                                                         \
  struct Codec<Type> {                                                \
    static void Read(Type& value, const Data&, const Reader& reader); \
    static Data Write(const Type& value);                             \
  }

ZUMI_PLAIN_CODEC(bool);
ZUMI_PLAIN_CODEC(int);
ZUMI_PLAIN_CODEC(std::int64_t);
ZUMI_PLAIN_CODEC(float);
ZUMI_PLAIN_CODEC(double);
ZUMI_PLAIN_CODEC(std::string);
ZUMI_PLAIN_CODEC(Data);
ZUMI_PLAIN_CODEC(Vec2);   // [x, y], or one number for both
ZUMI_PLAIN_CODEC(Color);  // "#RRGGBB" or "#RRGGBBAA"
ZUMI_PLAIN_CODEC(Rect);   // [x, y, width, height]
ZUMI_PLAIN_CODEC(Edges);  // [left, top, right, bottom], or one number for all

#undef ZUMI_PLAIN_CODEC

/// Read by name (from outside also by number), written as a number.
template <class T>
  requires std::is_enum_v<T>
struct Codec<T> {
  static void Read(T& value, const Data& data, const Reader& reader) {
    if (const std::optional<T> named = EnumFromName<T>(data.text)) {
      value = *named;
    } else if (const auto number = data.ToInteger(); number && !reader.IsStrict() && std::in_range<int>(*number)) {
      value = static_cast<T>(*number);
    } else {
      reader.Reject(data, "one of " + EnumNames<T>());
    }
  }
  static Data Write(T value) { return Data::Of(static_cast<std::int64_t>(value)); }
};

template <class T>
struct Codec<std::optional<T>> {
  static void Read(std::optional<T>& value, const Data& data, const Reader& reader) {
    data.IsNull() ? value.reset() : ReadValue(value.emplace(), data, reader);
  }
  static Data Write(const std::optional<T>& value) { return value ? WriteValue(*value) : Data(); }
  static void Relink(std::optional<T>& value, const CopyMap& copies) {
    if (value) RelinkValue(*value, copies);
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Read(std::vector<T>& list, const Data& data, const Reader& reader) {
    if (!data.IsList()) return reader.Reject(data, "a list");
    list.clear();
    for (const Data& item : data.items) list.push_back(ReadAs<T>(item, reader));
  }
  static Data Write(const std::vector<T>& list) {
    Data data{Data::Kind::List};
    for (const T& item : list) data.items.push_back(WriteValue(item));
    return data;
  }
  static void Relink(std::vector<T>& list, const CopyMap& copies) {
    if constexpr (!std::is_same_v<T, bool>) {
      for (T& item : list) RelinkValue(item, copies);
    }
  }
};

template <class Key, class T, class Order>
struct Codec<std::map<Key, T, Order>> {
  using Map = std::map<Key, T, Order>;

  static void Read(Map& map, const Data& data, const Reader& reader) {
    if (!data.IsMap()) return reader.Reject(data, "a map");
    map.clear();
    for (std::size_t i = 0; i < data.keys.size(); ++i) {
      const Data key{.kind = Data::Kind::Text, .text = data.keys[i], .file = data.file, .line = data.items[i].line};
      ReadValue(map[ReadAs<Key>(key, reader)], data.items[i], reader);
    }
  }
  static Data Write(const Map& map) {
    Data data{Data::Kind::Map};
    for (const auto& [key, value] : map) data.Set(WriteValue(key).text, WriteValue(value));
    return data;
  }
  static void Relink(Map& map, const CopyMap& copies) {
    for (auto& entry : map) RelinkValue(entry.second, copies);
  }
};

/// A shared resource, written as its path: any class with a static `Load(path)` that gives null for a missing one.
template <class T>
  requires requires(const std::string& path) { std::remove_const_t<T>::Load(path); }
struct Codec<std::shared_ptr<T>> {
  static void Read(std::shared_ptr<T>& resource, const Data& data, const Reader& reader) {
    resource = data.IsScalar() ? std::remove_const_t<T>::Load(data.text) : nullptr;
    if (!resource && !data.IsNull()) reader.Reject(data, "the path of an existing resource");
  }
};

/// A reference to a node, or to the first of its components that is a `T`.
template <class T>
struct Codec<Ref<T>> {
  static void Read(Ref<T>& ref, const Data& data, const Reader& reader) {
    ref = nullptr;
    if (data.IsNull()) return;
    for (Object* candidate : reader.Resolve(data)) {
      if ((ref = dynamic_cast<T*>(candidate))) return;
    }
    reader.Reject(data, "a node with the component that this field needs");
  }
  static void Relink(Ref<T>& ref, const CopyMap& copies) {
    if (const auto copy = copies.find(ref.Get()); copy != copies.end()) ref = dynamic_cast<T*>(copy->second);
  }
};

template <class T>
  requires boost::describe::has_describe_members<T>::value
struct Codec<T> {
  template <class Visit>
  static void EachField(Visit&& visit) {
    using namespace boost::describe;
    boost::mp11::mp_for_each<describe_members<T, mod_any_access | mod_inherited>>(visit);
  }

  static void Read(T& record, const Data& data, const Reader& reader) {
    if (!data.IsMap()) return reader.Reject(data, "a map");
    for (std::size_t i = 0; i < data.keys.size(); ++i) {
      bool isKnown = false;
      EachField([&](auto field) {
        if (data.keys[i] != field.name) return;
        isKnown = true;
        ReadValue(record.*field.pointer, data.items[i], reader);
      });
      if (!isKnown && reader.IsStrict()) data.items[i].Fail("there is no field [" + data.keys[i] + "]");
    }
  }
  static Data Write(const T& record) {
    Data data{Data::Kind::Map};
    EachField([&](auto field) { data.Set(field.name, WriteValue(record.*field.pointer)); });
    return data;
  }
  static void Relink(T& record, const CopyMap& copies) {
    EachField([&](auto field) { RelinkValue(record.*field.pointer, copies); });
  }
};

/// Reads "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColor(std::string_view text);

}  // namespace zumi
