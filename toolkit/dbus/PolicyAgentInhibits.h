#pragma once
// KDE Plasma's own inhibits of the screen saver. There KWin's screen locker owns
// org.freedesktop.ScreenSaver and hands each Inhibit on to PowerDevil's policy agent
// (org.kde.Solid.PowerManagement.PolicyAgent on the session bus), which holds it as an inhibition
// of "change screen settings", as it holds the inhibits of Plasma's own programs. PowerDevil makes
// an inhibition count only after it has been held for five seconds (its own delay), and ends it
// when its program leaves the bus. Needs the process's application object (WatcherLoop); the
// callback runs on its thread.
#include <functional>
#include <memory>

namespace quillmere {

class PolicyAgentInhibits {
public:
    virtual ~PolicyAgentInhibits() = default;
};

// Watches the policy agent and calls `changed(held)` whenever the answer to "is the screen
// inhibited" changes, starting from "not held": after its first answer, on each InhibitionsChanged
// signal, and when the agent comes to the bus or leaves it (then: not held). Each question is
// asked without waiting for its answer and bounded to two seconds; an agent that is missing, slow
// or answers garbage counts as holding nothing. Nothing when there is no session bus.
std::unique_ptr<PolicyAgentInhibits> WatchPolicyAgentInhibits(std::function<void(bool)> changed);

} // namespace quillmere
