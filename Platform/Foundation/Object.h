#pragma once

#include <memory>
#include <string>

// Common base of everything handed around dynamically (models, view models, screens).
// Owned by std::shared_ptr; className() gives the name the original design uses for the class.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    virtual std::string className() const { return "NSObject"; }
};

using ObjectPtr = std::shared_ptr<Object>;
