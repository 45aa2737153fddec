// A locale change seen by the application object reaches the one registered handler, and nothing
// else does; on Qt's offscreen platform.
#include "toolkit/ui/LocaleChange.h"
#include "toolkit/ui/Application.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

using namespace quillmere;

// Sends hand-made events straight to the application object or a widget and counts handler runs.
// sendEvent delivers before it returns, so the counters can be compared at once without an event
// loop. The tests share one registered handler, so each sets its own first and ends by clearing
// it.
class LocaleChangeTest : public QObject {
    Q_OBJECT
private slots:
    void applicationLocaleChangeRunsTheLatestHandlerOnly() {
        int first = 0, second = 0;
        SetLocaleChangeHandler([&first] { ++first; });
        SetLocaleChangeHandler([&second] { ++second; });
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(first, 0);
        QCOMPARE(second, 1);
        // The lambda refers to a local counter; left registered, it would write to a dead variable
        // at a later locale change.
        SetLocaleChangeHandler(nullptr);
    }

    void widgetLocaleChangeAndOtherEventsRunNoHandler() {
        int runs = 0;
        SetLocaleChangeHandler([&runs] { ++runs; });
        QWidget widget;
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(&widget, &change); // a widget's own locale, not the system's
        QEvent other(QEvent::LanguageChange);
        QCoreApplication::sendEvent(qApp, &other);
        QCOMPARE(runs, 0);
        SetLocaleChangeHandler(nullptr);
    }

    // Nothing is compared: returning from both the event and the direct call without a crash is
    // the pass.
    void noHandlerIsHarmless() {
        SetLocaleChangeHandler(nullptr);
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        NotifyLocaleChange();
    }
};

int main(int argc, char** argv) {
    InitializeApplication(argc, argv);
    LocaleChangeTest test;
    // Kept so that the application is finalized before the exit status is returned.
    const int failed = QTest::qExec(&test, argc, argv);
    FinalizeApplication();
    return failed;
}

#include "LocaleChangeTest.moc"
