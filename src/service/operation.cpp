/*
 * Keeps a registry of operations by name, and gives their handlers the means to read request
 * fields and build replies. Each Operation enters itself while it is constructed, so a lookup
 * through Find sees those constructed before it.
 */
#include "service/operation.h"

#include <map>

namespace zumi::service {
namespace {

// A local static is built on first use, so an Operation in another source file can register before
// this file's own globals are initialised.
std::map<std::string, const Operation*>& Operations() {
  static std::map<std::string, const Operation*> operations;
  return operations;
}

}  // namespace

std::string Call::Text(const char* key) const {
  const auto field = fields.find(key);
  return field != fields.end() && field->is_string() ? field->get<std::string>() : "";
}

std::int64_t Call::Integer(const char* key) const {
  const auto field = fields.find(key);
  return field != fields.end() && field->is_number_integer() ? field->get<std::int64_t>() : 0;
}

Json Success(const Json& keys) {
  Json result = {{"result", "1"}, {"status", "success"}, {"message", "OK"}};
  result.update(keys);
  return result;
}

Json Failure(const std::string& error) {
  return {{"result", "0"}, {"status", "error"}, {"message", error}, {"error", error}};
}

Operation::Operation(const char* name, Signer signer, Handler handler) : signer(signer), handler(handler) {
  Operations()[name] = this;
}

const Operation* Operation::Find(const std::string& name) {
  const auto found = Operations().find(name);
  return found == Operations().end() ? nullptr : found->second;
}

}  // namespace zumi::service
