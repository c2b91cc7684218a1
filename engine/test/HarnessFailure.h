#pragma once
// Thrown by the test world when a scripted action cannot be done as asked
// (a tap on an inactive button, a press taken by a blocker); the test fails
// with its message.
#include <stdexcept>
#include <string>

namespace eng::test {

class HarnessFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace eng::test
