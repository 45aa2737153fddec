/*
 * Fills the process-wide state before the entry runs with the real windows.
 */
#include "startup/Entry.h"

using namespace quillmere;

int main(int argc, char** argv) {
    RunStartupStep();
    return RunEntry(argc, argv, RealWindowOpeners());
}
