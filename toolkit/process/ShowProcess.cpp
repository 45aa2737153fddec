#include "toolkit/process/ShowProcess.h"

#include "toolkit/process/ModulePath.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>

namespace quillmere {

namespace {

constexpr int GraceMilliseconds = 5000;

} // namespace

struct ShowProcess::State {
    std::function<void()> onEnded;
    // One object per show, deleted once it has ended: a watcher that runs for months and
    // hundreds of shows holds no more than one.
    QProcess* process = nullptr;
};

ShowProcess::ShowProcess(std::function<void()> onEnded) : state_(std::make_unique<State>()) {
    state_->onEnded = std::move(onEnded);
}

ShowProcess::~ShowProcess() {
    Stop();
}

bool ShowProcess::Running() const {
    return state_->process != nullptr;
}

void ShowProcess::Start() {
    if (state_->process)
        return;
    auto* process = new QProcess;
    state_->process = process;
    std::string program = ModuleFilePath();
    if (program.empty())
        program = QCoreApplication::applicationFilePath().toStdString();
    process->setProgram(QString::fromStdString(program));
    process->setArguments({QStringLiteral("/s")});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    const auto ended = [this, process] {
        if (state_->process != process)
            return;
        state_->process = nullptr;
        process->deleteLater();
        state_->onEnded();
    };
    QObject::connect(process, &QProcess::finished, ended);
    QObject::connect(process, &QProcess::errorOccurred, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended();
    });
    process->start();
}

void ShowProcess::End() {
    QProcess* process = state_->process;
    if (!process)
        return;
    process->terminate();
    QTimer::singleShot(GraceMilliseconds, process, [process] { process->kill(); });
}

void ShowProcess::Stop() {
    QProcess* process = std::exchange(state_->process, nullptr);
    if (!process)
        return;
    process->disconnect();
    process->terminate();
    if (!process->waitForFinished(GraceMilliseconds)) {
        process->kill();
        process->waitForFinished(GraceMilliseconds);
    }
    delete process;
}

} // namespace quillmere
