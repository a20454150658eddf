// How a signal that ends the run ends it: the run's temporary files removed, then the process ended as the signal
// ends it when not caught. While a file is written in place (EndingsWait lives), the ending waits until that write
// is done, so that the file is left whole, its old bytes or its new ones, whatever ends the run but SIGKILL.
#pragma once

namespace Render {

// Removes the temporary files and ends the process as `signal` does by default (SIGQUIT with its core dump, the
// rest by the signal, as the parent shell or scheduler expects); while an EndingsWait lives, only notes the signal,
// which the last EndingsWait to go then ends the process with. Safe in a signal handler.
void endAsTheSignalDoes(int signal);

// Holds off the signals that end the run while it lives; its end carries out the first that came meanwhile.
class EndingsWait {
public:
    EndingsWait();
    ~EndingsWait();
    EndingsWait(const EndingsWait&) = delete;
    EndingsWait& operator=(const EndingsWait&) = delete;
};

}  // namespace Render
