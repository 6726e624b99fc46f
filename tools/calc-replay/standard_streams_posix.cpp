#include "tools/calc-replay/standard_streams.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace orvane::replay {

// POSIX streams carry bytes as they are already; only SIGPIPE is left to do.
void PrepareStandardStreams() { std::signal(SIGPIPE, SIG_IGN); }

// Asked before anything is opened: a closed descriptor 1 would be given to
// the next file the program opens.
bool HasStandardOutput() { return fcntl(STDOUT_FILENO, F_GETFD) != -1; }

bool WriteFoundNoReader() { return errno == EPIPE; }

}  // namespace orvane::replay
