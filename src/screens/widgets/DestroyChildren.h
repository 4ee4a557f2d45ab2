#pragma once

namespace dustline {

class Transform;

/// Destroys every child of `parent` at once. It goes by a list taken first, so it also ends while `parent` is being
/// destroyed itself, when its children are still listed under it but no longer reachable.
void DestroyChildrenNow(Transform& parent);

}  // namespace dustline
