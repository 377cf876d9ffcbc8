#pragma once

#include "platform.h"

namespace platform {

// The system's monotonic clock: unaffected by midnight or by changes of the time of day.
class SteadyClock : public editor::Clock {
  public:
    double now() override;
    void sleepUntil(double deadline) override;
};

} // namespace platform
