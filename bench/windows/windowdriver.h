#pragma once
// What the benchmark's windows do once they show, driven by the benchmark
// over their standard input and output, one line each way:
//   on the window's first paint flushed    "painted <resident KiB>"
//   for each "print" read                  Print clicked, then "printed <ms>"
//                                          from the click to its return
//   "quit" (or the input's end)            the window ends
// A message box that shows ends the process at once with "box <text>": a
// benchmark measures prints that succeed, and nobody is there to close it.
#include <QAbstractButton>
#include <QObject>
#include <QSocketNotifier>
#include <QWidget>

#include <functional>

namespace bench {

class WindowDriver : public QObject {
  public:
    // `ready` runs once after the first paint is reported, before the
    // first command is read: what sets the window up for the prints.
    WindowDriver(QWidget& window, QAbstractButton& print, std::function<void()> ready);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Painted();
    void ReadCommands();
    void Print();

    QWidget& window_;
    QAbstractButton& print_;
    std::function<void()> ready_;
    bool painted_ = false;
    QSocketNotifier* commands_ = nullptr;
    QByteArray pending_;
};

} // namespace bench
