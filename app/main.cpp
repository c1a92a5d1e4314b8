#include <cstdio>

int main() {
  std::puts("cakeparty: the window backend is not built yet; run with --headless --script FILE");
  return 2;
}
