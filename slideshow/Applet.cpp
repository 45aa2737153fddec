// The generated design comes first: its setupUi names a parameter after the form, which would
// shadow the program-wide AppletMain that the unit's header declares.
#include "ui_AppletMain.h"

#include "slideshow/Applet.h"

#include "data/ProductConstants.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/FontAndColour.h"
#include "toolkit/x11/ForeignWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <memory>
#include <optional>

using namespace quillmere;

TAppletMain* AppletMain = nullptr;

namespace {
const QColor Navy(0, 0, 128);
}

TAppletMain::TAppletMain() : Form(nullptr), ui(std::make_unique<Ui::AppletMain>()) {
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    SetBackground(this, Qt::white);
    SetPixelFont(Label1(), "Arial", 16);
    SetTextColour(Label1(), Navy);
    SetBackground(Label1(), Qt::white);
    Shape1()->SetPenColour(Navy);

    Timer1 = new RepeatingTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->SetInterval(10);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    FormCreate();
}

TAppletMain::~TAppletMain() = default;

QLabel* TAppletMain::Label1() const {
    return ui->Label1;
}

ShapeFrame* TAppletMain::Shape1() const {
    return ui->Shape1;
}

void TAppletMain::FormCreate() {
    Label1()->setText(QString::fromStdString(ProductConstants.ProductTitle));
    Label1()->adjustSize(); // left and top stay at (10, 12)
}

void TAppletMain::Timer1Timer() {
    ProcessMessages();
}

void TAppletMain::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}

void quillmere::RunPreviewApplet(std::int32_t hostWindow) {
    const auto host = static_cast<std::uint32_t>(hostWindow);
    const std::optional<QSize> size = ForeignWindowSize(host);
    if (!size)
        return;
    const auto applet = std::make_unique<TAppletMain>();
    AppletMain = applet.get();
    EmbedInForeignWindow(AppletMain, host);
    AppletMain->setGeometry(0, 0, size->width(), size->height());
    // A plain quit may never return while the applet lives inside a foreign window.
    WatchForeignWindow(host, [] { ExitApplication(); });
    AppletMain->ShowModal();
    AppletMain = nullptr;
}
