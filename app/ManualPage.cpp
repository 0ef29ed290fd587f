// Writes the game's manual page, made from the same help that --help prints.
//   tickrow_manual FILE

#include <fstream>
#include <iostream>

#include "app/Help.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tickrow_manual FILE\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << app::ManualPage(app::kVersion, app::kReleaseDate);
  out.close();
  if (!out) {
    std::cerr << "tickrow_manual: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
