// FEnnnn.DAT, the bid's scope file.
#pragma once

#include <optional>
#include <string_view>

#include "common/record_file.h"
#include "common/sysdata.h"

namespace kv {

struct FeRecord : Record<45> {
  static constexpr int kVersion = 1;
  static constexpr int kScopeRecord = 1;

  static constexpr Int16 Version{0};     // of record 0
  static constexpr String<8> Scope{36};  // of kScopeRecord
};

// The current bid's. Every failure is shown in the fatal box.
class FeFile {
 public:
  FeFile(FileSystem& files, Sysdata& sysdata, ErrorReporter& errors)
      : files_(files), sysdata_(sysdata), errors_(errors) {}

  // After Ctrl-A at a failure, the record is blank.
  FeRecord GetScope() { return ReadFeRec(FeRecord::kScopeRecord); }

 private:
  bool OpenFeFile();
  void EnsureFeOpen();
  FeRecord ReadFeRec(int n);
  void FeError(std::string_view text, ErrorCode code);

  FileSystem& files_;
  Sysdata& sysdata_;
  ErrorReporter& errors_;
  std::optional<RecordFile<FeRecord>> file_;
};

}  // namespace kv
