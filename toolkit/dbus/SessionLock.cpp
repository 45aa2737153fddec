/*
 * Finds what can lock this session, asks it to lock and waits until the lock is up or the time has
 * run out. FindSessionLocker makes blocking, bounded bus calls in a fixed order of preference and
 * yields an address, which SessionLockAvailable turns into text and LockSession hands to a
 * LockRequest. From there on all is asynchronous: the reply to Lock, a repeated question about the
 * state, a signal where the locker is on the session bus, and a deadline compete, and the first to
 * settle the matter goes through Finish, which reports once and lets the object delete itself.
 */
#include "toolkit/dbus/SessionLock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTimer>
#include <memory>
#include <unistd.h>

namespace quillmere {

namespace {

// How often a locker that has been asked is asked again whether its lock is up, beside its signal.
constexpr int LockPollMs = 100;

// A locker's address in Qt's own types, with the connection that reaches it. QDBusConnection is a
// handle to a shared connection, so copying this struct opens no new one.
struct LockerBus {
    QDBusConnection bus;
    QString service, path, interface;
};

QDBusMessage Method(const LockerBus& where, const QString& method) {
    return QDBusMessage::createMethodCall(where.service, where.path, where.interface, method);
}

// One bounded question to the bus itself about `name`.
QDBusMessage AskBus(const QDBusConnection& bus, const QString& method, const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), method);
    call << name;
    // Blocks the calling thread for at most LockCallMs. A timeout comes back as an error message,
    // which the callers tell apart by the reply's type.
    return bus.call(call, QDBus::Block, LockCallMs);
}

bool NameOwned(const QDBusConnection& bus, const QString& name) {
    if (!bus.isConnected())
        return false;
    const QDBusMessage reply = AskBus(bus, QStringLiteral("NameHasOwner"), name);
    // The signature is checked before the argument is read: at(0) on a reply without arguments
    // would be out of range.
    return reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("b") &&
           reply.arguments().at(0).toBool();
}

// Whether `name` has an owner other than this process's own connection.
bool OwnedByAnother(const QDBusConnection& bus, const QString& name) {
    if (!bus.isConnected())
        return false;
    const QDBusMessage reply = AskBus(bus, QStringLiteral("GetNameOwner"), name);
    // The bus answers with the owner's unique name. If that equals baseService(), this process
    // holds the name itself and the result is false; a name without an owner gives an error reply
    // and so false too.
    return reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("s") &&
           reply.arguments().at(0).toString() != bus.baseService();
}

// logind's object for this program's session: the one $XDG_SESSION_ID names, else the session
// of this process. Empty when logind does not answer.
QString LogindSessionPath() {
    const QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return {};
    const QString service = QStringLiteral("org.freedesktop.login1");
    const QString manager = QStringLiteral("org.freedesktop.login1.Manager");
    const QByteArray id = qgetenv("XDG_SESSION_ID");
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/freedesktop/login1"), manager,
        id.isEmpty() ? QStringLiteral("GetSessionByPID") : QStringLiteral("GetSession"));
    // The two methods take different argument types: GetSessionByPID an unsigned 32-bit number,
    // hence the cast from the signed pid, and GetSession a string. Without the cast the call would
    // carry a signed integer and not match the method.
    if (id.isEmpty())
        call << static_cast<uint>(::getpid());
    else
        call << QString::fromLocal8Bit(id);
    const QDBusMessage reply = bus.call(call, QDBus::Block, LockCallMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("o"))
        return {};
    return reply.arguments().at(0).value<QDBusObjectPath>().path();
}

LockerBus BusOf(const SessionLockerAddress& address) {
    return {address.systemBus ? QDBusConnection::systemBus() : QDBusConnection::sessionBus(),
            QString::fromStdString(address.service), QString::fromStdString(address.path),
            QString::fromStdString(address.interface)};
}

// One lock request: the lock call, then the question whether the lock is up every LockPollMs
// until it is or LockWaitMs have passed.
class LockRequest : public QObject {
    Q_OBJECT
public:
    // `hinted` selects how the state is learned: true reads the LockedHint property by polling
    // alone, false calls GetActive and listens to ActiveChanged as well. The request is a child of
    // `context`, so if that is destroyed first, the timers and pending calls go too and `done` is
    // not called.
    LockRequest(QObject* context, LockerBus where, bool hinted, std::function<void(bool)> done)
        : QObject(context), where_(std::move(where)), hinted_(hinted), done_(std::move(done)) {
        // Precise: a coarse timer may fire up to 5 % early, before the locker had its whole time.
        QTimer::singleShot(LockWaitMs, Qt::PreciseTimer, this, [this] { Finish(false); });
        poll_.setInterval(LockPollMs);
        connect(&poll_, &QTimer::timeout, this, [this] { AskActive(); });
        if (!hinted_)
            where_.bus.connect(where_.service, where_.path, where_.interface,
                               QStringLiteral("ActiveChanged"), this, SLOT(ActiveChanged(bool)));
        // GNOME answers Lock only once its lock screen is up: the answer may take the whole
        // wait, and only a refusal ends the request early.
        Await(where_.bus.asyncCall(Method(where_, QStringLiteral("Lock")), LockWaitMs),
              [this](const QDBusMessage& reply) {
                  // NoReply only means that the locker has not answered in time, so it is not
                  // taken as a refusal and the state is asked once more. Other errors, such as an
                  // unknown method, end the request with false.
                  if (reply.type() == QDBusMessage::ErrorMessage &&
                      reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.NoReply"))
                      return Finish(false);
                  AskActive();
              });
        // Polling does not wait for the answer to Lock. The first question goes out after about
        // 100 ms, and at most some 20 ticks fit into the 2000 ms.
        poll_.start();
    }

public slots:
    void ActiveChanged(bool active) {
        if (active)
            Finish(true);
    }

private:
    void Await(const QDBusPendingCall& call, std::function<void(const QDBusMessage&)> then) {
        auto* watcher = new QDBusPendingCallWatcher(call, this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [watcher, then = std::move(then)] {
                    // Deletion is deferred because this lambda belongs to a connection of the
                    // watcher, and the reply is still read from it on the next line.
                    watcher->deleteLater();
                    then(watcher->reply());
                });
    }

    // GNOME's and KDE's GetActive; logind's LockedHint, which the desktop's locker sets.
    void AskActive() {
        // Keeps one question open at a time. A question may take 300 ms while ticks come every 100
        // ms, so ticks that find one open are skipped and slow answers do not pile up.
        if (asking_)
            return;
        asking_ = true;
        QDBusMessage call = Method(where_, QStringLiteral("GetActive"));
        if (hinted_) {
            call = QDBusMessage::createMethodCall(where_.service, where_.path,
                                                  QStringLiteral("org.freedesktop.DBus.Properties"),
                                                  QStringLiteral("Get"));
            call << where_.interface << QStringLiteral("LockedHint");
        }
        Await(where_.bus.asyncCall(call, LockCallMs), [this](const QDBusMessage& reply) {
            asking_ = false;
            // An error or an odd answer here does not end the request: asking_ is already cleared,
            // so the next tick asks again until the deadline.
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
                return;
            QVariant answer = reply.arguments().at(0);
            // Properties.Get wraps its value in a variant while GetActive returns a plain bool;
            // after unwrapping, both take the same check.
            if (answer.canConvert<QDBusVariant>())
                answer = answer.value<QDBusVariant>().variant();
            // The type is checked as well because toBool() would also turn numbers and strings
            // into true.
            if (answer.typeId() == QMetaType::Bool && answer.toBool())
                Finish(true);
        });
    }

    void Finish(bool locked) {
        // Several sources can report before the deferred deletion takes effect, for instance
        // ActiveChanged and then the answer to an open question; only the first one counts.
        if (finished_)
            return;
        finished_ = true;
        poll_.stop();
        // `done` may end the context, and this request with it.
        const auto done = std::move(done_);
        deleteLater();
        done(locked);
    }

    LockerBus where_;
    bool hinted_;
    std::function<void(bool)> done_;
    QTimer poll_;
    bool asking_ = false;
    bool finished_ = false;
};

} // namespace

// The first match wins: GNOME, then KDE, then logind. At worst four blocking calls are made, one
// for GNOME, two for KDE and one to logind, so about 1200 ms at 300 ms each. An address with
// locker None and empty strings means that nothing was found.
SessionLockerAddress FindSessionLocker() {
    const QDBusConnection session = QDBusConnection::sessionBus();
    if (NameOwned(session, QStringLiteral("org.gnome.ScreenSaver")))
        return {SessionLocker::Gnome, false, "org.gnome.ScreenSaver", "/org/gnome/ScreenSaver",
                "org.gnome.ScreenSaver"};
    if (NameOwned(session, QStringLiteral("org.kde.screensaver")) &&
        OwnedByAnother(session, QStringLiteral("org.freedesktop.ScreenSaver")))
        return {SessionLocker::Kde, false, "org.freedesktop.ScreenSaver", "/ScreenSaver",
                "org.freedesktop.ScreenSaver"};
    if (const QString path = LogindSessionPath(); !path.isEmpty())
        return {SessionLocker::Logind, true, "org.freedesktop.login1", path.toStdString(),
                "org.freedesktop.login1.Session"};
    return {};
}

std::string SessionLockerName(SessionLocker locker) {
    switch (locker) {
    case SessionLocker::Gnome:
        return "GNOME's lock screen";
    case SessionLocker::Kde:
        return "KDE's screen locker";
    case SessionLocker::Logind:
        return "logind's lock for this session";
    case SessionLocker::None:
        break;
    }
    return {};
}

SessionLockOffer SessionLockAvailable() {
    const SessionLocker locker = FindSessionLocker().locker;
    switch (locker) {
    case SessionLocker::Gnome:
    case SessionLocker::Kde:
        return {locker, SessionLockerName(locker)};
    case SessionLocker::Logind:
        return {locker, SessionLockerName(locker) +
                            " (a locker such as swayidle or xss-lock must listen to it)"};
    case SessionLocker::None:
        break;
    }
    return {SessionLocker::None,
            "Nothing can lock this session: there is no GNOME or KDE lock screen, and logind knows "
            "no session of this program."};
}

void LockSession(QObject* context, const std::function<void(bool locked)>& done) {
    // Looked up afresh for each request, since a locker may have come or gone since
    // SessionLockAvailable was asked. This part blocks the caller.
    const SessionLockerAddress address = FindSessionLocker();
    if (address.locker != SessionLocker::None) {
        // Not kept here: `context` owns the request, and Finish schedules its deletion.
        new LockRequest(context, BusOf(address), address.systemBus, done);
        return;
    }
    // Failure is also reported from the event loop, so `done` does not run before LockSession has
    // returned, and it is dropped if `context` is gone by then.
    QTimer::singleShot(0, context, [done] { done(false); });
}

} // namespace quillmere

#include "SessionLock.moc"
