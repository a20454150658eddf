// orvane-render: renders a scene file through the simulated host to PNG files.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "options.h"
#include "render_job.h"

int main(int argc, char** argv) {
#ifndef _WIN32
    // A pipe whose reader left fails the write with EPIPE, which the run reports ("cannot write: Broken pipe") and
    // ends with 1, instead of the signal ending the process without a word.
    std::signal(SIGPIPE, SIG_IGN);
    // Past the file size limit (ulimit -f), likewise: the write fails with EFBIG ("File too large") and the
    // temporary file is removed, instead of the signal ending the process and leaving it.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    Render::Options options;
    try {
        options = Render::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Render::UsageError& e) {
        std::cerr << "orvane-render: " << e.what() << '\n' << Render::kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << Render::kUsage;
        return 0;
    }
    // Stopped, the process ends as soon as it has said so: the system takes back its memory at once.
    const auto endNow = [](int code) {
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(code);
    };
    return Render::runRender(options, ORVANE_DEFAULT_PLUGIN, std::cout, std::cerr, endNow);
}
