#pragma once
// Sizes without a mouse: Up and Down on a read-only size edit step the
// up-down beside it, exactly as the up-down's own keys and arrows do. The
// up-down itself stays out of the tab order.
#include <QObject>

class QLineEdit;
class TUpDown;

class UpDownKeys : public QObject {
  public:
    // Installs itself on edit; lives as long as edit.
    UpDownKeys(QLineEdit* edit, TUpDown* upDown);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TUpDown* upDown_;
};
