#pragma once
// One of the benchmark's windows (bench/windows/) as a process of its own,
// driven over its standard input and output as bench/windows/windowdriver.h
// says.
#include <QElapsedTimer>
#include <QProcess>

#include <string>

namespace bench {

class WindowProcess {
  public:
    // Starts `program` (a path); the start-up is counted from here.
    explicit WindowProcess(const std::string& program);
    // Tells the window to end and waits until it has.
    ~WindowProcess();
    WindowProcess(const WindowProcess&) = delete;
    WindowProcess& operator=(const WindowProcess&) = delete;

    // Waits for the window's first paint, and returns the milliseconds
    // from the start to its report, and the resident KiB it reported.
    struct Painted {
        double milliseconds = 0;
        double residentKiB = 0;
    };
    Painted WaitPainted();
    // Clicks Print and returns the milliseconds the click took.
    double Print();

  private:
    // The window's next line, after `word` and a blank: throws
    // std::runtime_error when it says anything else.
    QByteArray Expect(const char* word);

    std::string program_;
    QElapsedTimer clock_;
    QProcess process_;
};

} // namespace bench
