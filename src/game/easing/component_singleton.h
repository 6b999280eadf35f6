#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/scenes.h"

namespace zumi::Easing {

/// The one `T` of the loaded scenes, made on first use. It dies with its scene, and its routines with it.
template <class T>
class ComponentSingleton {
 public:
  static T& instance() {
    if (!_instance) {
      const std::vector<Ref<T>> found = Scenes::FindComponents<T>();
      _instance = found.empty() ? Node::Create(std::string(T::ClassDescription().name))->template AddComponent<T>()
                                : found.front();
    }
    return *_instance;
  }

  static bool HasInstance() { return !!_instance; }
  static bool IsDestroyed() { return !_instance; }

 private:
  static inline Ref<T> _instance;
};

}  // namespace zumi::Easing
