#pragma once
// Starts the program's window and the bare one, each as a process of its
// own, on a private CUPS with one printer, and compares what their first
// paint reports.
#include <functional>
#include <string>

namespace bench {

struct WindowStart {
    double milliseconds = 0; // from the exec to the first paint flushed
    double residentMiB = 0;  // the window process's resident set then
};

// Runs `program` (a path), which must print "painted <KiB>" and end; throws
// std::runtime_error when it does not.
WindowStart StartWindow(const std::string& program);

// Starts the private CUPS, then for each round the program's window and the
// bare one, one after the other, and prints the ratio of `measure` of both.
void CompareWindowStarts(int argc, char** argv, const std::string& name, const std::string& unit,
                         const std::function<double(const WindowStart&)>& measure);

} // namespace bench
