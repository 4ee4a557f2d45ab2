#pragma once

#include <string>

namespace dustline {

/// Sent on any context's dispatcher, with a `LoadFailure`, when the start-up, a scene or a car could not be
/// loaded. The cause has been logged by then; the main context shows it with a way out.
enum class LoadFailureEvent { Failed };

struct LoadFailure {
    std::string what;         // what could not be loaded, as the player reads it: "the garage", "the car Truck"
    std::string cause;        // the logged reason, naming the file
    bool offerGarage = true;  // false where there is no garage to go back to, as during the start-up
};

}  // namespace dustline
