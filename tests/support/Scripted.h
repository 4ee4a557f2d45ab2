#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "app/launcher/Script.h"
#include "app/launcher/ScriptRunner.h"

namespace dustline {

/// A fixture that also plays script steps on its engine, as the launcher does: what they print goes to `out`, and
/// why they stopped to `failure`.
template <class Fixture>
class Scripted : public Fixture {
protected:
    bool Play(std::string_view script) {
        ScriptRunner runner(*this->engine, out, false);
        const bool passed = runner.Run(ParseScript(script));
        failure = runner.Failure();
        return passed;
    }

    std::ostringstream out;
    std::string failure;
};

}  // namespace dustline
