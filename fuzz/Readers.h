#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

/// The game's readers of data that comes from outside it, each as one call on any bytes. A reader may refuse the
/// bytes with an error that names where they came from; anything else (a crash, a hang, an error of another form,
/// a result that does not read back as itself) is a fault.
namespace dustline::Fuzz {

struct Reader {
    std::string_view name;  // also the folder of its cases
    void (*read)(std::string_view bytes);
    /// The most that the game takes from outside for it: the fuzzer's inputs go up to that length. 0: the
    /// fuzzer's own choice.
    std::size_t maxBytes = 0;
};

const std::vector<Reader>& Readers();
const Reader* Find(std::string_view name);

/// The name that the readers give their input, which a refusal must mention.
constexpr std::string_view kSource = "fuzzed-input";

/// Each of them needs a started application whose data folder takes files.

}  // namespace dustline::Fuzz
