#pragma once

namespace dustline {

/// `Close` is sent on the main context's dispatcher: every one-button panel that is open closes as if answered. `Click`
/// is the answer of a one-button panel, on its own dispatcher.
enum class AlertPanelEvent { Click, Close };

/// Sent on the main context's dispatcher with the quality level (`std::int16_t`) that has just been set.
enum class QualitySelectorEvent { Update };

}  // namespace dustline
