#pragma once
// The information window unit: the window class and its program-wide reference.
//
// The information window of the About page: the publisher's other application, the product note
// and two link buttons that hand PublisherUrl to the desktop. Built, shown modally and destroyed
// by each click of the About page's button.
#include "toolkit/ui/Form.h"

#include <memory>

namespace Ui {
class FormMessage;
}

class TFormMessage : public quillmere::Form {
    Q_OBJECT
public:
    // `owner` is the window that opens it (may be null). Runs FormCreate.
    explicit TFormMessage(QWidget* owner);
    ~TFormMessage() override;

    // Application title and caption ProductTitle; LabelNote NoteText; LabelAds AdvertText.
    void FormCreate();
    // Either link button: PublisherUrl to the desktop; the window stays open.
    void RxSpeedButton1Click();

    // The controls under their design names. Ui::FormMessage is defined by the generated
    // ui_FormMessage.h, which only this window's own code and the tests that read the design
    // include.
    Ui::FormMessage& Controls() const;

private:
    void ApplyDesign();

    std::unique_ptr<Ui::FormMessage> ui;
};

// The information window while the About button shows it; null otherwise.
extern TFormMessage* FormMessage;
