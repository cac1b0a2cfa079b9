// Runs the tests inside a QApplication, so that widgets, painters and
// printers can be made. The platform comes from QT_QPA_PLATFORM
// (offscreen unless a test says otherwise).
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // CTest lists the tests by running the program without the tests'
    // environment: with no display there, offscreen still lets it start.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tests and the programs they start keep what they cache to
    // themselves: nothing of the user's is read, nothing is left behind.
    QTemporaryDir cache;
    if (cache.isValid())
        qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
