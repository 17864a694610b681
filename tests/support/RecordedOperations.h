#pragma once

#include <string>
#include <vector>

#include "demo-school/FakeSchoolServer.h"

// The requests `server` has recorded for the service operation `operation`, in arrival order.
inline std::vector<RecordedRequest> recordedRequestsOf(const FakeSchoolServer& server,
                                                       const std::string& operation) {
    std::vector<RecordedRequest> found;
    for (const auto& request : server.requests())
        if (request.operation() == operation) found.push_back(request);
    return found;
}
