#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/codec.h"

/// Last in a component's class: lists the fields that content can set and copies carry over, and the methods (with at
/// most one parameter) that content can bind. Content writes a field without its leading underscore.
#define DESCRIBE(Class, Base, ...)                           \
 public:                                                     \
  using DescribedBase = Base;                                \
  static const ::zumi::ComponentType& ClassDescription();    \
  const ::zumi::ComponentType& Description() const override; \
  BOOST_DESCRIBE_CLASS(Class, (), (), (), (__VA_ARGS__))

/// In the component's source file, where the classes that its `Ref`s point to are complete.
#define REGISTER_COMPONENT(Class)                                                        \
  const ::zumi::ComponentType& Class::ClassDescription() {                               \
    static const ::zumi::ComponentType type = ::zumi::ComponentType::Of<Class>(#Class);  \
    return type;                                                                         \
  }                                                                                      \
  const ::zumi::ComponentType& Class::Description() const { return ClassDescription(); } \
  [[maybe_unused]] static const bool kIsRegistered##Class = Class::ClassDescription().Register();

namespace zumi {

class Component;

/// What `DESCRIBE` says of a component class.
struct ComponentType {
  struct Field {
    std::string_view name;
    void (*read)(Component&, const Data&, const Reader&);
    void (*copy)(Component& to, const Component& from, const CopyMap&);
  };

  struct Method {
    std::string_view name;
    void (*call)(Component&, const Data& argument);
    /// Throws `ContentError` for an argument that `call` could not take.
    void (*check)(const Data& argument);
  };

  std::string_view name;
  const ComponentType* base = nullptr;
  std::unique_ptr<Component> (*make)() = nullptr;  ///< Null for an abstract class.
  std::vector<Field> fields;
  std::vector<Method> methods;

  /// Both also look in the base classes.
  const Field* FindField(std::string_view fieldName) const;
  const Method* FindMethod(std::string_view methodName) const;

  bool Register() const;
  static const ComponentType* Find(std::string_view className);

  template <class T>
  static ComponentType Of(std::string_view className) {
    using namespace boost::describe;
    ComponentType type{className, &T::DescribedBase::ClassDescription()};
    if constexpr (std::is_default_constructible_v<T>) {
      type.make = []() -> std::unique_ptr<Component> { return std::unique_ptr<Component>(new T); };
    }
    type.AddFields<T>(describe_members<T, mod_any_access>());
    type.AddMethods<T>(describe_members<T, mod_any_access | mod_function>());
    return type;
  }

 private:
  template <class T, template <class...> class List, class... Members>
  void AddFields(List<Members...>) {
    fields = {Field{Members::name + (Members::name[0] == '_'),
                    [](Component& self, const Data& data, const Reader& reader) {
                      ReadValue(static_cast<T&>(self).*Members::pointer, data, reader);
                    },
                    [](Component& to, const Component& from, const CopyMap& copies) {
                      RelinkValue(static_cast<T&>(to).*Members::pointer = static_cast<const T&>(from).*Members::pointer,
                                  copies);
                    }}...};
  }

  template <class T, template <class...> class List, class... Members>
  void AddMethods(List<Members...>) {
    methods = {Bind<T, Members>(Members::pointer)...};
  }

  template <class T, class Member, class Result, class Class, class... Parameter>
  static Method Bind(Result (Class::*)(Parameter...)) {
    static_assert(sizeof...(Parameter) <= 1, "a bound method takes one parameter at most");
    return {Member::name,
            [](Component& self, [[maybe_unused]] const Data& argument) {
              (static_cast<T&>(self).*Member::pointer)(ReadAs<std::decay_t<Parameter>>(argument)...);
            },
            []([[maybe_unused]] const Data& argument) { (ReadAs<std::decay_t<Parameter>>(argument), ...); }};
  }
};

/// A described method bound to a component. Content writes "@Path:Method" or "@Path:Method(argument)".
struct BoundMethod {
  Ref<Component> target;
  const ComponentType::Method* method = nullptr;
  Data argument;

  /// Does nothing when there is no target, or none any more.
  void operator()() const;
  std::string_view Name() const { return method ? method->name : ""; }
};

template <>
struct Codec<BoundMethod> {
  static void Read(BoundMethod& bound, const Data& data, const Reader& reader);
  static void Relink(BoundMethod& bound, const CopyMap& copies);
};

}  // namespace zumi
