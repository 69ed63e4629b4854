// The one place that makes the long-lived managers and ties the layers together.
#pragma once

namespace mv {

void CreateManagers();

}  // namespace mv
