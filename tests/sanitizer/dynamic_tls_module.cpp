// A library with a thread-local variable, loaded with dlopen(): each thread's
// copy lives in a block that glibc allocates on the thread's first use.
thread_local int counter = 0;

extern "C" int* ThreadCounter() {
  ++counter;
  return &counter;
}
