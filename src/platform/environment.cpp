/*
 * Copies the process's arguments and environment into an object of its own and answers lookups
 * from that copy, so a later change to environ goes unseen.
 */
#include "platform/environment.h"

#include <unistd.h>

#include "platform/code_page.h"

namespace kv {

Environment Environment::OfProcess(int argc, char** argv) {
  Environment environment{.parameters = {argv, argv + argc}, .variables = {}};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view setting = *entry;
    if (const std::size_t equals = setting.find('='); equals != std::string_view::npos)
      environment.variables.emplace(setting.substr(0, equals), setting.substr(equals + 1));
  }
  return environment;
}

// An exact spelling wins; failing that, the first match in the map's byte order does: with PATH
// and Path both set, asking for path gives PATH.
std::string Environment::Variable(std::string_view name) const {
  if (const auto exact = variables.find(name); exact != variables.end()) return exact->second;
  for (const auto& [spelling, value] : variables)
    if (spelling.size() == name.size() && IntlUpcase(spelling) == IntlUpcase(name)) return value;
  return {};
}

std::string Environment::Parameter(std::size_t number) const {
  return number < parameters.size() ? parameters[number] : std::string();
}

}  // namespace kv
