/*
 * Reduces the policy agent's state to one held flag and calls back only when that flag flips. A
 * signal from the agent, or a new owner of its name, leads to a fresh asynchronous HasInhibition
 * question whose answer ends in Report; when the name loses its owner, false is reported without
 * asking. The pieces rely on a running event loop, since signals, owner changes and answers all
 * arrive through it.
 */
#include "toolkit/dbus/PolicyAgentInhibits.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QObject>

namespace quillmere {

namespace {

const QString AgentService = QStringLiteral("org.kde.Solid.PowerManagement.PolicyAgent");
const QString AgentPath = QStringLiteral("/org/kde/Solid/PowerManagement/PolicyAgent");
// PowerDevil's PolicyAgent::RequiredPolicy bit that screen-saver inhibits carry (besides
// InterruptSession, which a download that keeps the machine awake takes too).
constexpr uint ChangeScreenSettings = 4;
constexpr int AnswerBoundMs = 2000;

class AgentWatch final : public QObject, public PolicyAgentInhibits {
    Q_OBJECT

public:
    explicit AgentWatch(std::function<void(bool)> changed)
        : changed_(std::move(changed)), owner_(AgentService, QDBusConnection::sessionBus(),
                                               QDBusServiceWatcher::WatchForOwnerChange) {
        QDBusConnection::sessionBus().connect(AgentService, AgentPath, AgentService,
                                              QStringLiteral("InhibitionsChanged"), this,
                                              SLOT(InhibitionsChanged()));
        QObject::connect(&owner_, &QDBusServiceWatcher::serviceOwnerChanged, this,
                         [this](const QString&, const QString&, const QString& owner) {
                             if (owner.isEmpty())
                                 Report(false);
                             else
                                 Ask();
                         });
        // Asked last, with both subscriptions in place, so that a change after this first answer
        // leads to another question.
        Ask();
    }

private slots:
    // The signal's arguments (added and removed inhibitions) are not needed: the agent's own
    // answer also weighs its delay and every inhibition's kind.
    void InhibitionsChanged() { Ask(); }

private:
    void Ask() {
        QDBusMessage call = QDBusMessage::createMethodCall(AgentService, AgentPath, AgentService,
                                                           QStringLiteral("HasInhibition"));
        call.setArguments({QVariant::fromValue(ChangeScreenSettings)});
        // Being a child of this object, a question still open when the watch is destroyed goes
        // with it.
        auto* pending = new QDBusPendingCallWatcher(
            QDBusConnection::sessionBus().asyncCall(call, AnswerBoundMs), this);
        // Two signals in quick succession make questions 1 and 2; questions_ is then 2, so answer
        // 1 is dropped and only answer 2 reaches Report.
        const unsigned question = ++questions_;
        QObject::connect(pending, &QDBusPendingCallWatcher::finished, this,
                         [this, question](QDBusPendingCallWatcher* answered) {
                             answered->deleteLater();
                             // An older question answered late says nothing new.
                             if (question != questions_)
                                 return;
                             const QDBusPendingReply<bool> reply = *answered;
                             // A timeout, an error or a reply of another type makes the reply
                             // invalid, which counts as not held.
                             Report(reply.isValid() && reply.value());
                         });
    }

    void Report(bool held) {
        // held_ starts as false, so a first answer of false causes no callback.
        if (held == held_)
            return;
        held_ = held;
        changed_(held);
    }

    std::function<void(bool)> changed_;
    QDBusServiceWatcher owner_;
    unsigned questions_ = 0;
    bool held_ = false;
};

} // namespace

std::unique_ptr<PolicyAgentInhibits> WatchPolicyAgentInhibits(std::function<void(bool)> changed) {
    if (!QDBusConnection::sessionBus().isConnected())
        return nullptr;
    return std::make_unique<AgentWatch>(std::move(changed));
}

} // namespace quillmere

#include "PolicyAgentInhibits.moc"
