// Every file the game opens: names that are no regular file are refused at once, never
// waited on (a named pipe blocks its opener, a device never ends), and a file read whole
// has a size limit.
#include "platform/persist/PlainFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "persist/ScratchFolder.h"
#include "platform/core/ContentError.h"
#include "platform/persist/FolderLock.h"

namespace {

// One kind of name to refuse: make creates it at the given path, and kind is the wording the error
// must carry in parentheses.
struct Special {
  const char* name;
  std::function<void(const std::string&)> make;
  const char* kind;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Special.
void PrintTo(const Special& s, std::ostream* os) { *os << s.name; }

struct Operation {
  const char* name;
  std::function<void(const std::string&)> run;
};

// Every entry runs against every kind of special file, so an operation added here is covered for
// all of them. ReadNamed is the one that is given a display name, which its errors show in place
// of the path.
const Operation kOperations[] = {
    {"Read", [](const std::string& p) { PlainFile::Read(p, 1024); }},
    {"ReadNamed", [](const std::string& p) { PlainFile::ReadNamed(p, "x.json", 1024); }},
    {"Append", [](const std::string& p) { PlainFile::Append(p, "line\n"); }},
    {"Replace", [](const std::string& p) { PlainFile::Replace(p, "text"); }},
    {"CheckWritable", [](const std::string& p) { PlainFile::CheckWritable(p); }},
};

class PlainFileSpecialTest : public ::testing::TestWithParam<Special> {
 protected:
  ScratchFolder dir;
};

TEST_P(PlainFileSpecialTest, EveryOperationRefusesItAtOnce) {
  const std::string path = dir / "f";
  GetParam().make(path);
  for (const Operation& op : kOperations) {
    try {
      op.run(path);
      // ADD_FAILURE records the failure and lets the loop go on to the remaining operations, where
      // FAIL would leave the test.
      ADD_FAILURE() << op.name << " accepted it";
    } catch (const ContentError& e) {
      const std::string what = e.what();
      // The message has to fit on one line, whichever operation raised it.
      EXPECT_EQ(what.find('\n'), std::string::npos) << op.name << ": " << what;
      if (std::string(op.name) == "ReadNamed") {
        // rfind with position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(what.rfind("x.json: ", 0), 0u) << what;
      } else {
        EXPECT_NE(what.find(path), std::string::npos) << op.name << ": " << what;
        EXPECT_NE(what.find(std::string("not a regular file (") + GetParam().kind + ")"),
                  std::string::npos)
            << op.name << ": " << what;
      }
    }
  }
}

// The link case expects the kind of its target, a character device, so the check has to follow
// links.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PlainFileSpecialTest,
    ::testing::Values(
        Special{"NamedPipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                "a named pipe"},
        Special{"LinkToADevice",
                [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
                "a character device"},
        Special{"Folder", [](const std::string& p) { std::filesystem::create_directory(p); },
                "a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainFileTest, ReadsUpToItsLimitAndNoFurther) {
  ScratchFolder dir;
  WriteBytes(dir / "f", std::vector<uint8_t>(100, 7));
  // The limit is inclusive: 100 bytes pass with a limit of 100 and are refused with 99.
  EXPECT_EQ(PlainFile::Read(dir / "f", 100).size(), 100u);
  try {
    PlainFile::ReadNamed(dir / "f", "big.json", 99);
    FAIL() << "read past the limit";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()),
              "big.json: 100 bytes, more than the 99 bytes such a file may hold");
  }
}

TEST(PlainFileTest, AppendAddsAndReplaceRewrites) {
  ScratchFolder dir;
  // The folder is empty at this point, so the first Append also has to create the file.
  PlainFile::Append(dir / "log", "a\n");
  PlainFile::Append(dir / "log", "b\n");
  EXPECT_EQ(PlainFile::ReadText(dir / "log", 64), "a\nb\n");
  // The new text is shorter than the four bytes it replaces; without truncation the file would
  // read "c\nb\n".
  PlainFile::Replace(dir / "log", "c");
  EXPECT_EQ(PlainFile::ReadText(dir / "log", 64), "c");
  EXPECT_NO_THROW(PlainFile::CheckWritable(dir / "log"));
  // A file that does not exist yet counts as writable if its folder exists; in the next line the
  // folder is missing too.
  EXPECT_NO_THROW(PlainFile::CheckWritable(dir / "new"));
  EXPECT_THROW(PlainFile::CheckWritable(dir / "missing/new"), ContentError);
}

// One game per data folder: a second lock on it fails at once, the first one's end frees it.
TEST(FolderLockTest, ASecondLockFailsUntilTheFirstEnds) {
  ScratchFolder dir;
  // Nothing creates this folder beforehand; the first lock does, as the final listing shows.
  const std::string folder = dir / "data";
  {
    // The inner block ends this lock's lifetime before the folder is locked again below.
    FolderLock first(folder);
    EXPECT_TRUE(first.Held());
    try {
      // Both locks belong to one process, so the mechanism must conflict within a process as well;
      // POSIX fcntl record locks, owned per process, would let this one through.
      FolderLock second(folder);
      FAIL() << "locked twice";
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()), "the data folder " + folder + " is in use by another game");
    }
  }
  FolderLock again(folder);
  EXPECT_TRUE(again.Held());
  // The lock is still held here, so no lock file may show in the parent folder even while it is in
  // force.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"data"});  // no lock file left behind
}

}  // namespace
