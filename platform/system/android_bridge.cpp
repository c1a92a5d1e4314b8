/*
 * Checks call arguments against a JNI method signature by walking its text from left to right:
 * TypeEnd delimits a parameter, Fits compares it with the argument's kind, and the next parameter
 * starts where that one ended.
 */
#include "platform/system/android_bridge.h"

namespace engine {
namespace {

// The end of the parameter type that starts at `at`, or npos when it is not one.
std::size_t TypeEnd(const std::string& signature, std::size_t at) {
  while (at < signature.size() && signature[at] == '[') ++at;
  if (at >= signature.size()) return std::string::npos;
  if (signature[at] == 'L') {
    std::size_t semicolon = signature.find(';', at);
    return semicolon == std::string::npos ? semicolon : semicolon + 1;
  }
  return std::string("ZBCSIJFD").find(signature[at]) == std::string::npos ? std::string::npos
                                                                          : at + 1;
}

bool Fits(const std::string& type, const AndroidArg& arg) {
  if (type == "I") return std::holds_alternative<int>(arg);
  // Must come before the general object case, which would demand an AndroidObject here.
  if (type == "Ljava/lang/Runnable;") return std::holds_alternative<AndroidRunnable>(arg);
  if (type[0] == 'L' || type[0] == '[') return std::holds_alternative<AndroidObject>(arg);
  return false;  // the other primitives have no argument kind yet
}

}  // namespace

bool ArgsFitSignature(const std::string& signature, const AndroidArgs& args) {
  if (signature.empty() || signature[0] != '(') return false;
  std::size_t at = 1;
  for (const AndroidArg& arg : args) {
    std::size_t end = TypeEnd(signature, at);
    if (end == std::string::npos || !Fits(signature.substr(at, end - at), arg)) return false;
    at = end;
  }
  // Surplus arguments fail in TypeEnd at the ')'. Surplus parameters are caught here: "(II)V" with
  // one int stops at index 2, on the second 'I'.
  if (at >= signature.size() || signature[at] != ')') return false;
  const std::string result = signature.substr(at + 1);
  return result == "V" || TypeEnd(result, 0) == result.size();
}

}  // namespace engine
