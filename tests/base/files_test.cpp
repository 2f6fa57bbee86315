/*
 * Checks whole-file reads and writes and path helpers against a real temporary folder, where a
 * refused operation has to show in the result and leave earlier contents alone.
 */
#include "base/files.h"

#include <gtest/gtest.h>

#include "base/paths.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

TEST(Files, AFailedWriteLeavesTheOldFileAndNothingElse) {
    TempFolder folder;
    const fs::path path = folder / "结果.bin";
    // The length is given because the text holds a zero byte, at which a bare literal would end.
    ASSERT_TRUE(WriteWholeFile(path, std::string("o\0ld", 4)));
    {
        FileSizeLimit full(100);
        EXPECT_FALSE(WriteWholeFile(path, std::string(200, 'x')));
    }
    EXPECT_EQ(ReadWholeFile(path), std::string("o\0ld", 4));
    // The one entry is the old file; a half-written helper file left behind would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);

    EXPECT_FALSE(WriteWholeFile(folder / "missing/file", "x"));
    EXPECT_FALSE(WriteWholeFile(folder.Path(), "x"));
    EXPECT_FALSE(ReadWholeFile(folder.Path()));
}

TEST(Paths, CreatesMissingParentsButNotThroughAFile) {
    TempFolder folder;
    EXPECT_TRUE(CreateDirectoryPath(folder / "用户/Video/"));
    EXPECT_TRUE(IsDirectory(folder / "用户/Video"));
    ASSERT_TRUE(WriteWholeFile(folder / "file", ""));
    EXPECT_FALSE(IsDirectory(folder / "file"));
    EXPECT_FALSE(CreateDirectoryPath(folder / "file/below"));
}

TEST(Paths, AFileNameCannotLeaveItsFolder) {
    EXPECT_EQ(ToFileName("../a\\b:实验?\n"), ".._a_b_实验__");
}
