/*
 * Fills one read-only text box from the lines of a report and brings the window to the front,
 * replacing whatever an earlier call showed.
 */
#include "dialog/BuildReportWindow.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quillmere {

BuildReportWindow::BuildReportWindow(QWidget* parent)
    : QDialog(parent), text_(new QPlainTextEdit(this)) {
    setWindowTitle(tr("Library build report"));
    text_->setObjectName(QStringLiteral("BuildReportText"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the box emits rejected for it, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(520, 320);
}

void BuildReportWindow::ShowLines(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines)
        text += QString::fromStdString(line) + QLatin1Char('\n');
    text_->setPlainText(text);
    // Returns at once. A window already open but covered is not lifted by this, hence the two
    // calls after it.
    show();
    raise();
    activateWindow();
}

QString BuildReportWindow::Text() const {
    return text_->toPlainText();
}

} // namespace quillmere
