// Making take-off files, assembly libraries and item data from short descriptions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sample/installation.h"
#include "takeoff/bid_records.h"
#include "takeoff/library_records.h"

namespace kv::sample {

inline const std::string kItemFile = kBidDir + "TO0042.ITM";
inline const std::string kSystemDataFile = kBidDir + "TO0042.SYS";
inline const std::string kMiscFile = kBidDir + "TO0042.MSC";
inline const std::string kMultiplierFile = kBidDir + "TO0042.MUL";
inline const std::string kBidLibraryFile = kBidDir + "TO0042.LIB";
inline const std::string kMasterLibraryFile = kDataDir + "MASTER.LIB";
inline const std::string kItemDataFile = kDataDir + "ITEMDATA.TXT";
inline const std::string kWindowTextFile = kDataDir + "TOWIND.TXT";

struct SystemData {
  SysDataRec ToRecord() const;

  std::string blueprint = "P-1";
  std::string zone = "FLOOR 1";
  std::string symbol = "CW";
  std::string estimator = "RJH";
  std::string piping = "COPPER";
  std::string alternate{};
  int correction = 100;
  int scale = 0;
};

struct TakeOffLine {
  // Without the numbers that lead to other records.
  ItemRec ToRecord() const;

  std::string code;  // "A" for an assembly line; "W", "X", "Y" or "Z" for a miscellaneous one
  std::string dim1{};
  std::string dim2{};
  std::string dim3{};  // of an assembly line, the ID
  std::string quantity = "1";
  bool master = false;
  std::string description{};  // of a miscellaneous line
  std::vector<int> multipliers{};
  int joint = 0;
  int hanger = 0;
  bool auto_joint = false;
  bool auto_hanger = false;

  // In force from this line on. A first line without any has the default SystemData.
  std::optional<SystemData> system{};
};

// The four files of the current bid.
void WriteTakeOff(const Installation& installation, const std::vector<TakeOffLine>& lines,
                  bool metric = false);

struct Assembly {
  std::string id;  // is padded to five characters
  std::string name{};
  std::vector<TakeOffLine> lines{};
  bool metric = false;
};

// Record 0, then each assembly's header followed by its contents. BytesOf makes them a file.
std::vector<LibRec> LibraryOf(const std::vector<Assembly>& assemblies);

struct ItemData {
  std::string code;
  std::string text;
  std::string measure = "qty";
  int joints = 0;
  char item_class = '1';
};

// The bytes of ITEMDATA.TXT. The first item is the one that stands for lines without an item code.
std::string ItemDataText(const std::vector<ItemData>& items);

}  // namespace kv::sample
