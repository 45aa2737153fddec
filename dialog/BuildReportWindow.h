#pragma once
// The whole report of the Photos page's last library build, every line of it (each file passed
// over with its reason), in a window of its own: read only, scrolled, with a Close button. Not
// modal: the dialog stays usable beside it, and no modal loop runs for it.
#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace quillmere {

class BuildReportWindow : public QDialog {
    Q_OBJECT
public:
    explicit BuildReportWindow(QWidget* parent);

    // Shows `lines`, one a line, and raises the window.
    void ShowLines(const std::vector<std::string>& lines);
    // The text shown.
    QString Text() const;

private:
    QPlainTextEdit* text_;
};

} // namespace quillmere
