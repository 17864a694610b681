#pragma once

#include <map>
#include <string>

#include "Platform/Foundation/Object.h"

// A request for a URL as a web view loads it: the address, method, header fields and body.
// An Object, so it travels in parameter dictionaries, and a value that copies.
class URLRequest : public Object {
public:
    URLRequest() = default;
    explicit URLRequest(std::string url) : url(std::move(url)) {}
    URLRequest(const URLRequest& other)
        : Object(),
          url(other.url),
          httpMethod(other.httpMethod),
          headerFields(other.headerFields),
          httpBody(other.httpBody),
          timeoutInterval(other.timeoutInterval) {}
    URLRequest& operator=(const URLRequest& other) {
        url = other.url;
        httpMethod = other.httpMethod;
        headerFields = other.headerFields;
        httpBody = other.httpBody;
        timeoutInterval = other.timeoutInterval;
        return *this;
    }

    std::string url;
    std::string httpMethod = "GET";
    std::map<std::string, std::string> headerFields;
    std::string httpBody;
    double timeoutInterval = 60;

    // The part before the first ':', lower-cased ("https", "tel", "file").
    std::string scheme() const;

    std::string className() const override { return "NSURLRequest"; }
};
