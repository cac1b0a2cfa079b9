#include "ui/layoutcontrols.h"

#include <QEvent>
#include <QGroupBox>
#include <QPrintDialog>

namespace {

// Qt's names for the controls, in its page set-up.
const char* const kLayoutControls[] = {"pagesPerSheetCombo", "pagesPerSheetLayoutCombo",
                                       "topMargin",          "leftMargin",
                                       "rightMargin",        "bottomMargin"};

// A control goes with its group box, label and all, where it has one.
void HideIn(QWidget& properties) {
    for (const char* name : kLayoutControls)
        for (QWidget* control : properties.findChildren<QWidget*>(QLatin1String(name))) {
            QWidget* group = control;
            while (group && group != &properties && !qobject_cast<QGroupBox*>(group))
                group = group->parentWidget();
            (group && group != &properties ? group : control)->hide();
        }
}

// Qt makes the Properties only when they are first asked for, and anew
// after another printer is picked; each is polished, whole, just before it
// first shows, and its parent, the print dialog, is told.
class PropertiesWatch : public QObject {
  public:
    explicit PropertiesWatch(QPrintDialog& dialog) : QObject(&dialog) {
        dialog.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished)
            if (auto* child = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child()))
                HideIn(*child);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void HideLayoutControls(QPrintDialog& dialog) {
    new PropertiesWatch(dialog);
}
