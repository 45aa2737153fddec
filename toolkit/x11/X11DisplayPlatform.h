#pragma once
// The display platform on an X server, through the toolkit's own connection: the server's primary
// output, full-screen windows sized to the device pixels of the X screen, keyboard and pointer
// grabs, and other clients' windows named by id. For DisplayPlatform.cpp only.
#include "toolkit/display/DisplayPlatform.h"

namespace quillmere {

class X11DisplayPlatform : public DisplayPlatform {
public:
    void PlaceFullScreen(QWidget* window, const QRect& output) override;
    void GrabInput(QWidget* window) override;
    std::uint32_t RootWindow() const override;
    std::optional<QSize> ForeignWindowSize(std::uint32_t id) const override;
    void EmbedInForeignWindow(QWidget* widget, std::uint32_t id) override;
    void UseParentCursor(QWidget* widget) override;
    std::unique_ptr<ForeignWindowWatch> WatchWindow(std::uint32_t id,
                                                    std::function<void()> onDestroyed,
                                                    std::function<void(QSize)> onResized) override;
};

} // namespace quillmere
