// libFuzzer's entry: DUSTLINE_FUZZ_READER names the reader that every input goes to.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "Readers.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace {

// Set once by LLVMFuzzerInitialize before the first input. It points into the static list behind
// Fuzz::Readers(), so it stays valid until exit.
const dustline::Fuzz::Reader* reader = nullptr;

/// A reader with a size cap gets inputs up to that cap, unless the command line says otherwise: libFuzzer reads its
/// flags after this entry has run.
void AddLengthFlags(int* argc, char*** argv) {
    if (reader->maxBytes == 0) return;
    for (int i = 1; i < *argc; ++i) {
        // A -max_len given by hand wins, and then neither flag is added.
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) return;
    }
    // Static, as is the array below: libFuzzer goes on using these pointers after the function
    // returns. A cap of 1000 gives "-max_len=1000"; -len_control=0 allows that length at once
    // instead of growing towards it.
    static std::vector<std::string> flags = {"-max_len=" + std::to_string(reader->maxBytes), "-len_control=0"};
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    for (std::string& flag : flags) arguments.push_back(flag.data());
    // argv ends in a null that argc does not count, hence the minus one.
    arguments.push_back(nullptr);
    *argc = int(arguments.size()) - 1;
    *argv = arguments.data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    using namespace dustline;
    const char* name = std::getenv("DUSTLINE_FUZZ_READER");
    reader = name ? Fuzz::Find(name) : nullptr;
    if (!reader) {
        std::fprintf(stderr, "DUSTLINE_FUZZ_READER names none of the readers:");
        for (const Fuzz::Reader& each : Fuzz::Readers())
            std::fprintf(stderr, " %.*s", int(each.name.size()), each.name.data());
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    AddLengthFlags(argc, argv);
    // Static, since ReadBundle goes on writing below this folder for every later input.
    static Files::TemporaryFolder folder;
    const std::string content = folder.Path() + "/content";
    Files::CreateFolders(content);
    Files::Replace(content + "/project.json", R"({"productName": "Fuzzed", "version": "1.0.0",
        "packageId": "org.example.fuzzed", "bundleExtension": ".nimbi3d"})");
    LaunchOptions options;
    options.headless = true;
    options.fixedStep = true;
    options.contentFolder = content;
    options.dataFolder = folder.Path() + "/data";
    Files::CreateFolders(options.dataFolder);
    Application::Start(options);
    Log::SetPrintLevel(Log::Level::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        reader->read({reinterpret_cast<const char*>(data), size});
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "%.*s reader: %s\n", int(reader->name.size()), reader->name.data(), fault.what());
        // libFuzzer reports an abort as a crash and keeps the input. Refusals never get here,
        // because Refusable has already swallowed them.
        std::abort();
    }
    return 0;
}
