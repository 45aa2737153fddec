// The families the start-up warms up name the same fonts the toolkit would draw them with, found
// without its search for a stand-in; on Qt's offscreen platform, which reads the same fontconfig.
#include "toolkit/ui/FontWarmUp.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

using namespace quillmere;

namespace {

// Installed ones, the usual stand-ins' names, a generic name and one no font has.
const std::vector<std::string> WarmedFamilies{
    "Arial",     "Liberation Sans", "Times New Roman", "Courier New",
    "Helvetica", "monospace",       "DejaVu Sans",     "No Such Family Quillmere",
};

// The family of the font the toolkit draws `family` with, at the clock's size.
QString DrawnFamily(const std::string& family) {
    QFont font(QString::fromStdString(family));
    font.setPixelSize(12);
    return QFontInfo(font).family();
}

class FontWarmUpTest : public QObject {
    Q_OBJECT
private slots:
    void aWarmedFamilyNamesTheFontTheToolkitDrawsItWith() {
        for (const std::string& family : WarmedFamilies) {
            const std::string installed = InstalledFontFamily(family);
            QVERIFY2(!installed.empty(), family.c_str());
            QCOMPARE(DrawnFamily(installed), DrawnFamily(family));
            // The toolkit has it under that name: no stand-in is searched for.
            QVERIFY2(QFontDatabase::hasFamily(QString::fromStdString(installed)),
                     installed.c_str());
        }
    }

    void aFamilyInstalledUnderItsOwnNameKeepsIt() {
        QCOMPARE(InstalledFontFamily("Liberation Sans"), std::string("Liberation Sans"));
    }

    void aFamilyNotWarmedStaysAsAsked() {
        QCOMPARE(InstalledFontFamily("Tahoma"), std::string("Tahoma"));
    }
};

} // namespace

int main(int argc, char** argv) {
    StartFontWarmUp(WarmedFamilies); // before the toolkit, as the slideshow's start-up does
    QApplication app(argc, argv);
    FontWarmUpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FontWarmUpTest.moc"
