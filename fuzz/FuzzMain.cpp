// libFuzzer's entry: DUSTLINE_FUZZ_READER names the reader that every input goes to.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "Readers.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace {

const dustline::Fuzz::Reader* reader = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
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
        std::abort();
    }
    return 0;
}
