// A call that may wait for ever (a FIFO opened for reading waits for a writer) run so that it
// fails the case at once, not at the test runner's time-out.
#pragma once

#include <functional>

namespace amb::test {

// Runs body in a child process that an alarm ends after a few seconds. True when body ended in
// time without a failed expectation; a body still waiting is a failure that says so.
bool endsInTime(const std::function<void()>& body);

} // namespace amb::test
