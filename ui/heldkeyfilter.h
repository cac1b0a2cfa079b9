#pragma once
// One press is one click: a held Return, Enter or Space repeats its key
// events, and a push button clicks on every repeated Return. Installed on a
// button, this filter lets only the first press and the last release through.
#include <QObject>

class HeldKeyFilter : public QObject {
  public:
    explicit HeldKeyFilter(QObject* parent) : QObject(parent) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
