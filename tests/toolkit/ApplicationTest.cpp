// The application object, forms, timers and the error report, on Qt's offscreen platform.
#include "toolkit/ui/Application.h"
#include "toolkit/ToolkitError.h"
#include "toolkit/ui/AlertBoxes.h"
#include "toolkit/ui/Form.h"
#include "toolkit/ui/RepeatingTimer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <string>
#include <vector>

using namespace quillmere;

namespace {

// Dismisses the next message box that opens and records its title, text and icon.
struct SeenBox {
    // Filled in by the poll timer's callback; the tests wait on seen before they read the other
    // fields.
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool seen = false;
};

void DismissNextMessageBox(SeenBox& seen) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = {box->windowTitle(), box->text(), box->icon(), true};
            box->accept();
            poll->deleteLater();
        }
    });
    poll->start(10);
}

class CountingForm : public Form {
public:
    // closes points at a counter outside the form, for a test that reads the count after the form
    // is deleted; null means no such counter.
    explicit CountingForm(QWidget* owner = nullptr, int* closes = nullptr)
        : Form(owner), closes_(closes) {}
    int formCloseRuns = 0;

protected:
    void FormClose() override {
        ++formCloseRuns;
        if (closes_)
            ++*closes_;
    }

private:
    int* closes_;
};

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void runLoopReturnsAtOnceWithoutAMainWindow() {
        QElapsedTimer clock;
        clock.start();
        RunApplication();
        QVERIFY(clock.elapsed() < 1000);
    }

    void timerWithIntervalZeroOrBelowNeverRuns() {
        // The last value is the smallest 32-bit integer, written as a subtraction because
        // 2147483648 does not fit an int and would give the list mixed types.
        for (std::int32_t interval : {0, -1, -2147483647 - 1}) {
            RepeatingTimer timer;
            int ticks = 0;
            timer.OnTimer = [&ticks] { ++ticks; };
            timer.SetInterval(interval);
            QVERIFY(!timer.IsRunning());
            QTest::qWait(30);
            QCOMPARE(ticks, 0);
            QCOMPARE(timer.Interval(), interval);
        }
        // A positive interval does tick, so the zero counts above are not due to a handler that
        // could not run at all.
        RepeatingTimer timer;
        int ticks = 0;
        timer.OnTimer = [&ticks] { ++ticks; };
        timer.SetInterval(5);
        QTRY_VERIFY(ticks >= 2);
        timer.SetEnabled(false);
        QVERIFY(!timer.IsRunning());
    }

    void handlerErrorsAreReportedAndTheLoopGoesOn() {
        SetApplicationTitle("Quillmere");
        SeenBox box;
        DismissNextMessageBox(box);
        bool laterTimerRan = false;
        const QObject scope; // the timers end with the test, though it fail early
        QTimer::singleShot(0, &scope, [] { throw ToolkitError("JPEG error #53"); });
        QTimer::singleShot(50, &scope, [&laterTimerRan] { laterTimerRan = true; });
        QTRY_VERIFY(box.seen);
        QTRY_VERIFY(laterTimerRan);
        QCOMPARE(box.title, QString("Quillmere"));
        QCOMPARE(box.text, QString("JPEG error #53."));
        QCOMPARE(box.icon, QMessageBox::Critical);
    }

    void modalRunEndsOnCloseRequestAndRunsFormCloseOnce() {
        CountingForm form;
        QTimer::singleShot(10, &form, [&form] {
            form.Close();
            form.Close(); // further requests change nothing
        });
        QCOMPARE(form.ShowModal(), Form::ResultCancel);
        QCOMPARE(form.formCloseRuns, 1);
        QVERIFY(!form.isVisible());

        QTimer::singleShot(10, &form, [&form] { form.SetModalResult(Form::ResultOk); });
        QCOMPARE(form.ShowModal(), Form::ResultOk);
        QCOMPARE(form.formCloseRuns, 2);
    }

    void altF4ClosesAForm() {
        CountingForm form;
        QTimer::singleShot(10, &form,
                           [&form] { QTest::keyClick(&form, Qt::Key_F4, Qt::AltModifier); });
        QCOMPARE(form.ShowModal(), Form::ResultCancel);
        QCOMPARE(form.formCloseRuns, 1);
    }

    void terminationSignalClosesModalThenMainWindow() {
        int mainCloses = 0;
        auto* main = CreateForm<CountingForm>(nullptr, &mainCloses);
        const QPointer<CountingForm> mainAlive(main);
        int modalResult = -1;
        int modalCloses = 0;
        QTimer::singleShot(0, main, [&] {
            CountingForm modal(main);
            QTimer::singleShot(20, &modal, [] { std::raise(SIGTERM); });
            modalResult = modal.ShowModal();
            modalCloses = modal.formCloseRuns;
        });
        QElapsedTimer clock;
        clock.start();
        RunApplication();
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(modalResult, int(Form::ResultCancel));
        QCOMPARE(modalCloses, 1);
        QCOMPARE(mainCloses, 1);
        // The application deleted the main window it ran; a further run has none.
        QVERIFY(mainAlive.isNull());
        clock.restart();
        RunApplication();
        QVERIFY(clock.elapsed() < 1000);
    }

    // A signal while boxes are up (one over another, inside a modal run) closes them first; the
    // code that opened each goes on, and only then do the modal form and the main window close.
    // From then on a box shows nothing. The program's end cannot be taken back: this runs in a
    // process of its own (a test of its own in the CMakeLists).
    void terminationSignalClosesTheBoxesFirst() {
        if (ApplicationTerminationRequested())
            QSKIP("the program's end was asked for already: run alone");
        int mainCloses = 0;
        CreateForm<CountingForm>(nullptr, &mainCloses);
        std::vector<std::string> steps;
        int modalCloses = 0;
        QObject steering; // the timers' calls end with it, before the locals they use
        QTimer::singleShot(0, &steering, [&] {
            CountingForm modal(nullptr);
            QTimer::singleShot(0, &steering, [&] {
                QTimer::singleShot(0, &steering, [&] {
                    QTimer::singleShot(50, &steering, [] { std::raise(SIGTERM); });
                    ShowErrorBox("inner");
                    steps.push_back("inner box returned, main open: " + std::to_string(mainCloses));
                });
                ShowMessageBox("outer");
                steps.push_back("outer box returned, main open: " + std::to_string(mainCloses));
                ShowMessageBox("after the end");
                steps.push_back("no box after the end");
            });
            modal.ShowModal();
            modalCloses = modal.formCloseRuns;
        });
        // Where the signal leaves a box up, the test still ends (and fails on the time).
        QTimer rescue;
        connect(&rescue, &QTimer::timeout, &rescue, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        rescue.start(10000);
        QElapsedTimer clock;
        clock.start();
        RunApplication();
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(steps, (std::vector<std::string>{"inner box returned, main open: 0",
                                                  "outer box returned, main open: 0",
                                                  "no box after the end"}));
        QCOMPARE(modalCloses, 1);
        QCOMPARE(mainCloses, 1);
    }
};

int main(int argc, char** argv) {
    InitializeApplication(argc, argv);
    int status = 0;
    {
        // The termination test raises SIGTERM: Qt Test's crash handler must not take it.
        QStringList arguments = QCoreApplication::arguments();
        arguments << "-nocrashhandler";
        // The inner scope destroys the test object before FinalizeApplication runs.
        ApplicationTest test;
        status = QTest::qExec(&test, arguments);
    }
    FinalizeApplication();
    return status;
}

#include "ApplicationTest.moc"
