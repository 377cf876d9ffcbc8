#pragma once

#include "platform.h"

namespace editor {

// The system's monotonic clock: unaffected by midnight or by changes of the time of day.
class SteadyClock : public Clock {
  public:
    double now() override;
    void sleepUntil(double deadline) override;
};

} // namespace editor
