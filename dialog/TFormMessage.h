#pragma once
// The information window of the About page: the publisher's other application, the product note
// and two link buttons that hand PublisherUrl to the desktop. Built, shown modally and destroyed
// by each click of the About page's button.
#include "toolkit/Form.h"
#include "ui_FormMessage.h"

// The controls are members under their design names (Ui::FormMessage).
class TFormMessage : public quillmere::Form, public Ui::FormMessage {
    Q_OBJECT
public:
    // `owner` is the window that opens it (may be null). Runs FormCreate.
    explicit TFormMessage(QWidget* owner);

    // Application title and caption ProductTitle; LabelNote NoteText; LabelAds AdvertText.
    void FormCreate();
    // Either link button: PublisherUrl to the desktop; the window stays open.
    void RxSpeedButton1Click();

private:
    void ApplyDesign();
};
