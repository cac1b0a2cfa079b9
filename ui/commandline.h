#pragma once
// The program's command line: none opens the window; --help and --version
// say what they say; --print and its options print one sheet without the
// window. Read on a QCoreApplication alone, so that none of it needs a display.
#include "ui/printoptions.h"

#include <QString>
#include <QStringList>

namespace ui {

class CommandLine {
  public:
    enum class Action { Print, Exit };

    // Reads the arguments (the program's name first). A refused option or
    // value says which and what is allowed, and exits with 2.
    static CommandLine Read(const QStringList& arguments);

    Action action = Action::Exit;
    int exitCode = 0;
    QString out; // for standard output
    QString err; // for standard error
    PrintOptions options;
};

} // namespace ui
