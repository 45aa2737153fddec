#pragma once
// The show behind every slideshow view (the full-screen window and its preview, the hack): the
// lease on the image library, the settings it was started with, the show order, the walk through
// it and the decodes of the pictures due. A view calls Step for each image tick and shows what
// OnShow hands it; the engine decides which picture comes and when its pixels are ready.
//
// Decoding never happens on the UI thread. A tick asks for the next picture and returns at once;
// the picture on show stays until the next one's pixels are ready, then OnShow gets it (later,
// from the event loop; at once when it was decoded ahead). A tick that comes while a picture is
// still awaited is let go: the order moves on only as fast as its pictures can be decoded. Once a
// picture is shown, the one after it is decoded ahead. At most two decoded pictures are held: the
// one on show and the next.
//
// Each picture is decoded for what the views show of it (SetView, DecodePlan.h): a picture at its
// own size only in the part that shows, a fitted one reduced as far as its fitted size allows. The
// pictures handed to OnShow say which part of the picture their pixels are (JpegImage::Place).
//
// Each picture stays on show a whole interval counted from the moment it is shown: a tick whose
// picture comes later than the tick (its decode was not ready) tells the views through
// OnTurnShownLate, and they count its interval from then.
//
// A picture that fails to decode is shown black (OnShow with null) and its error goes to the
// error box once, through a queued call. It keeps its turn in every round of the order: each
// later turn shows it black at once, without decoding it again and without another report.
#include "data/JpegImage.h"
#include "data/LibraryLease.h"
#include "data/SettingsRecord.h"
#include "data/ShowOptionsText.h"
#include "slideshow/DecodePlan.h"
#include "slideshow/PictureWalk.h"
#include "slideshow/ShowOrder.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace quillmere {

class PictureDecodes;

class ShowEngine : public QObject {
    Q_OBJECT
public:
    // How a show comes by its library: the full-screen window and its preview use the one loaded
    // (the settings dialog's) and load it only when none is; the hack always loads its own.
    using Lease = LibraryLease::Take;

    // The set-up: takes the library as `lease` says (owning it when it loads it), reads the
    // settings file into SaverSettings and keeps a snapshot of it, and builds the show order from
    // the snapshot with ProgramRandom. A library that fails to load throws ToolkitError; a failure
    // after the load frees a library the engine loaded before it throws on.
    // It also reads the show options' file (ReadShowOptions, never failing) once.
    ShowEngine(Lease lease, QObject* parent = nullptr);
    // A follower, for another screen's view of the same show: it uses `lead`'s library (never
    // owning it), settings snapshot, options and order, reads no file, and starts `offset` entries
    // of the order after the one `lead` showed last; from then on it steps whenever the lead has
    // stepped (one entry each, letting a step go while its own picture is still awaited) and
    // closes when the lead closes. It holds at most two decoded pictures, as the lead does. The
    // caller makes its first Step; `lead` must outlive it.
    ShowEngine(const ShowEngine& lead, std::int32_t offset, QObject* parent = nullptr);
    // Stops every decode (without waiting for any to finish) and frees an owned library not
    // freed yet.
    ~ShowEngine() override;

    // What the views show of each picture; before the first call, whole pictures are decoded.
    // Every picture from now on is decoded for `view`. A change starts the decodes under way
    // again for it, and decodes the picture on show again when its pixels are not what `view`
    // needs; until the new pixels come, the views show the old ones where they reach and black
    // elsewhere. Before the first Step, it starts decoding the picture that Step will ask for:
    // a view sets itself up (its clock's text and font, say) meanwhile, so the first picture can
    // be ready by the time the window shows, rather than decoded only after the set-up.
    void SetView(PictureView view);
    const PictureView& View() const { return view_; }

    // The image tick.
    void Step();
    // Stops the show for good: no more steps or OnShow calls, every decode stopped, an owned
    // library freed (once, however often this is called).
    void Close();

    // What the views show: the decoded picture on show (a copy of the library's image holding its
    // pixels; the view keeps its own copy), or null for black. Called on the UI thread.
    std::function<void(const JpegImage* picture)> OnShow;
    // Called on the UI thread, after OnShow, when the picture (or the black) of the latest tick
    // reached the views after that tick had returned: its interval counts from now, so the views
    // start their image timer's countdown afresh. A tick whose picture was ready shows it within
    // the tick and brings no call; nor does a picture shown again for a new view (SetView).
    std::function<void()> OnTurnShownLate;

    const SettingsRecord& Settings() const { return *settings_; }
    const ShowOptions& Options() const { return options_; }
    const ShowOrder& Order() const { return *order_; }
    std::int32_t CurrentIndex() const { return walk_.CurrentIndex(); }
    bool OwnsLibrary() const { return lease_.Owns(); }
    // The picture on show (null when black or none), for a view that takes over from another.
    const JpegImage* Shown() const { return shown_ ? &*shown_ : nullptr; }
    // A tick's picture is being decoded; the picture on show stays meanwhile.
    bool Awaiting() const { return awaited_ >= 0; }
    // The picture after the one on show is being decoded; its pixels wait for their tick.
    bool DecodingAhead() const;
    bool HasDecodedAhead() const;

signals:
    // Step ran (whether or not it moved on): what followers step with.
    void Stepped();
    // Close has begun: the library is about to go, and followers close with it.
    void Closing();

private:
    void MakeDecodes();
    void StepOnce();
    void Request(std::int32_t position);
    void Settled(std::int32_t position);
    void Show(std::optional<JpegImage> picture);
    void RequestUpcoming();
    void RequestFirst();
    // The order has pictures and the library they name is loaded: the walk may move.
    bool Walkable() const;
    // `position` names a picture of the library that has not failed to decode (-1 names none).
    bool Drawable(std::int32_t position) const;
    // `picture`'s pixels are what the current view needs of it.
    bool SuitsView(const JpegImage& picture) const;

    LibraryLease lease_; // first: a set-up that throws after the load gives the library back
    bool closed_ = false;
    std::unique_ptr<SettingsRecord> settings_;
    ShowOptions options_;
    std::unique_ptr<ShowOrder> order_; // 80 KiB each: kept off the stack of whoever builds us
    PictureWalk walk_;                 // through *order_; declared after it
    std::int32_t awaited_ = -1;        // library position whose pixels the last tick waits for
    bool turnLate_ = false;            // awaited_ is a tick's picture, due after its tick returned
    bool stepped_ = false;             // a Step has run: the first picture was asked for
    std::int32_t ahead_ = -1;          // library position decoded ahead, -1 for none
    PictureView view_;
    std::optional<JpegImage> shown_;
    std::int32_t shownPosition_ = -1;   // library position of shown_, -1 when black
    PictureDecodes* decodes_ = nullptr; // a child: destroyed (its decodes stopped) with us
};

} // namespace quillmere
