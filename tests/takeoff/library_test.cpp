/*
 * Writes assembly libraries to the test disk, opens them through AsmCore and walks each assembly
 * with its chain of contents. Walk collects the names in the order in which the library hands them
 * out, while With keeps the message of a library that does not open. The tests damage single
 * records or bytes beforehand and then look at the names, boxes, failure text or exit code.
 */
#include "sample/takeoff.h"
#include "takeoff/asm_core.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using sample::BytesOf;
using sample::kMasterLibraryFile;
using sample::LibraryOf;

struct Library : RigTest {
  // Gives the exit code. A library that does not open leaves its message and I/O result in `failure`.
  int With(std::string_view keys, const std::function<void(Services&, AsmCore&)>& use) {
    return Run(keys, [&](Services& s) {
      auto library = AsmCore::ACoreOpen(s.files, s.memory, s.errors, LibraryPath(s.sysdata, true), true);
      if (library) return use(s, *library);
      failure = Concat(library.Error().message, " (", library.Error().io_result, ')');
    });
  }

  // Walks the assemblies and their contents.
  int Walk(std::string_view keys = "") {
    return With(keys, [&](Services&, AsmCore& library) {
      // NextAsm goes on from an ID, not from a record. The inner loop has no other work than to
      // follow the links, which is what brings out a broken chain.
      for (auto at = library.FirstAsm(); at; at = library.NextAsm(at->Get(AsmHeader::ID))) {
        names.push_back(at->Get(AsmHeader::Name));
        for (LibChain contents = library.Contents(*at); !contents.AtEnd();) contents.Next();
      }
    });
  }

  std::string failure;
  std::vector<std::string> names;
};

TEST_F(Library, WalksEachIdOnceInOrderAndLeavesOutThoseOutOfRange) {
  // The second "B" replaces the first, so "old" does not appear. "\x80" is left out with a report
  // that Ctrl-A answers.
  disk.Write(kMasterLibraryFile,
             BytesOf(LibraryOf({{"B", "old"}, {"A", "a"}, {"\x80", "high"}, {"C", "c"}, {"B", "new"}})));
  EXPECT_EQ(Walk(kCtrlA), 0);
  EXPECT_THAT(Boxes(), ElementsAre("AddToLst (in AsmCore): out of range ID."));
  EXPECT_THAT(names, ElementsAre("a", "new", "c"));
}

TEST_F(Library, SaysWhyItCannotBeOpened) {
  const std::string path = kMasterLibraryFile;
  Walk(kCtrlA);
  EXPECT_THAT(Boxes(), ElementsAre("Unable to open file, " + path + " (2)"));
  EXPECT_EQ(failure, "OpenLib: unable to open " + path + " (2)");

  // Eight bytes are too few for record zero and give I/O result 100, while 67 are enough to reach
  // the version check.
  std::string bytes(67, '\0');
  disk.Write(path, bytes.substr(0, 8));
  Walk(kCtrlA);
  EXPECT_THAT(Boxes(), ElementsAre("GetVersion, found corrupt file " + path + " (100)"));
  EXPECT_EQ(failure, "ACORE: GetRecZero: " + path + " too small (100)");

  // Byte 7 holds the version. A wrong one is no I/O error, hence the result 0 in the message.
  bytes[7] = 4;
  disk.Write(path, bytes);
  Walk();
  EXPECT_EQ(failure, "version error in " + path + " 4 (0)");
}

TEST_F(Library, AChainThatCirclesOrLeavesTheFileIsARunTimeError) {
  // Records 1 and 4 are the headers, and 2 and 3 the first one's contents.
  for (auto [record, link, target] : {std::tuple{4, AsmHeader::NextHeader, 1},
                                      {4, AsmHeader::NextHeader, 5},
                                      {3, LibRec::Link, 2},
                                      {3, LibRec::Link, -7}}) {
    std::vector<LibRec> records = LibraryOf({{"A", "a", {{"102"}}}, {"B", "b"}});
    records[record].Set(link, target);
    disk.Write(kMasterLibraryFile, BytesOf(records));
    EXPECT_EQ(Walk(), 100) << record << " to " << target;
  }
}

}  // namespace
}  // namespace kv::test
