#pragma once

namespace dustline {

/// Sent on the main context's dispatcher: every one-button panel that is open closes.
enum class AlertPanelEvent { Close };

/// Sent on the main context's dispatcher with the quality level (`std::int16_t`) that has just been set.
enum class QualitySelectorEvent { Update };

}  // namespace dustline
