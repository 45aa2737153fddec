#pragma once
// A whole library picture shrunk smoothly to fit the widget (never enlarged), centred on black;
// what a hack shows in a host's small preview pane. Laid out in device pixels.
#include "data/JpegImage.h"

#include <QImage>
#include <QWidget>
#include <optional>

namespace quillmere {

class FittedPicture : public QWidget {
    Q_OBJECT
public:
    explicit FittedPicture(QWidget* parent = nullptr);

    // Replaces the picture; it is decoded and shrunk when the widget next paints. A picture that
    // fails to decode is drawn black.
    void SetPicture(const JpegImage& picture);
    void ClearPicture();
    // The picture of the last SetPicture failed to decode when the widget painted it.
    bool DecodeFailed() const { return decodeFailed_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<JpegImage> picture_;
    bool decodeFailed_ = false;
    QImage fitted_; // the shrunk pixels for the size they were made for
};

} // namespace quillmere
