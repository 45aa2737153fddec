/*
 * Sets up a frameless white form showing the product title in a navy frame, with a 10 ms timer
 * that calls ProcessMessages. The accessors reach widgets that exist only after setupUi, so it
 * runs first.
 */
#include "slideshow/TAppletMain.h"

#include "data/ProductConstants.h"
#include "toolkit/Application.h"
#include "ui_AppletMain.h"

#include <QLabel>
#include <QPalette>

namespace {
const QColor Navy(0, 0, 128);
}

TAppletMain::TAppletMain() : Form(nullptr), ui(std::make_unique<Ui::AppletMain>()) {
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);

    QFont font(QStringLiteral("Arial"));
    // A size in pixels keeps the text height independent of the screen's DPI.
    font.setPixelSize(16);
    font.setWeight(QFont::Normal);
    Label1()->setFont(font);
    QPalette labelColours = Label1()->palette();
    labelColours.setColor(QPalette::Window, Qt::white);
    labelColours.setColor(QPalette::WindowText, Navy);
    Label1()->setPalette(labelColours);
    Shape1()->SetPenColour(Navy);

    Timer1 = new ::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->SetInterval(10);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    // Comes after the font is set, because adjustSize measures the title in it.
    FormCreate();
}

// Defined here, where the generated header makes Ui::AppletMain complete for deletion.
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
