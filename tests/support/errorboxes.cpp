/*
 * Records message boxes as they show and closes them again. The filter sits on the application
 * object, so it sees events meant for other objects, and it works in two steps: the show event
 * stores what is known at once, and a queued call then adds the position and dismisses the box.
 */
#include "tests/support/errorboxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>

namespace testing_support {

ErrorBoxes::ErrorBoxes() {
    // The application object must exist before an ErrorBoxes is made.
    qApp->installEventFilter(this);
}

ErrorBoxes::~ErrorBoxes() {
    qApp->removeEventFilter(this);
}

std::vector<QString> ErrorBoxes::texts() const {
    std::vector<QString> result;
    for (const SeenBox& box : seen_)
        result.push_back(box.text);
    return result;
}

bool ErrorBoxes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            seen_.push_back(SeenBox{box->windowTitle(),
                                    box->text(),
                                    box->icon(),
                                    box->standardButtons(),
                                    box->isModal(),
                                    {},
                                    {}});
            // Pressed once the box's own loop runs, as a user would; by then
            // it stands where it is shown.
            QPointer<QMessageBox> guard(box);
            // An index and not a reference, because a later push_back may move the elements.
            const std::size_t index = seen_.size() - 1;
            QMetaObject::invokeMethod(
                this,
                [this, guard, index] {
                    // The box may be destroyed before the queued call runs.
                    if (!guard)
                        return;
                    seen_[index].frame = guard->frameGeometry();
                    seen_[index].screen = guard->screen()->availableGeometry();
                    QAbstractButton* ok = guard->button(QMessageBox::Ok);
                    if (!ok)
                        ok = guard->escapeButton();
                    if (ok)
                        ok->click();
                    else
                        guard->reject();
                },
                Qt::QueuedConnection);
        }
    }
    // The base class does not hold the event back, so the box really shows.
    return QObject::eventFilter(watched, event);
}

} // namespace testing_support
