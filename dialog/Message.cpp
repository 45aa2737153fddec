// The design comes first: its setupUi parameter bears the name of the program-wide reference
// that this unit's header declares.
#include "ui_FormMessage.h"

#include "dialog/Message.h"

#include "data/ProductConstants.h"
#include "dialog/PublisherAdvert.h"
#include "toolkit/display/Screen.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/FontAndColour.h"
#include "toolkit/ui/ShellOpen.h"

using namespace quillmere;

// Neither the constructor nor the destructor touches this pointer, so whoever opens the window has
// to set and clear it.
TFormMessage* FormMessage = nullptr;

namespace {
constexpr int kClientWidth = 594;
constexpr int kClientHeight = 421;
const QColor kNavy(0, 0, 128);
const QColor kSilver(192, 192, 192);
} // namespace

// setupUi has to run first, since each later step reaches the controls through `ui`.
TFormMessage::TFormMessage(QWidget* owner) : Form(owner), ui(std::make_unique<Ui::FormMessage>()) {
    ui->setupUi(this);
    // CustomizeWindowHint switches off the default title bar hints, so the title and the close
    // button have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    ApplyDesign();
    ui->Edit1->setText(
        QString::fromUtf8(PublisherUrl.data(), static_cast<qsizetype>(PublisherUrl.size())));
    connect(ui->Button1, &QPushButton::clicked, this, [this] { SetModalResult(ResultOk); });
    connect(ui->RxSpeedButton1, &QToolButton::clicked, this, [this] { RxSpeedButton1Click(); });
    connect(ui->RxSpeedButton2, &QToolButton::clicked, this, [this] { RxSpeedButton1Click(); });
    ui->Button1->setFocus();
    FormCreate();
    // Centres the window by its own middle: 594 by 421 gives (296, 210), so on a 1920 by 1080
    // screen at the origin, with centre (959, 539), it moves to (663, 329). With no screen
    // geometry known, it is not moved.
    const QRect screen = PrimaryScreenGeometry();
    if (!screen.isEmpty())
        move(screen.center() - rect().center());
}

// Defined here, where Ui::FormMessage is a complete type; unique_ptr cannot delete it where the
// header only declares it.
TFormMessage::~TFormMessage() = default;

Ui::FormMessage& TFormMessage::Controls() const {
    return *ui;
}

// Sets fonts and colours in code on top of what setupUi made, so it must run after it.
void TFormMessage::ApplyDesign() {
    SetPixelFont(this, "Arial", 11);
    SetBackground(ui->Panel1, kSilver);
    for (QLabel* label : {ui->Label1, ui->LabelAds, ui->LabelNote})
        SetBackground(label, Qt::white);
    SetPixelFont(ui->Label1, "Arial", 19);
    SetTextColour(ui->Label1, kNavy);
    SetPixelFont(ui->LabelAds, "Arial", 12);
    // The text keeps off the label's edges, as a text box's would.
    ui->LabelAds->setContentsMargins(4, 2, 4, 2);
    SetPixelFont(ui->LabelNote, "Arial", 9);
    SetTextColour(ui->LabelAds, palette().color(QPalette::WindowText));
    SetTextColour(ui->LabelNote, palette().color(QPalette::WindowText));
}

// The title goes to the whole application as well as to this window, and closing the window does
// not put the earlier one back.
void TFormMessage::FormCreate() {
    const std::string& title = ProductConstants.ProductTitle;
    SetApplicationTitle(title);
    SetCaption(title);
    ui->LabelNote->setText(QString::fromStdString(ProductConstants.NoteText));
    ui->LabelAds->setText(
        QString::fromUtf8(AdvertText.data(), static_cast<qsizetype>(AdvertText.size())));
}

// Serves both link buttons. It sets no modal result, unlike Button1, and so the window stays open.
void TFormMessage::RxSpeedButton1Click() {
    ShellOpen(std::string(PublisherUrl));
}
