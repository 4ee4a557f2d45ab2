/*
 * Feeds each kept case file to the reader whose folder it lies in. An exception that escapes a
 * reader fails the test with the file's path, and the run goes on to the next case.
 */
#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "engine/core/Files.h"
#include "fuzz/Readers.h"
#include "support/SmallApplication.h"

namespace dustline {
namespace {

/// Each reader's cases, kept where the fuzzer found a fault or as its seeds, under cases/READER/.
std::string CasesOf(std::string_view reader) {
    return std::string(DUSTLINE_SOURCE_FOLDER) + "/tests/endurance/cases/" + std::string(reader);
}

TEST(EnduranceReaders, EveryKeptCaseIsReadOrRefusedCleanly) {
    SmallApplication app;
    app.Start();
    Files::CreateFolders(app.options.dataFolder);
    int cases = 0;
    for (const Fuzz::Reader& reader : Fuzz::Readers()) {
        const std::vector<std::string> names = Files::List(CasesOf(reader.name));
        // With an empty list the loop below would pass without reading anything, so a reader
        // without cases counts as a failure.
        EXPECT_FALSE(names.empty()) << "no cases for the " << reader.name << " reader";
        for (const std::string& name : names) {
            const std::string path = CasesOf(reader.name) + "/" + name;
            try {
                reader.read(Files::Read(path));
            } catch (const std::exception& fault) {
                ADD_FAILURE() << path << ": " << fault.what();
            }
            ++cases;
        }
    }
    RecordProperty("Cases", cases);
}

}  // namespace
}  // namespace dustline
