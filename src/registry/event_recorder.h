#pragma once
// What a device workflow needs of the registry: somewhere to leave its event. The
// window passes one in; without one nothing is recorded.

#include "registry/registry.h"

namespace zel::registry {

class EventRecorder {
public:
    virtual ~EventRecorder() = default;
    // Never fails the caller: problems stay with the recorder (spool, warning).
    virtual void record(Event event) = 0;
};

} // namespace zel::registry
