// The leak check at the exit of a sanitizer build has to cope with a
// dlopen()ed library's dynamic TLS block that starts 16 bytes past a page
// boundary. The program meets that by chance in about one start in a hundred
// (Qt's JPEG plugin loads libjpeg, which has one); here it is made to happen.
// The options under test are the ones tools/sanitizer-env.sh exports.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
    return 2;
  }
  void* module = dlopen(argv[1], RTLD_NOW);
  if (module == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  auto* threadCounter = reinterpret_cast<int* (*)()>(dlsym(module, "ThreadCounter"));
  if (threadCounter == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }

  // AddressSanitizer's allocator hands out blocks of one size in address
  // order: stop one block short of 16 bytes past a page, and glibc's TLS block
  // of the same size takes that place.
  constexpr std::uintptr_t kPage = 4096;
  constexpr std::uintptr_t kPastPage = 16;
  std::vector<void*> held;
  held.reserve(std::size_t{1} << 16);
  while (held.size() < held.capacity()) {
    held.push_back(std::malloc(sizeof(int)));
    if (reinterpret_cast<std::uintptr_t>(held.back()) % kPage == kPage - kPastPage) break;
  }
  int* block = threadCounter();
  for (void* p : held) std::free(p);

  if (reinterpret_cast<std::uintptr_t>(block) % kPage != kPastPage) {
    std::printf("skipped: the TLS block is at %p, not 16 bytes past a page\n", static_cast<void*>(block));
    return 77;
  }
  std::printf("the TLS block is at %p, 16 bytes past a page; the leak check at exit follows\n",
              static_cast<void*>(block));
  return 0;
}
