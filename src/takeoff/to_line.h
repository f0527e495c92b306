// A take-off line as the texts that are printed for it.
#pragma once

#include <string>

namespace kv {

// The system data in force for a line. No text has trailing blanks, so one that is blank is empty.
struct SysArea {
  std::string blueprint;
  std::string zone;
  std::string symbol;
  std::string estimator;
  std::string alternate;
  std::string piping_system;
  std::string correction;
  std::string scale;
  std::string joint_length;
  std::string hanger_length;
};

struct TOLine {
  int line_no = 0;
  std::string text;
  std::string dim1;
  std::string dim2;
  std::string dim3;
  std::string quantity;
  std::string units;
  bool auto_hanger = false;
  bool auto_joint = false;
  SysArea sys_area;
};

}  // namespace kv
