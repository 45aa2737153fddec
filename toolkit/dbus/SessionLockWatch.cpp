/*
 * Asks the session's locker over D-Bus whether the lock is up and passes each change of the answer
 * to one callback. A signal from the locker, a new owner of its bus name and a repeating timer all
 * lead to the same question, Ask; the reply is read by Locked and goes through Report, which drops
 * repeats. These paths share a question counter and the last reported state, so that an overtaken
 * reply cannot undo a newer one.
 */
#include "toolkit/dbus/SessionLockWatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QObject>
#include <QTimer>

namespace quillmere {

namespace {

class LockerFollower final : public QObject, public SessionLockWatch {
    Q_OBJECT

public:
    LockerFollower(const SessionLockerAddress& address, std::function<void(bool)> changed)
        : locker_(address.locker), hinted_(address.systemBus),
          bus_(hinted_ ? QDBusConnection::systemBus() : QDBusConnection::sessionBus()),
          service_(QString::fromStdString(address.service)),
          path_(QString::fromStdString(address.path)),
          interface_(QString::fromStdString(address.interface)), changed_(std::move(changed)),
          owner_(service_, bus_, QDBusServiceWatcher::WatchForOwnerChange) {
        // logind says a new hint through the standard property signal; the lock screens through
        // their own.
        if (hinted_)
            bus_.connect(service_, path_, QStringLiteral("org.freedesktop.DBus.Properties"),
                         QStringLiteral("PropertiesChanged"), this, SLOT(LockerSignalled()));
        else
            bus_.connect(service_, path_, interface_, QStringLiteral("ActiveChanged"), this,
                         SLOT(LockerSignalled()));
        QObject::connect(&owner_, &QDBusServiceWatcher::serviceOwnerChanged, this,
                         [this](const QString&, const QString&, const QString& owner) {
                             // A new owner may have replaced another or just started, so its state
                             // is asked for, not assumed.
                             if (!owner.isEmpty())
                                 return Ask();
                             ++questions_; // an answer still on its way is the old owner's
                             Report(false);
                         });
        poll_.setInterval(SessionLockPollMs);
        QObject::connect(&poll_, &QTimer::timeout, this, [this] { Ask(); });
        poll_.start();
        // The answer arrives through the event loop, so the callback does not run inside this
        // constructor.
        Ask();
    }

    SessionLocker Locker() const override { return locker_; }

private slots:
    // The signal's own value is not needed: the answer to the question says the same, and a
    // signal of the wrong type then counts as nothing.
    void LockerSignalled() { Ask(); }

private:
    void Ask() {
        QDBusMessage call;
        if (hinted_) {
            call = QDBusMessage::createMethodCall(service_, path_,
                                                  QStringLiteral("org.freedesktop.DBus.Properties"),
                                                  QStringLiteral("Get"));
            call << interface_ << QStringLiteral("LockedHint");
        } else {
            call = QDBusMessage::createMethodCall(service_, path_, interface_,
                                                  QStringLiteral("GetActive"));
        }
        // As a child of this object, the watcher of a question still open goes when the follower
        // is destroyed.
        auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call, LockCallMs), this);
        // If question 4 is asked before 3 is answered, questions_ is 4 and the reply to 3 is
        // dropped.
        const unsigned question = ++questions_;
        QObject::connect(pending, &QDBusPendingCallWatcher::finished, this,
                         [this, question](QDBusPendingCallWatcher* answered) {
                             // Deleted later, not here, because the watcher is still emitting this
                             // signal.
                             answered->deleteLater();
                             // An older question answered late says nothing new.
                             if (question == questions_)
                                 Report(Locked(answered->reply()));
                         });
    }

    static bool Locked(const QDBusMessage& reply) {
        // A call that fails or times out yields an error message, not a reply, and so ends here as
        // not locked.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
            return false;
        QVariant answer = reply.arguments().at(0);
        // The property Get wraps its value in a D-Bus variant, while GetActive gives a bare
        // boolean; unwrapping lets one check serve both.
        if (answer.canConvert<QDBusVariant>())
            answer = answer.value<QDBusVariant>().variant();
        // The type is checked first because toBool would also turn a non-zero number into true.
        return answer.typeId() == QMetaType::Bool && answer.toBool();
    }

    void Report(bool locked) {
        if (locked == locked_)
            return;
        // Stored before the call, so that a report made from within the callback is compared with
        // the new state.
        locked_ = locked;
        changed_(locked);
    }

    // Members are initialized in this order: hinted_ must precede bus_, which it selects, and
    // service_ and bus_ must precede owner_.
    SessionLocker locker_;
    bool hinted_; // logind: its session's LockedHint rather than a lock screen's GetActive
    QDBusConnection bus_;
    QString service_, path_, interface_;
    std::function<void(bool)> changed_;
    QDBusServiceWatcher owner_;
    QTimer poll_;
    unsigned questions_ = 0;
    bool locked_ = false;
};

} // namespace

std::unique_ptr<SessionLockWatch> WatchSessionLock(std::function<void(bool locked)> changed) {
    const SessionLockerAddress address = FindSessionLocker();
    if (address.locker == SessionLocker::None)
        return nullptr;
    return std::make_unique<LockerFollower>(address, std::move(changed));
}

} // namespace quillmere

#include "SessionLockWatch.moc"
