/*
 * Checks the file helpers against a real temporary folder, above all that Replace either swaps in
 * the whole new text or leaves the old file as it was. FullDisk makes writes fail for as long as
 * it lives, so a failed save can be staged. Listing the folder afterwards shows whether a helper
 * left stray files behind.
 */
#include "engine/core/Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/FullDisk.h"

namespace dustline {
namespace {

using testing::HasSubstr;

TEST(Files, ReplaceSwapsTheWholeFile) {
    Files::TemporaryFolder folder;
    std::string path = folder.Path() + "/save.json";
    Files::Replace(path, "first");
    Files::Replace(path, "second, longer");
    EXPECT_EQ(Files::Read(path), "second, longer");
    Files::Append(path, "!");
    EXPECT_EQ(Files::Read(path), "second, longer!");
    // A single name means that neither Replace nor Append left a working file beside the target.
    EXPECT_EQ(Files::List(folder.Path()), std::vector<std::string>{"save.json"});
}

TEST(Files, AFailedReplaceLeavesTheOldFileWhole) {
    Files::TemporaryFolder folder;
    std::string path = folder.Path() + "/save.json";
    Files::Replace(path, "old");
    {
        // The block bounds the full disk: it is gone before the old text is read back below.
        FullDisk full;
        try {
            Files::Replace(path, "a new text that does not fit on the disk");
            // Reports without throwing, so a write that wrongly succeeds does not end up in the
            // handler below.
            ADD_FAILURE() << "the write succeeded";
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), HasSubstr(path));
        }
    }
    EXPECT_EQ(Files::Read(path), "old");
    EXPECT_EQ(Files::List(folder.Path()), std::vector<std::string>{"save.json"});  // no half-written leftovers

    // Replace does not create the folder it writes into; that is left to CreateFolders.
    EXPECT_THROW(Files::Replace(folder.Path() + "/missing/save.json", "x"), Error);
}

TEST(Files, ErrorsNameTheFile) {
    Files::TemporaryFolder folder;
    std::string missing = folder.Path() + "/nothing.txt";
    EXPECT_FALSE(Files::Exists(missing));
    try {
        Files::Read(missing);
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), HasSubstr(missing));
    }
    Files::Replace(missing, "x");
    EXPECT_THROW(Files::CreateFolders(missing + "/below"), Error);  // a file stands in the way
}

TEST(Files, ListsSortedAndTemporaryFoldersGoAway) {
    // Kept outside the block to look for the folder after its owner is gone.
    std::string path;
    {
        Files::TemporaryFolder folder;
        path = folder.Path();
        Files::CreateFolders(path + "/b/c");
        Files::Replace(path + "/a.txt", "");
        Files::Replace(path + "/b/c/d.txt", "");
        // List goes one level deep and gives bare names, so c and d.txt do not appear.
        EXPECT_EQ(Files::List(path), (std::vector<std::string>{"a.txt", "b"}));
    }
    // The folder goes with its object even though it still holds files and folders.
    EXPECT_FALSE(Files::Exists(path));
    // A folder that does not exist lists as empty and raises nothing.
    EXPECT_TRUE(Files::List(path).empty());
}

}  // namespace
}  // namespace dustline
