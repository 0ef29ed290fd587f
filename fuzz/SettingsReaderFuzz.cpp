// Feeds arbitrary bytes to both settings decoders; see SettingsProperty.h for what must hold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "fuzz/SettingsProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken = settings_fuzz::SettingsPropertyViolation({data, size});
  if (!broken.empty()) {
    std::fprintf(stderr, "settings property broken: %s\n", broken.c_str());
    __builtin_trap();
  }
  return 0;
}
