#include "platform/scene/component_type.h"

#include <unordered_map>

#include "platform/core/fault.h"
#include "platform/scene/component.h"

namespace zumi {
namespace {

std::unordered_map<std::string_view, const ComponentType*>& Registry() {
  static std::unordered_map<std::string_view, const ComponentType*> registry;
  return registry;
}

template <class Member>
const Member* FindMember(const ComponentType* type, std::vector<Member> ComponentType::*list, std::string_view name) {
  for (; type; type = type->base) {
    for (const Member& member : type->*list) {
      if (member.name == name) return &member;
    }
  }
  return nullptr;
}

}  // namespace

const ComponentType::Field* ComponentType::FindField(std::string_view fieldName) const {
  return FindMember(this, &ComponentType::fields, fieldName);
}

const ComponentType::Method* ComponentType::FindMethod(std::string_view methodName) const {
  return FindMember(this, &ComponentType::methods, methodName);
}

bool ComponentType::Register() const { return Registry().emplace(name, this).second; }

const ComponentType* ComponentType::Find(std::string_view className) {
  const auto found = Registry().find(className);
  return found == Registry().end() ? nullptr : found->second;
}

void BoundMethod::operator()() const {
  if (target) Guarded(Name(), [this] { method->call(*target, argument); });
}

void Codec<BoundMethod>::Read(BoundMethod& bound, const Data& data, const Reader& reader) {
  bound = {};
  if (data.IsNull()) return;
  const std::size_t colon = data.text.find(':');
  if (colon == std::string::npos) return reader.Reject(data, "of the form \"@Path:Method\"");

  std::string name = data.text.substr(colon + 1);
  bound.argument = {.file = data.file, .line = data.line};
  if (const std::size_t open = name.find('('); open != std::string::npos && name.ends_with(')')) {
    bound.argument.kind = Data::Kind::Text;
    bound.argument.text = name.substr(open + 1, name.size() - open - 2);
    name.resize(open);
  }

  Data path = data;
  path.text.resize(colon);
  for (Object* candidate : reader.Resolve(path)) {
    bound.target = dynamic_cast<Component*>(candidate);
    if (bound.target && (bound.method = bound.target->Description().FindMethod(name))) {
      return bound.method->check(bound.argument);
    }
  }
  data.Fail("no component of [" + path.text + "] describes a method [" + name + "]");
}

void Codec<BoundMethod>::Relink(BoundMethod& bound, const CopyMap& copies) { RelinkValue(bound.target, copies); }

}  // namespace zumi
