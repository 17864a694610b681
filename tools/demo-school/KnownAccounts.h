#pragma once

#include <mutex>
#include <set>
#include <string>

// The accounts the demo school knows, by user id: its students and those registered while it runs.
// What a person does is kept for these only, so that no made-up id adds to what the school holds.
// Safe from the server's threads.
class KnownAccounts {
public:
    void add(const std::string& userId);
    // Whether `id` names a known account, by its user id or its chat id.
    bool contains(const std::string& id) const;

private:
    mutable std::mutex mutex_;
    std::set<std::string> userIds_;
};
