#pragma once
// Runs a piece of work once, right after the window's first paint is on the
// screen: work that the first sight of the window need not wait for.
#include <QObject>

#include <functional>

class QWidget;

class AfterFirstPaint : public QObject {
  public:
    // Owned by window: the work goes with it if the window goes first.
    AfterFirstPaint(QWidget& window, std::function<void()> work);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> work_;
};
