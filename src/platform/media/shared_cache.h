#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace zumi {

/// Hands out one resource per path for as long as someone holds it.
template <class T>
class SharedCache {
 public:
  template <class Load>
  std::shared_ptr<T> Get(const std::string& path, Load load) {
    if (const auto known = _entries.find(path); known != _entries.end()) {
      if (std::shared_ptr<T> resource = known->second.lock()) return resource;
    }
    std::shared_ptr<T> resource = load();
    if (resource) _entries[path] = resource;
    return resource;
  }

 private:
  std::unordered_map<std::string, std::weak_ptr<T>> _entries;
};

}  // namespace zumi
