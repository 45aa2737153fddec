// The information window under Qt's offscreen platform.
#include "DialogTestSupport.h"
#include "dialog/Message.h"
#include "dialog/MessageTexts.h"
#include "data/ProductConstants.h"
#include "toolkit/Application.h"
#include "toolkit/ShellOpen.h"

#include <QtTest>

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class FormMessageTest : public QObject {
    Q_OBJECT

    std::vector<std::string> opened;

private slots:
    void initTestCase() {
        RunStartupStep();
        SetShellOpenHandler([this](const std::string& address) { opened.push_back(address); });
    }

    void init() { opened.clear(); }
    void cleanup() { CancelModalWatchers(); }

    void textsFontsAndPlaces() {
        SetApplicationTitle("something else");
        TFormMessage window(nullptr);
        QCOMPARE(window.size(), QSize(594, 421));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.windowTitle(), QString("Quillmere"));
        QCOMPARE(ApplicationTitle(), std::string("Quillmere"));
        QCOMPARE(window.font().family(), QString("Arial"));
        QCOMPARE(window.font().pixelSize(), 11);
        QCOMPARE(window.Label1->text(),
                 QString("One moment! Please read this important information."));
        QCOMPARE(window.Label1->font().pixelSize(), 19);
        QCOMPARE(window.Label1->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QVERIFY(window.Label1->alignment() & Qt::AlignHCenter);
        QCOMPARE(window.LabelAds->text(), Text(AdvertText));
        QCOMPARE(window.LabelAds->font().pixelSize(), 12);
        QVERIFY(window.LabelAds->wordWrap());
        QCOMPARE(window.LabelNote->text(), QString::fromStdString(ProductConstants.NoteText));
        QVERIFY(window.LabelNote->text().startsWith(
            "\n\nQuillmere is an absolutely free screensaver."));
        QCOMPARE(window.LabelNote->font().pixelSize(), 9);
        QVERIFY(window.LabelNote->wordWrap());
        for (QLabel* label : {window.Label1, window.LabelAds, window.LabelNote}) {
            QVERIFY(label->autoFillBackground());
            QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::white));
        }
        QCOMPARE(window.Panel1->palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(window.Panel1->frameShadow(), QFrame::Sunken);
        QCOMPARE(window.Edit1->text(), Text(PublisherUrl));
        QVERIFY(window.Edit1->isReadOnly());
        QCOMPARE(window.RxSpeedButton1->text(), QString("Visit Daywick Home Page:"));
        QCOMPARE(window.RxSpeedButton2->text(), QString("Go!"));
        QCOMPARE(window.Button1->text(), QString("OK"));
        for (QToolButton* link : {window.RxSpeedButton1, window.RxSpeedButton2}) {
            QVERIFY(link->autoRaise());
            QCOMPARE(link->focusPolicy(), Qt::NoFocus);
        }
        const std::pair<QWidget*, QRect> places[] = {
            {window.Panel1, {2, 4, 587, 370}},           {window.Label1, {9, 8, 570, 22}},
            {window.LabelAds, {9, 33, 570, 271}},        {window.LabelNote, {9, 308, 570, 57}},
            {window.RxSpeedButton1, {2, 390, 169, 21}},  {window.Edit1, {174, 390, 225, 22}},
            {window.RxSpeedButton2, {402, 390, 33, 21}}, {window.Button1, {514, 389, 75, 21}},
        };
        for (const auto& [control, place] : places)
            QCOMPARE(control->geometry(), place);
    }

    // The advertisement's text keeps off its white label's edges: the label's outer columns and
    // rows stay white where the text is drawn.
    void advertTextKeepsOffTheLabelsEdges() {
        TFormMessage window(nullptr);
        const QImage drawn =
            window.LabelAds->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto whiteColumn = [&](int x) {
            for (int y = 0; y < drawn.height(); ++y)
                if (drawn.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
            return true;
        };
        QVERIFY(!whiteColumn(8)); // the text is there, just inside
        for (int x = 0; x < 3; ++x)
            QVERIFY2(whiteColumn(x), qPrintable(QString("column %1").arg(x)));
    }

    void linksOpenTheAddressOncePerClickAndOkCloses() {
        TFormMessage window(nullptr);
        bool stayedOpen = false;
        QWidget* focused = nullptr;
        const auto acted = WhenModalWindowOpens([&](QWidget*) {
            focused = QApplication::focusWidget();
            QTest::mouseClick(window.RxSpeedButton1, Qt::LeftButton);
            QTest::mouseClick(window.RxSpeedButton2, Qt::LeftButton);
            QTest::mouseClick(window.RxSpeedButton2, Qt::LeftButton);
            stayedOpen = window.isVisible() && window.InModalRun();
            QTest::mouseClick(window.Button1, Qt::LeftButton);
        });
        QCOMPARE(window.ShowModal(), 1);
        QVERIFY(*acted);
        QVERIFY(stayedOpen);
        QCOMPARE(focused, window.Button1);
        QCOMPARE(opened, std::vector<std::string>(3, std::string(PublisherUrl)));
        QVERIFY(!window.isVisible());
    }

    void closeBoxEndsTheRunWithCancel() {
        TFormMessage window(nullptr);
        const auto acted = WhenModalWindowOpens([&](QWidget*) { window.close(); });
        QCOMPARE(window.ShowModal(), 2);
        QVERIFY(*acted);
        QVERIFY(opened.empty());
    }
};

QTEST_MAIN(FormMessageTest)
#include "FormMessageTest.moc"
