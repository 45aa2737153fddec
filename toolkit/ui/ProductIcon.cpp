#include "toolkit/ui/ProductIcon.h"

#include <QApplication>
#include <QIcon>

namespace quillmere {

namespace {

QIcon BuiltInIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/quillmere/icons/quillmere-%1.png").arg(size),
                     QSize(size, size));
    return icon;
}

} // namespace

void UseProductIcon() {
    // The theme passes over files it has no loader for (an SVG where Qt's SVG support is not
    // installed), so a found icon is one that draws.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("quillmere"), BuiltInIcon()));
}

} // namespace quillmere
