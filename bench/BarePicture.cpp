// The reference for the first-picture figures: a bare Qt Widgets program that shows an
// already-decoded picture full screen, centred at its own size on black, and nothing else.
// Usage: bare_picture <raw RGB888 file> <width> <height>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

class PictureWidget : public QWidget {
public:
    explicit PictureWidget(QImage shown) : picture(std::move(shown)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage((width() - picture.width()) / 2, (height() - picture.height()) / 2,
                          picture);
    }

private:
    QImage picture;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4)
        return 1;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        file.read(reinterpret_cast<char*>(picture.scanLine(y)), qint64{3} * width);
    PictureWidget window(std::move(picture));
    window.showFullScreen();
    return app.exec();
}
