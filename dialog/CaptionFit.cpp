/*
 * Widens labels and check boxes to their size hint's width, never narrowing them or changing their
 * height.
 */
#include "dialog/CaptionFit.h"

#include <QCheckBox>
#include <QLabel>
#include <algorithm>

namespace quillmere {

namespace {

void Fit(QWidget* control) {
    control->resize(std::max(control->width(), control->sizeHint().width()), control->height());
}

} // namespace

void FitCaptionsToText(QWidget* root) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        // Wrapped labels fold their text instead, and picture or empty labels have no caption to
        // fit.
        if (!label->wordWrap() && label->pixmap().isNull() && !label->text().isEmpty())
            Fit(label);
    }
    for (QCheckBox* box : root->findChildren<QCheckBox*>())
        Fit(box);
}

} // namespace quillmere
