#pragma once

#include <stdexcept>
#include <string>

namespace testing_support {

// A test helper's precondition: when it does not hold, the helper throws, and the exception
// ends the test that called it. (A failed ASSERT inside a helper only leaves the helper, and
// the test goes on.)
inline void Require(bool holds, const std::string& what) {
  if (!holds) throw std::runtime_error(what);
}

}  // namespace testing_support
