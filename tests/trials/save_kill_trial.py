"""Kills the real settings dialog at random moments of its close (which saves the settings), and
checks after every kill that the settings file is whole and that temporaries do not pile up; at
the end, one clean close must leave nothing but the settings file behind.
Usage: save_kill_trial.py APP_FOLDER KILLS (with DISPLAY set; the folder holds quillmere and
quillmere.cfl)."""
import os
import random
import signal
import subprocess
import sys
import time

app, kills = sys.argv[1], int(sys.argv[2])
program = os.path.join(app, "quillmere")
settings = os.path.join(app, "quillmere.cfx")
ours = {"quillmere", "quillmere.cfl", "quillmere.cfx"}


def start_dialog():
    dialog = subprocess.Popen([program, "/c"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Generous: a loaded machine may take many seconds to map a Qt window. Polled often, since
    # xdotool's own --sync waits half a second between looks.
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(dialog.pid)],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if found.returncode == 0:
            return dialog
        time.sleep(0.02)
    dialog.kill()
    sys.exit(f"FAIL: the dialog of process {dialog.pid} never appeared")


def others():
    return sorted(set(os.listdir(app)) - ours)


# Clean closes: the reference file, and how long after the close request the new file is in
# place (the kills are spread over that time and a little beyond).
saves = []
for _ in range(5):
    dialog = start_dialog()
    before = os.stat(settings).st_ino if os.path.exists(settings) else None
    begin = time.monotonic()
    dialog.send_signal(signal.SIGTERM)
    while dialog.poll() is None and (not os.path.exists(settings) or
                                     os.stat(settings).st_ino == before):
        time.sleep(0.0002)
    saves.append(time.monotonic() - begin)
    if dialog.wait() != 0:
        sys.exit("FAIL: a clean close did not end with status 0")
with open(settings, "rb") as file:
    reference = file.read()
saves.sort()
window = 1.25 * saves[len(saves) // 2]
print(f"a clean close has its file in place {saves[0] * 1000:.1f} to {saves[-1] * 1000:.1f} ms "
      f"after the request; kills fall in the first {window * 1000:.1f} ms")

randomness = random.Random(int(os.environ.get("TRIAL_SEED", "1")))
landed = tries = torn = kills_leaving = most_left = renamed = 0
while landed < kills and tries < 3 * kills:
    tries += 1
    dialog = start_dialog()
    before = os.stat(settings).st_ino
    delay = randomness.uniform(0, window)
    dialog.send_signal(signal.SIGTERM)
    time.sleep(delay)
    dialog.send_signal(signal.SIGKILL)
    if dialog.wait() == -signal.SIGKILL:
        landed += 1
        renamed += os.stat(settings).st_ino != before
    with open(settings, "rb") as file:
        if file.read() != reference:
            torn += 1
            print(f"torn after try {tries} ({delay * 1000:.2f} ms):", os.listdir(app))
            with open(settings, "wb") as repaired:
                repaired.write(reference)
    left = len(others())
    kills_leaving += left > 0
    most_left = max(most_left, left)

dialog = start_dialog()
dialog.send_signal(signal.SIGTERM)
dialog.wait()
final = others()
with open(settings, "rb") as file:
    final_whole = file.read() == reference

print(f"tries {tries}, SIGKILLs before the program's end {landed} ({renamed} after the new file "
      f"was renamed into place, {landed - renamed} before), torn files {torn}, "
      f"kills leaving a temporary {kills_leaving} (at most {most_left} at once), "
      f"left after the next save: {final}")
failures = []
if landed < kills:
    failures.append(f"only {landed} kills landed before the program ended")
if torn:
    failures.append(f"{torn} torn settings files")
if most_left > 1:
    failures.append(f"temporaries piled up ({most_left})")
if final or not final_whole:
    failures.append("the next save did not leave exactly the whole settings file")
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
