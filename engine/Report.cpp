#include "engine/Report.h"

#include <iostream>

namespace engine {

void Report(std::string_view message) {
  std::cerr << kMessagePrefix << message << '\n';
}

}  // namespace engine
