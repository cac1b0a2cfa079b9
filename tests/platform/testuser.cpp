/*
 * Makes and removes a system account by running the machine's own user tools, turning a tool's
 * failure into an exception that carries its output. The account lives as long as its object.
 */
#include "testuser.h"

#include <QProcess>
#include <QStringList>

#include <unistd.h>

#include <stdexcept>

namespace testing_support {

namespace {

void RunAsRoot(const QString& program, const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The password travels on standard input, not in the arguments, which other processes could
    // list; closing the channel tells the tool that its input has ended.
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() +
                                 " failed: " + process.readAll().toStdString());
}

} // namespace

bool TestUser::CanMake() {
    return geteuid() == 0;
}

// The process's id keeps two test programs' users apart.
TestUser::TestUser()
    : name_("brelloc" + std::to_string(getpid())), password_("Tag-" + std::to_string(getpid())) {
    const QString name = QString::fromStdString(name_);
    RunAsRoot("useradd", {"--no-create-home", "--shell", "/usr/sbin/nologin", name}, {});
    try {
        RunAsRoot("chpasswd", {}, QByteArray::fromStdString(name_ + ":" + password_ + "\n"));
    } catch (...) {
        // A constructor that throws gets no destructor call, so the account already added has to
        // be removed here.
        RunAsRoot("userdel", {name}, {});
        throw;
    }
}

TestUser::~TestUser() {
    try {
        RunAsRoot("userdel", {QString::fromStdString(name_)}, {});
    } catch (const std::exception&) {
        // A user left behind is named after its program; nothing more to do here.
    }
}

} // namespace testing_support
