// The program's window icon: the icon theme's, where the theme has one that loads, else the copy
// built into the program (the same drawing as the installed one), on Qt's offscreen platform.
#include "toolkit/ui/ProductIcon.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmere;

namespace {

// An icon theme folder named hicolor whose 48x48 "quillmere" is one flat colour, so that where the
// window icon came from shows in its pixels.
void WriteFlatTheme(const QString& root, QRgb colour, bool withPng) {
    const QString theme = root + QStringLiteral("/hicolor");
    QDir().mkpath(theme + QStringLiteral("/48x48/apps"));
    QDir().mkpath(theme + QStringLiteral("/scalable/apps"));
    QFile index(theme + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps,scalable/apps\n\n"
                "[48x48/apps]\nSize=48\nContext=Applications\nType=Threshold\n\n"
                "[scalable/apps]\nSize=128\nMinSize=8\nMaxSize=512\nContext=Applications\n"
                "Type=Scalable\n");
    index.close();
    // A scalable file only: found by name, but this Qt has no SVG loader.
    QFile svg(theme + QStringLiteral("/scalable/apps/quillmere.svg"));
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>\n");
    svg.close();
    if (withPng) {
        QImage flat(48, 48, QImage::Format_ARGB32);
        flat.fill(colour);
        QVERIFY(flat.save(theme + QStringLiteral("/48x48/apps/quillmere.png")));
    }
}

QRgb CentreOfWindowIcon() {
    const QImage image = QApplication::windowIcon().pixmap(48, 48).toImage();
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2);
}

} // namespace

class ProductIconTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QApplication::setWindowIcon(QIcon());
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }

    void themeIconWins() {
        QTemporaryDir themes;
        WriteFlatTheme(themes.path(), qRgb(200, 0, 0), true);
        QIcon::setThemeSearchPaths({themes.path()});
        UseProductIcon();
        QCOMPARE(CentreOfWindowIcon(), qRgb(200, 0, 0));
    }

    // Without a theme icon, and with one that is only an SVG this Qt cannot draw, the window icon
    // is the built-in copy: the same pixels as the rendering installed beside the drawing.
    void builtInCopyOtherwise_data() {
        QTest::addColumn<bool>("svgOnlyTheme");
        QTest::newRow("no theme icon") << false;
        QTest::newRow("an SVG the loader cannot read") << true;
    }
    void builtInCopyOtherwise() {
        QFETCH(bool, svgOnlyTheme);
        QTemporaryDir themes;
        if (svgOnlyTheme)
            WriteFlatTheme(themes.path(), qRgb(200, 0, 0), false);
        QIcon::setThemeSearchPaths({themes.path()});
        UseProductIcon();
        const QImage installed(QStringLiteral(QUILLMERE_ICONS_FOLDER "/quillmere-48.png"));
        QVERIFY(!installed.isNull());
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(CentreOfWindowIcon(), installed.pixel(24, 24));
    }
};

QTEST_MAIN(ProductIconTest)
#include "ProductIconTest.moc"
