#pragma once
// The per-user, first-claimant-wins instance names.
#include <string>

namespace quillmere {

// True when this process is the first holder of `name`, false when another live process holds it.
// The claim is a lock on <runtime dir>/<name>.lock whose descriptor stays open for the process's
// life, so the kernel releases it however the process ends. <runtime dir> is $XDG_RUNTIME_DIR, or a
// private /tmp/quillmere-<uid> (0700, ours, not a link); when another user holds that name, the
// user's own <cache>/quillmere/run-<host name> (<cache>: $XDG_CACHE_HOME, else ~/.cache; also 0700,
// ours, not a link), which every process of the user on this machine finds alike. Any failure
// other than "held by another" counts as a successful claim: a broken lock directory must not stop
// the screen saver.
bool ClaimInstanceName(const std::string& name);

// Whether a live process holds `name` now (a look only: a claimant that comes at that very moment
// may find it held and give way).
bool InstanceNameHeld(const std::string& name);

// The <runtime dir> above; "" when there is none to trust.
std::string InstanceClaimFolder();

} // namespace quillmere
