#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

/// Inside a plain record: lists the fields that are read from content and travel as JSON, in order. `Bases` is the
/// described base in brackets, or `()`; a base's fields come first.
#define DESCRIBE_RECORD(Class, Bases, ...) BOOST_DESCRIBE_CLASS(Class, Bases, (__VA_ARGS__), (), ())

/// After an enumeration, in its namespace or in its class: makes its members known by name.
#define DESCRIBE_ENUM(Enum, ...) BOOST_DESCRIBE_ENUM(Enum, __VA_ARGS__)
#define DESCRIBE_NESTED_ENUM(Enum, ...) BOOST_DESCRIBE_NESTED_ENUM(Enum, __VA_ARGS__)

namespace zumi {

/// A member's name, or empty text for a value that is no member.
template <class Enum>
std::string_view EnumName(Enum value) {
  std::string_view name;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto member) {
    if (member.value == value && name.empty()) name = member.name;
  });
  return name;
}

template <class Enum>
std::optional<Enum> EnumFromName(std::string_view name) {
  std::optional<Enum> value;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto member) {
    if (member.name == name) value = member.value;
  });
  return value;
}

/// Every member's name, as in "Small, Medium, Large".
template <class Enum>
std::string EnumNames() {
  std::string names;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>(
      [&](auto member) { names += names.empty() ? member.name : std::string(", ") + member.name; });
  return names;
}

}  // namespace zumi
