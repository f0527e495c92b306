// What a program is started with: its command line and its environment variables.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct Environment {
  static Environment OfProcess(int argc, char** argv);

  // Empty when unset. Names match without regard to case.
  std::string Variable(std::string_view name) const;

  // Parameter 0 is the program itself. Empty when there is no such parameter.
  std::string Parameter(std::size_t number) const;

  std::vector<std::string> parameters;
  std::map<std::string, std::string, std::less<>> variables;
};

}  // namespace kv
