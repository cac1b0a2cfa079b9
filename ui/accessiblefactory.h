#pragma once
// Qt's accessibility asks each installed factory for the interface of every
// object it meets, under each name of the object's class and its bases in
// turn. These give a widget class of the program an interface of its own.
#include <QAccessible>
#include <QString>

namespace ui {

// Answers for objects of Widget's own class with an Accessible made on them.
template <class Widget, class Accessible>
QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(Widget::staticMetaObject.className()))
        if (auto* widget = qobject_cast<Widget*>(object))
            return new Accessible(widget);
    return nullptr;
}

// Installs that factory once, before the first of those widgets is asked for.
template <class Widget, class Accessible> void InstallAccessibleFactory() {
    static const bool installed =
        (QAccessible::installFactory(&AccessibleFactory<Widget, Accessible>), true);
    (void)installed;
}

} // namespace ui
