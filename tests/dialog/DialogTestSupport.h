#pragma once
// Shared fixtures of the window tests: data files beside the test program and answering modal
// windows from a timer. The tests make the program's start-up state with RunStartupStep.
#include <QSize>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "data/SettingsRecord.h"
#include "startup/Entry.h"

class QWidget;

namespace quillmere {

// Removes the settings and library files beside the test program and unloads the image store.
void ClearDataFiles();

void WriteLibrary(const std::vector<QSize>& sizes);
void WriteSettings(const SettingsRecord& record, int flagCount);
std::vector<std::uint8_t> SettingsFileBytes();
SettingsRecord SettingsFileRecord();

// Runs `act` on the first modal window that opens within `timeoutMs` (from a timer, while the
// caller sits in that window's modal loop). Returns a flag that turns true once `act` ran.
std::shared_ptr<bool> WhenModalWindowOpens(const std::function<void(QWidget*)>& act,
                                           int timeoutMs = 5000);

// Stops every watcher that has not acted yet (a test's watchers must not outlive it).
void CancelModalWatchers();

// Answers the next message box with OK, keeping its text in `text`; the box must open within
// `timeoutMs` (give the bound the test waits for it: a box that opens after the watcher gave up
// stays open, and the test hangs in its modal loop).
std::shared_ptr<bool> AnswerMessageBox(QString* text, int timeoutMs = 5000);

} // namespace quillmere
