/*
 * Builds a fixed-size window entirely in its constructor. The design's controls are created first,
 * because the fonts, colours, texts and click handlers that follow are applied to them. FormCreate
 * then fills in the texts from program-wide constants, and the finished window is centred last.
 * After that, the window only reacts to clicks: one button ends the modal run with ResultOk, the
 * other two open the link.
 */
#include "dialog/TFormMessage.h"

#include "dialog/MessageTexts.h"
#include "dialog/PixelFont.h"
#include "data/ProductConstants.h"
#include "toolkit/Application.h"
#include "toolkit/Screen.h"
#include "toolkit/ShellOpen.h"

namespace {
constexpr int kClientWidth = 594;
constexpr int kClientHeight = 421;
const QColor kNavy(0, 0, 128);
const QColor kSilver(192, 192, 192);
} // namespace

TFormMessage::TFormMessage(QWidget* owner) : Form(owner) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    ApplyDesign();
    // PublisherUrl is passed as pointer and length, so the conversion needs no terminating zero.
    Edit1->setText(
        QString::fromUtf8(PublisherUrl.data(), static_cast<qsizetype>(PublisherUrl.size())));
    connect(Button1, &QPushButton::clicked, this, [this] { SetModalResult(ResultOk); });
    connect(RxSpeedButton1, &QToolButton::clicked, this, [this] { RxSpeedButton1Click(); });
    // Both link buttons share one handler, so a change to it affects both.
    connect(RxSpeedButton2, &QToolButton::clicked, this, [this] { RxSpeedButton1Click(); });
    Button1->setFocus();
    FormCreate();
    const QRect screen = PrimaryScreenGeometry();
    // An empty screen rectangle has no usable centre, so the window then keeps its default place.
    if (!screen.isEmpty())
        move(screen.center() - rect().center());
}

void TFormMessage::ApplyDesign() {
    // The window-wide font is the base; the labels below replace it with their own sizes.
    SetPixelFont(this, "Arial", 11);
    SetBackground(Panel1, kSilver);
    for (QLabel* label : {Label1, LabelAds, LabelNote})
        SetBackground(label, Qt::white);
    SetPixelFont(Label1, "Arial", 19);
    SetTextColour(Label1, kNavy);
    SetPixelFont(LabelAds, "Arial", 12);
    // The text keeps off the label's edges, as a text box's would.
    LabelAds->setContentsMargins(4, 2, 4, 2);
    SetPixelFont(LabelNote, "Arial", 9);
    SetTextColour(LabelAds, palette().color(QPalette::WindowText));
    SetTextColour(LabelNote, palette().color(QPalette::WindowText));
}

void TFormMessage::FormCreate() {
    const std::string& title = ProductConstants.ProductTitle;
    SetApplicationTitle(title);
    SetCaption(title);
    LabelNote->setText(QString::fromStdString(ProductConstants.NoteText));
    LabelAds->setText(
        QString::fromUtf8(AdvertText.data(), static_cast<qsizetype>(AdvertText.size())));
}

void TFormMessage::RxSpeedButton1Click() {
    ShellOpen(std::string(PublisherUrl));
}
