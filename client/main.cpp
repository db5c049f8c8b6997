#include <cstdio>

int main() {
  std::puts("Tolvarine has no window yet: this build holds the libraries and their tests only.");
  return 0;
}
