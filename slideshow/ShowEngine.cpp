#include "slideshow/ShowEngine.h"

#include "data/ImageLibrary.h"
#include "data/PictureDecodes.h"
#include "data/Settings.h"
#include "data/ShowOptions.h"
#include "slideshow/LibraryPicture.h"
#include "toolkit/jpeg/JpegDecoder.h"
#include "toolkit/ui/AlertBoxes.h"

#include <QTimer>
#include <span>
#include <string>
#include <utility>

namespace quillmere {

namespace {

// A while after a picture is shown, so the next decode competes neither with the display server
// drawing it nor with the start-up; the shortest interval (1 s) leaves time enough.
constexpr int kDecodeAheadDelayMs = 250;

// The pixels `plan` asks for.
QImage DecodeByPlan(const JpegImage& picture, const DecodePlan& plan, bool palette,
                    const std::atomic<bool>& cancel) {
    if (plan.denominator > 1)
        return DecodeJpegReduced(picture.Bytes(), palette, plan.denominator, &cancel);
    const PixelRect& part = plan.part;
    if (part == PixelRect{0, 0, picture.Width(), picture.Height()})
        return DecodeJpeg(picture.Bytes(), palette, &cancel);
    return DecodeJpegRegion(picture.Bytes(), palette,
                            {part.left, part.top, part.width, part.height}, &cancel);
}

BitmapPlace PlaceOf(const DecodePlan& plan) {
    return {plan.part.left, plan.part.top, plan.denominator};
}

} // namespace

ShowEngine::ShowEngine(Lease lease, QObject* parent)
    : QObject(parent), lease_(lease), settings_(std::make_unique<SettingsRecord>()),
      order_(std::make_unique<ShowOrder>()), walk_(*order_) {
    LoadSettings();
    *settings_ = SaverSettings;
    options_ = ReadShowOptions();
    BuildShowOrder(*order_, std::span<const std::uint8_t>(settings_->imageEnabled),
                   ImageLibrary.imageCount, settings_->randomOrder != 0, ProgramRandom);
    MakeDecodes();
}

ShowEngine::ShowEngine(const ShowEngine& lead, std::int32_t offset, QObject* parent)
    : QObject(parent), settings_(std::make_unique<SettingsRecord>(*lead.settings_)),
      options_(lead.options_), order_(std::make_unique<ShowOrder>(*lead.order_)), walk_(*order_) {
    // The lead's walk stands past the entry it showed last.
    walk_.MoveTo(lead.walk_.CurrentIndex() - 1 + offset);
    MakeDecodes();
    connect(&lead, &ShowEngine::Stepped, this, &ShowEngine::Step);
    connect(&lead, &ShowEngine::Closing, this, &ShowEngine::Close);
}

void ShowEngine::MakeDecodes() {
    // One decode for the picture due and one ahead; more would only share the same cores.
    decodes_ = new PictureDecodes(2, this);
    decodes_->OnSettled = [this](std::int32_t position) { Settled(position); };
}

ShowEngine::~ShowEngine() {
    Close();
    delete decodes_; // before the members its settled calls would reach
}

bool ShowEngine::DecodingAhead() const {
    return ahead_ >= 0 && decodes_->Requested(ahead_) && !decodes_->Ready(ahead_);
}

bool ShowEngine::HasDecodedAhead() const {
    return ahead_ >= 0 && decodes_->Ready(ahead_);
}

void ShowEngine::Step() {
    StepOnce();
    emit Stepped();
}

void ShowEngine::StepOnce() {
    if (closed_ || Awaiting())
        return;
    stepped_ = true;
    const std::int32_t position = Walkable() ? walk_.Next() : -1;
    if (!Drawable(position)) {
        Show(std::nullopt);
        RequestUpcoming();
        return;
    }
    if (position == shownPosition_ && shown_) { // a show of one picture: it is decoded already
        Show(shown_);
        shownPosition_ = position;
        return;
    }
    decodes_->CancelAllBut(position); // whatever was decoded ahead for another turn
    ahead_ = -1;
    awaited_ = position;
    Request(position);
    Settled(position);      // decoded ahead and ready: shown now
    turnLate_ = Awaiting(); // otherwise shown once decoded, and its interval counts from then
}

void ShowEngine::Request(std::int32_t position) {
    const JpegImage* picture = LibraryPicture(position);
    if (!picture || decodes_->Requested(position))
        return;
    const bool palette = ImageLibrary.lowColourScreen;
    const DecodePlan plan = PlanDecode(view_, picture->Width(), picture->Height());
    decodes_->Request(position, *picture,
                      [palette, plan](const JpegImage& image, const std::atomic<bool>& cancel) {
                          return DecodeByPlan(image, plan, palette, cancel);
                      });
}

void ShowEngine::SetView(PictureView view) {
    if (view == view_)
        return;
    view_ = view;
    if (closed_)
        return;
    // Pixels decoded for the old view would be placed wrong: what is under way starts again.
    decodes_->CancelAllBut(-1);
    ahead_ = -1;
    if (awaited_ < 0 && shown_ && shownPosition_ >= 0 && !SuitsView(*shown_))
        awaited_ = shownPosition_; // shown again once decoded for this view
    if (awaited_ >= 0)
        Request(awaited_);
    else if (shown_)
        RequestUpcoming();
    else if (!stepped_)
        RequestFirst();
}

bool ShowEngine::SuitsView(const JpegImage& picture) const {
    const DecodePlan plan = PlanDecode(view_, picture.Width(), picture.Height());
    if (picture.Place() != PlaceOf(plan))
        return false;
    return plan.denominator > 1 ? picture.BitmapIsWhole()
                                : picture.BitmapSize() == QSize(plan.part.width, plan.part.height);
}

void ShowEngine::Settled(std::int32_t position) {
    if (closed_ || position != awaited_)
        return; // decoded ahead: it waits for its turn
    std::optional<PictureDecodes::Outcome> outcome = decodes_->Take(position);
    if (!outcome)
        return;
    awaited_ = -1;
    const JpegImage* picture = LibraryPicture(position);
    if (!picture || outcome->pixels.isNull()) {
        walk_.MarkUndrawable(position);
        Show(std::nullopt);
        if (!outcome->error.empty())
            // Reported from the event loop once the view is black: the box runs a nested loop.
            QMetaObject::invokeMethod(
                this, [message = outcome->error] { ShowErrorBox(message); }, Qt::QueuedConnection);
    } else {
        // Every decode under way was started for the current view: SetView restarts them.
        JpegImage decoded = *picture;
        decoded.AdoptBitmap(std::move(outcome->pixels),
                            PlaceOf(PlanDecode(view_, picture->Width(), picture->Height())));
        Show(std::move(decoded));
        shownPosition_ = position;
    }
    if (std::exchange(turnLate_, false) && OnTurnShownLate)
        OnTurnShownLate();
    RequestUpcoming();
}

void ShowEngine::Show(std::optional<JpegImage> picture) {
    shown_ = std::move(picture);
    shownPosition_ = -1;
    if (OnShow)
        OnShow(Shown());
}

void ShowEngine::RequestUpcoming() {
    const std::int32_t next = walk_.Upcoming();
    if (next == shownPosition_ || !Drawable(next)) {
        ahead_ = -1;
        return;
    }
    ahead_ = next;
    QTimer::singleShot(kDecodeAheadDelayMs, this, [this, next] {
        if (!closed_ && ahead_ == next && awaited_ < 0)
            Request(next);
    });
}

bool ShowEngine::Drawable(std::int32_t position) const {
    return LibraryPicture(position) && !walk_.Undrawable(position);
}

bool ShowEngine::Walkable() const {
    return order_->count > 0 && ImageLibrary.IsLoaded();
}

void ShowEngine::RequestFirst() {
    // The picture the first Step takes: kept by that Step as its own request.
    const std::int32_t first = Walkable() ? walk_.Upcoming() : -1;
    if (!Drawable(first))
        return;
    ahead_ = first;
    Request(first);
}

void ShowEngine::Close() {
    if (closed_)
        return;
    closed_ = true;
    emit Closing();
    awaited_ = -1;
    turnLate_ = false;
    ahead_ = -1;
    if (decodes_)
        decodes_->CancelAllBut(-1);
    lease_.Release();
}

} // namespace quillmere
