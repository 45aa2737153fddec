#include "startup/Entry.h"

int main(int argc, char** argv) {
    RunStartupStep();
    return RunEntry(argc, argv, RealWindowOpeners());
}
