#include "ui_ConfigMain.h"

#include "dialog/ImagesPage.h"

#include "data/Config.h"
#include "dialog/FitToFrame.h"
#include "dialog/ThumbnailMaker.h"

#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace quillmere {

ImagesPage::ImagesPage(Ui::ConfigMain& controls, QObject* parent)
    : QObject(parent), ui(controls), thumbnails_(new ThumbnailMaker(this)) {
    ConnectThumbnails();
}

void ImagesPage::ConnectThumbnails() {
    connect(thumbnails_, &ThumbnailMaker::Made, this, [this](int index, const QImage& thumbnail) {
        if (index == ui.ImagesList->currentRow())
            ShowThumbnail(thumbnail);
    });
    connect(thumbnails_, &ThumbnailMaker::Failed, this, &ImagesPage::ThumbnailFailed);
}

void ImagesPage::Fill() {
    ui.ImagesList->clear();
    for (int i = 0; i < ImageLibrary.imageCount; ++i)
        ui.ImagesList->AddItem(QStringLiteral("Image #%1").arg(i + 1),
                               SaverSettings.imageEnabled[static_cast<std::size_t>(i)] != 0);
    if (ImageLibrary.imageCount != 0) {
        ui.ImagesList->setCurrentRow(0);
        ShowSelected();
    }
}

void ImagesPage::TicksToSettings() const {
    for (int i = 0; i < ImageLibrary.imageCount && i < ImageFlagCapacity; ++i)
        SaverSettings.imageEnabled[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(ui.ImagesList->Checked(i) ? 1 : 0);
}

void ImagesPage::SetEvery(const std::function<std::uint8_t(std::uint8_t)>& rule) {
    for (int i = 0; i < ImageLibrary.imageCount && i < ImageFlagCapacity; ++i) {
        std::uint8_t& flag = SaverSettings.imageEnabled[static_cast<std::size_t>(i)];
        flag = rule(flag);
        ui.ImagesList->SetChecked(i, flag != 0);
    }
}

bool ImagesPage::SelectFirstIfNone() {
    const int count = std::min<int>(ImageLibrary.imageCount, ImageFlagCapacity);
    if (count <= 0)
        return false;
    for (int i = 0; i < count; ++i)
        if (SaverSettings.imageEnabled[static_cast<std::size_t>(i)] != 0)
            return false;
    ui.ImagesList->SetChecked(0, true);
    SaverSettings.imageEnabled[0] = 1;
    return true;
}

void ImagesPage::ShowSelected() {
    const int i = ui.ImagesList->currentRow();
    // Without a selected item there is nothing to show; the thumbnail stays as it is.
    if (i < 0 || !ImageLibrary.IsLoaded() || i >= ImageLibrary.imageCount)
        return;
    thumbnails_->DropPending();
    const JpegImage& image = (*ImageLibrary.images)[static_cast<std::size_t>(i)];
    const ThumbnailSize size = FitToFrame(image.Width(), image.Height(), ui.ShapePreview->width(),
                                          ui.ShapePreview->height());
    ui.ImagePreview->resize(size.width, size.height);
    // Until its thumbnail is ready, and for good when it cannot be made, the image shows nothing:
    // never the previous picture stretched to its size.
    ui.ImagePreview->clear();
    ui.ImagePreview->move(
        ui.ShapePreview->x() + (ui.ShapePreview->width() - ui.ImagePreview->width()) / 2,
        ui.ShapePreview->y() + (ui.ShapePreview->height() - ui.ImagePreview->height()) / 2);
    // A thumbnail without area draws nothing, so the image is not decoded for it (an empty
    // library entry could not be).
    if (size.width <= 0 || size.height <= 0 || thumbnails_->HasFailed(i))
        return;
    // Made for the screen's pixels, so that it is as sharp at a pixel ratio of 2 as at 1.
    const qreal ratio = ui.ImagePreview->devicePixelRatioF();
    const QSize devicePixels(static_cast<int>(std::lround(size.width * ratio)),
                             static_cast<int>(std::lround(size.height * ratio)));
    const QImage kept = thumbnails_->Kept(i, devicePixels);
    if (!kept.isNull())
        ShowThumbnail(kept);
    else
        thumbnails_->Request(i, image, devicePixels, ImageLibrary.lowColourScreen);
}

void ImagesPage::ShowThumbnail(const QImage& thumbnail) {
    QPixmap pixmap = QPixmap::fromImage(thumbnail);
    pixmap.setDevicePixelRatio(static_cast<qreal>(thumbnail.width()) /
                               std::max(1, ui.ImagePreview->width()));
    ui.ImagePreview->setPixmap(pixmap);
}

void ImagesPage::ClearIfSelected(int index) {
    if (index == ui.ImagesList->currentRow())
        ui.ImagePreview->clear();
}

void ImagesPage::ShowLibraryProblem(const std::string& note) {
    QString text = QString::fromStdString(note);
    // A long path breaks after any folder separator rather than running off the label.
    text.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    ui.LabelNoLibrary->setText(text);
    ui.LabelNoLibrary->setVisible(!note.empty());
}

void ImagesPage::ForgetThumbnails() {
    auto* thumbnails = new ThumbnailMaker(this);
    delete thumbnails_;
    thumbnails_ = thumbnails;
    ConnectThumbnails();
}

} // namespace quillmere
